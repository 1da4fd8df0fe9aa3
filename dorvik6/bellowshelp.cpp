/*
 * Shows the bellows help in a dialog with a read-only text and one closing button. The language
 * code selects one of two parallel tables, whose entries become a string list of fixed length; the
 * form appends that list line by line to its editor. The tables, the list and the form share no
 * changing state, so each showing builds everything anew.
 */
#include "dorvik6/bellowshelp.h"

#include "dorvik6/dialogrun.h"

#include <QDialog>
#include <QPushButton>
#include <QTextEdit>

namespace dorvik {

namespace {

// One array entry is one line on the screen, and an empty string is a blank line between topics.
// Adjacent literals without a comma between them join into one entry, as the last two here do; a
// comma added there would make a new line and shift the count. The array size is fixed by
// helpLineCount, so too many entries do not compile, while missing ones are silently null
// pointers.
const char* const englishLines[helpLineCount] = {
    "FOCAL LENGTH : ",
    "In fact is adressed the extension of the bellows.",
    "If not known it can be calculated from : ",
    "Nominal focal length of the camera minus the distance between the front frame and the diaphragm.",
    "",
    "EXTENSION FACTOR :",
    "This value is calculated. Normal value is around 1,5.",
    "",
    "FRONT FRAME WIDTH : ",
    "The width of the normally square front frame around wich the bellows is attached.",
    "",
    "REAR FRAME WIDTH : ",
    "The width of the rear frame around which the bellows is attached.",
    "",
    "REAR FRAME HEIGHT : ",
    "The height of the rear frame around which the bellows is attached.",
    "",
    "NUMBER OF FOLDS : ",
    "Number of the in folds (towards the inside) and of the out folds (towards the outsdide).",
    "",
    "DIAGONAL LENGTH : ",
    "",
    "SPACE INTER RIBS : ",
    "The space between ribs in order to enable the bellows material to fold.",
    "This value is usually two to three times the thickness of the bellows material.",
    "",
    "LENGTH OF TOP SECTION AT CENTER : ",
    "The extension is updated and the background color changes in relation with the tolerance limit.",
    "",
    "LENGTH OF SIDE SECTION AT CENTER : ",
    "The extension is updated as is said above.",
    "The extension should be identical when calculated from the top or side section.",
    "An equal value can be seeked in increasing or decreasing the center lengths",
    "The edit fields beneath are the differences between the original values and the new ones :",
    "respectively side and top.",
    "From these values the ribs width or the rib gaps could be modified.",
    "",
    "LENGTH USED TO ATTACH TO FRAME ON TOP : ",
    "",
    "LENGTH USED TO ATTACH TO FRAME ON SIDES : ",
    "",
    "FILE CHECKBOX OUT :",
    "Use this checkbox to export all the data to a text file.",
    "",
    "FILE CHECKBOX IN :",
    "Use this checkbox to import the data from a text file.",
    "The format of this file must be strictly observed and can be easily adapted from the data of ",
    "an existing camera exported to a text file.",
    "Nonetheless some data given in the exported text is not used in input of data :",
    "The line \"Factor of extension\" must be found but the value is not used and can be let to 0 or 1.",
    "Regarding the folds table all calculated values are unnecessary, ",
    "only the two first colums of values must exist in the entry file",
    "",
    "ADJUSTING LENGTH :",
    "In order to adjust the bellows thanks to the spin buttons two ways are possible :",
    "- edit the top and side central values  ; ",
    "this effect the extensions and the tolerance limit must be observed ; ",
    "the folds number 2 and above must be changed.",
    "- edit the top and side central values by changing the folds number 1 : the extensions are not "
    "modified.",
};

// Holds 59 entries like the English table, though the topics do not match line for line: the two
// English topics on attaching lengths are one topic here, with a sentence of its own. Text may
// therefore be reworded freely, but a line added to one table needs a larger helpLineCount and a
// line, perhaps an empty one, in the other. The accented letters are read as UTF-8.
const char* const frenchLines[helpLineCount] = {
    "FOCALE : ",
    "Il s'agit en réalité de l'extension du soufflet.",
    "Si elle n'est pas connue elle peut être calculée par : ",
    "Distance focale réelle de l'appareil moins l'écart entre le cadre avant et le diaphragme.",
    "",
    "FACTOR D'EXTENSION :",
    "Cette valeur est calculée. Une valeur normale est autour de 1.5",
    "",
    "LARGEUR CADRE AVANT : ",
    "La largeur du cadre avant normalement carré autour duquel le soufflet est attaché.",
    "",
    "LARGEUR CADRE ARRIERE : ",
    "La largeur du care arrière autour duquel le soufflet est attaché.",
    "",
    "HAUTEUR CADRE ARRIERE : ",
    "La hauteur du cadre arrière autour duquel le soufflet est attaché.",
    "",
    "NOMBRE DE PLIS : ",
    "Nombre des plis \"in\" (vers l'intérieur) et des plis \"out\" (vers l'extérieur).",
    "",
    "LONGUEUR DE LA DIAGONALE : ",
    "",
    "ECART INTER PLIS : ",
    "L'écart entre les plis nécessaire pour le pliage des constituants.",
    "Cette valeur est en général environ 3 fois l'épaisseur des constituants du soufflet.",
    "",
    "LONGEUR DE LA SECTION HAUTE AU CENTRE : ",
    "L'extension correspondante est automatiquement mise à jour.",
    "",
    "LONGUEUR DE LA SECTION LATERALE AU CENTRE : ",
    "L'extension correspondante est automatiquemnt mise à jour, ainsi que l'écart.",
    "L'extension devrait être identique calculée d'après le haut ou le côté.",
    "Une valeur égale dans les sections peut être recherchée en augmentant ou diminuant les valeurs "
    "centrales.",
    "les zones d'édition en-dessous sont les différences entre les valeurs originales et les nouvelles : ",
    "respectivement côté et haut.",
    "A partir de ces valeurs les largeurs des plis ou des écarts inter-plis peuvent être modifiés.",
    "",
    "LONGUEURS UTILISEES POUR ATTACHER LE SOUFFLET :",
    "Ces longueurs ne modifient pas l'extension. Elles comportent les plis n°1 et un demi inter-plis.",
    "",
    "CASE A COCHER FICHIER SORTIE :",
    "Utiliser cette case pour exporter toutes les données vers un fichier texte.",
    "",
    "CASE A COCHER FICHIER ENTREE :",
    "Utiliser cette case pour importer les données depuis un fichier texte.",
    "Le format de ce fichier doit être strictement respecté et peut être facilement adapté depuis les "
    "données",
    "d'un appareil existant exporté vers un fichier texte.",
    "Néanmoins certaines données exportées dans un fichier texte ne sont pas utilisées :",
    "La ligne \"Factor d'extension\" doit être présente mais n'est pas utilisée et peut être laissée à 0 ou "
    "1.",
    "Concernant le tableau des plis toutes les valeurs calculées sont inutilisées, ",
    "seules les deux premières colonnes de valeurs doivent être présentes dans le fichier en entrée.",
    "",
    "AJUSTEMENT DU SOUFFLET :",
    "Pour ajuster le soufflet on peut intervenir de 2 façons grâce aux boutons spin :",
    "- modifier les valeurs au centre haut et côté ; cela influe sur l'écart d'extension ;",
    "qui est soumis à la limite de tolérance",
    "cela implique de modifier les plis individuels de numéro 2 et plus.",
    "- modifier les valeurs au centre haut et côté en ajustant les plis numéro 1 : ",
    " l'écart d'extension n'est pas modifié.",
};

// The form knows nothing of languages: it shows the lines it is given, while its title and button
// text are the same for every language code.
class HelpForm : public QDialog {
  public:
    explicit HelpForm(const QStringList& lines) {
        setObjectName(QStringLiteral("Thelpfrm"));
        setWindowTitle(QStringLiteral("Aide"));
        // There is no layout, so the positions below are fixed for this size: the editor leaves 8
        // pixels at left and right (8 + 744 + 8 = 760) and ends at 472, above the button that
        // starts at 484. A change of size has to be carried into both geometries by hand.
        resize(760, 520);
        // The dialog is the parent of the editor and of the button and deletes them, so neither
        // pointer needs to be kept.
        auto* text = new QTextEdit(this);
        text->setObjectName(QStringLiteral("redthelptext"));
        text->setGeometry(8, 8, 744, 464);
        text->setReadOnly(true);
        // Without wrapping, each table entry stays on one line, and the longer sentences are
        // reached with the horizontal bar.
        text->setLineWrapMode(QTextEdit::NoWrap);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->clear();
        // Each append starts a new paragraph, so an empty string still gives a blank line.
        // QTextEdit guesses here whether a text is plain or rich, so a line with something like an
        // HTML tag in it would be shown formatted instead of as typed.
        for (const QString& l : lines) text->append(l);
        auto* close = new QPushButton(QStringLiteral("fermer"), this);
        close->setObjectName(QStringLiteral("btnclose"));
        close->setGeometry(340, 484, 80, 25);
        // Closes the dialog with the accepted result; showBellowsHelp does not look at how it was
        // closed.
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    }
};

} // namespace

// The list has helpLineCount entries whatever the code: 65 gives English, 70 French, and another
// value, such as 0, that many empty strings. Callers can index it without checking the language
// first.
QStringList bellowsHelpLines(int16_t lang) {
    QStringList lines;
    const char* const* table = lang == 65 ? englishLines : lang == 70 ? frenchLines : nullptr;
    // The table pointer is tested for each line because it is null for an unknown code. A null
    // entry within a table would come out as an empty string, since fromUtf8 accepts a null
    // pointer.
    for (int k = 0; k < helpLineCount; ++k) lines << (table ? QString::fromUtf8(table[k]) : QString());
    return lines;
}

void showBellowsHelp(int16_t lang) {
    // The form is a local object, so it and its child widgets are gone when this function returns,
    // and nothing outside may keep a pointer to them.
    HelpForm form(bellowsHelpLines(lang));
    execDialog(form, QStringLiteral("bellows help"));
}

} // namespace dorvik
