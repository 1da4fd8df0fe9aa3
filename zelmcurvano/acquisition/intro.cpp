/*
 * Draws a page of help text in French or English as a framed panel on target 11. Two constant
 * tables hold the text; introrows turns one of them into strings between two full star rows, and
 * intromargin works out how far the panel is shifted right. plotintro first measures text in the
 * picture's current font to find the panel's edges, then fills the panel, prints the rows over it
 * and adds the right border. The order matters: measuring leaves text to be cleared, and the fill
 * would cover rows printed earlier.
 */
#include "zelmcurvano/acquisition/intro.h"

#include "forms/form.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/services/services.h"

namespace acquisition {

namespace {

// One text row after its first star: lead spaces, the text, trail spaces;
// lead -1 is the separator row.
struct Row {
    // The length of a row does not follow the star count: a blank row is 1 + 131 = 132 characters
    // whether a full row has 110 or 120 stars. The text and trail of a separator row are ignored.
    int lead;
    const char16_t* text;
    int trail;
};

// The 33 entries are printed in this order. Adding one lengthens the page, but the panel height in
// plotintro is a constant and has to be changed with it.
const Row french[] = {
    {42, u"PROGRAMME   C  U  R  V  A  N  O", 44},
    {-1, u"", 0},
    {15, u"Ce programme vous permet de visualiser à l'écran des courbes", 28},
    {15, u"à l'intérieur de deux axes gradués ; les coordonnées peuvent être", 24},
    {15, u"de grandeur quelconque, il peut s'agir soit de deux quantités", 31},
    {15, u"soit d'une quantité par rapport à une échelle de temps sur l'axe", 27},
    {15, u"horizontal.", 101},
    {0, u"", 131},
    {15, u"S'il s'agit de dates celles-ci sont également de grandeur", 36},
    {15, u"quelconque, vous pouvez les définir en introduisant l'année, le mois", 20},
    {15, u"et le jour ou seulement l'année et le mois, ou encore seulement l'année.", 14},
    {15, u"Si mois et jours ne sont pas introduits, ils sont fixés à 6 pour le", 27},
    {15, u"mois et 15 pour le jour. L'année peut être également omise, dans le cas où", 8},
    {15, u"elle est sans conséquence, elle est alors entrée comme l'année en cours.", 12},
    {15, u"Il est demandé par ailleurs le nombre de chiffres significatifs pour", 23},
    {15, u"les x et les y ; cela détermine le nombre de chiffres sur les", 33},
    {15, u"graduations des axes (de 2 à 7 chiffres).", 59},
    {0, u"", 131},
    {15, u"Enfin vous pouvez introduire une pondération pour chaque courbe,", 21},
    {15, u"dans ce cas un premier tracé sera affiché avec une pondération 1 et", 18},
    {15, u"un deuxième affichage sera effectué avec les pondérations définies", 19},
    {15, u"pour chaque courbe : exemple valeurs unitaires d'un article et valeur", 17},
    {15, u"totale en stock.", 71},
    {15, u"La précision du tracé est déterminée par la définition de l'écran :", 23},
    {15, u"640 points par 480 au minimum, soit une précision de l'ordre d'un 500 ième.", 9},
    {15, u"Cependant vous pouvez tracer un graphique de taille plus réduite.", 21},
    {15, u"Le nombre de lignes et de colonnes du graphique sont des paramêtres", 16},
    {15, u"à fournir au programme.", 82},
    {15, u"Il est à noter que l'ordre des points tracés est celui de leur saisie,", 22},
    {15, u"par conséquent il est important de saisir les coordonnées par ordre", 21},
    {15, u"croissant s'il s'agit par exemple de dates.", 57},
    {15, u"le nombre de courbes est limité à 25. Le tracé peut être imprimé.", 52},
    {15, u"(cliquez sur l'écran ou sur la touche 'p' pour imprimer).", 8},
};

const Row english[] = {
    {44, u"PROGRAM   C  U  R  V  A  N  O", 46},
    {-1, u"", 0},
    {20, u"This program enables to visualize on screen plots", 42},
    {20, u"inside of two graduated axes; the coordinates can be", 37},
    {20, u"of any scale, it might be either two quantities, either one", 33},
    {20, u"quantity related to a time scale on 'ox' axis (horizontal axis)", 29},
    {0, u"", 131},
    {0, u"", 131},
    {20, u"If it is dates they are also of any greatness", 51},
    {20, u"you may define them by entering the year, month and day", 32},
    {20, u"or only the year and the month, or still only the year.", 38},
    {20, u"If months and days are not given, they are set at 6 for the month", 22},
    {20, u"and 15 for the day. The year can also be omitted, in the case where", 17},
    {20, u"it has no effect, it is set in that case as the current year.", 32},
    {20, u"The number of significative figures is also requested for graduations", 18},
    {20, u"of axes 'x' and 'y' ; this will have for result the number of figures", 22},
    {20, u"in which these graduations will appear on the graph (from 2 to 7 figures).", 10},
    {0, u"", 131},
    {20, u"At last you may define a weight for each curve,", 46},
    {20, u"In that case a first graph will be plotted with a weight of 1 and", 25},
    {20, u"a second graph will be displayed with the weights defined", 31},
    {20, u"for each curve : for instance unit value of a stock price", 34},
    {20, u"and total value owned.", 81},
    {19, u"The accuracy of the graph is defined by the screen definition :", 26},
    {20, u"640 points by 480 as minimum, that means a resolution of 1/500 .", 21},
    {20, u"Nevertheless you can make graph of smallest size.", 41},
    {20, u"The number of lines and columns are parameters", 43},
    {20, u"requested by the program. It must be noticed that the order", 30},
    {20, u"in which points are plotted is the order in which they have been entered,", 10},
    {20, u"it is thus important to enter them in increasing order", 38},
    {20, u"if it is dates for example.", 77},
    {20, u"The number of curves is limited to 25.", 8},
    {20, u"The graph can be printed on paper.", 10},
    {19, u"(click on the screen or on the 'p' key to send to printer).", 62},
};

// The match is case-sensitive: "ms sans serif" counts as another font and gets the wider margin
// and the longer star row.
bool sansserif(const QString& font) {
    return font == QLatin1String("MS Sans Serif");
}

} // namespace

// stars must be at least 4, since the separator takes 4 fewer. With 110 the French separator is a
// star, a space and 106 stars; with 120 the English one is a star and 116 stars.
QStringList introrows(const QString& lang, int stars) {
    const bool fr = lang == QLatin1String("F");
    QStringList rows{rt::String(stars, QLatin1Char('*'))};
    // Generic because the two tables differ in length and so in type; the reference keeps the
    // array bound that the range loop needs.
    const auto add = [&](const auto& table) {
        for (const Row& r : table) {
            if (r.lead < 0)
                rows << (fr ? QStringLiteral("* ") : QStringLiteral("*")) +
                            rt::String(stars - 4, QLatin1Char('*'));
            else
                rows << QLatin1Char('*') + rt::Space(r.lead) + QString::fromUtf16(r.text) +
                            rt::Space(r.trail);
        }
    };
    if (fr)
        add(french);
    else
        add(english);
    rows << rt::String(stars, QLatin1Char('*'));
    return rows;
}

int16_t intromargin(int16_t scrwidth, const QString& fontname) {
    const bool ms = sansserif(fontname);
    const int factor = scrwidth > 640 ? (ms ? 30 : 55) : (ms ? 10 : 18);
    // Dividing by 640.0 keeps the fraction, where integer division would give 1 from 641 up to
    // 1279. For 800 in MS Sans Serif this is 1.25 * 30 = 37.5.
    const float margin = float(scrwidth / 640.0 * factor);
    // CInt rounds halves to the even number: 37.5 becomes 38, but 52.5, from a width of 1120,
    // becomes 52.
    return rt::CInt(margin);
}

void plotintro() {
    output::drz_backcolor(11, 0, 0xFFFFCC);
    output::drz_scalemode(11, 0, 4); // characters: 120 twips across, 240 down
    output::drz_cls(11, 0);
    const QString font = output::drz_getfontname(11, 0);
    const bool ms = sansserif(font);
    const int stars = ms ? 110 : 120;
    const bool fr = core::french();
    // Counted in units of 240 twips, not in printed rows: French in MS Sans Serif has 28 units for
    // 35 rows. The height goes by core::french() and the rows by state().lang, so the two must
    // agree.
    const int height = (ms ? 28 : 30) + (fr ? 0 : 1);
    const QString pad = rt::Space(intromargin(core::state().scrwidth, font));
    auto& el = output::drawelem();
    el.curtarget(0);
    el.ivisible(false, 0);
    // The frame's edges come from the widths measured in the picture's font.
    output::drz_print(11, 0, pad, 1, 0);
    // The print above leaves the position at the end of its text, so it reads as the margin's
    // width. Half a unit, 60 twips, is added here and taken off on the right, which moves both
    // edges inward.
    const float left = output::drz_getcurrentx(11, 0) + 0.5f;
    output::drz_cls(11, 0);
    output::drz_print(11, 0, pad + rt::String(stars, QLatin1Char('*')), 1, 0);
    const float right = output::drz_getcurrentx(11, 0) - 0.5f;
    output::drz_cls(11, 0);
    output::drz_line(11, 0, left, 0, right, float(height), 0, 0, 0xCCFFFF, QStringLiteral("BF"));
    // Drawing the box moves the print position, so it goes back to the top left corner before the
    // rows are printed one below the other.
    output::drz_currentx(11, 0, 0, 0, 0);
    output::drz_currenty(11, 0, 0, 0, 0);
    for (const QString& r : introrows(core::state().lang, stars)) output::drz_print(11, 0, pad + r, 0, 0);
    // Starts at 1 because the top row of stars already reaches the right edge. Text rows end in
    // spaces of varying width, so their closing star is placed by coordinate.
    for (int r = 1; r <= height - 1; ++r) {
        output::drz_currentx(11, 0, right, 0, 0);
        output::drz_currenty(11, 0, float(r), 0, 0);
        output::drz_print(11, 0, QStringLiteral("*"), 0, 0);
    }
    // The page is left by the window's OK button too. A text report of an
    // earlier command (a listing, a deletion's records) hid that button for
    // its own pages and left it so: the page puts it back as the window's
    // load made it.
    services::graphokbutton();
}

} // namespace acquisition
