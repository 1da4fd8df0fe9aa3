/*
 * Offers two ways to choose a colour: a list of numbered, named colours and an editor that
 * composes one from its red, green and blue parts or a single number. Colours are integers with
 * red in the low byte throughout. The list dialog reads number and colour out of the text of the
 * chosen line, while the editor passes its fields through a composer kept in the shared state, so
 * its texts and result last from one call to the next. Both exports store the language, refuse to
 * run where nobody can answer, and only then open their dialog.
 */
#include "dorvik6/colourdialogs.h"
#include "forms/form.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "dorvik6/state.h"

#include "runtime/seams.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dorvik {

namespace {

// The text is also the data: the first word is the number dboxd returns, and the six hexadecimal
// digits after "$" are the colour as blue, green, red. "5 blue (bleu) $FF0000" thus gives number 5
// and colour 16711680. A name must not contain "$" itself, because lineColour stops at the first
// one.
const char* const standardLines[] = {"1 aqua (cyan) $FFFF00 ",        "2 navy (bleu marine) $800000",
                                     "3 black (noir) $000000 ",       "4 olive $008080",
                                     "5 blue (bleu) $FF0000 ",        "6 purple (pourpre) $800080",
                                     "7 fuchsia (fuchsia) $FF00FF ",  "8 red (rouge) $0000FF",
                                     "9 gray (gris) $808080 ",        "10 silver (argent) $C0C0C0",
                                     "11 green (vert) $008000 ",      "12 teal (bleu-vert) $808000",
                                     "13 lime (jaune-vert) $00FF00 ", "14 white (blanc) $FFFFFF",
                                     "15 maroon (brun) $000080 ",     "16 yellow (jaune) $00FFFF"};

// Names and colours can repeat the standard ones, as silver does at 10 and 110, so only the number
// tells two lines apart.
const char* const furtherLines[] = {
    "17 aliceblue $FFF8F0 ",
    "18 burlywood $87B8DE",
    "19 antiquewhite $D7EBFA ",
    "20 cadetblue $A09E5F",
    "21 aquamarine $D4FF7F ",
    "22 chartreuse $00FF7F",
    "23 azure $FFFFF0 ",
    "24 chocolate $1E69D2",
    "25 beige $DCF5F5 ",
    "26 coral $507FFF",
    "27 bisque $C4E4FF ",
    "28 cornflower $ED9564",
    "29 blanchedalmond $CDEBFF ",
    "30 cornsilk $DCF8FF",
    "31 blueviolet $E22B8A ",
    "32 crimson $3C14DC",
    "33 brown $2A2AA5 ",
    "34 cyan $FFFF00",
    "35 darkblue $8B0000 ",
    "36 goldenrod $20A5DA",
    "37 darkcyan $8B8B00 ",
    "38 greenyellow $2FFFAD",
    "39 darkgoldenrod $0B86B8 ",
    "40 honeydew $F0FFF0",
    "41 darkgray $A9A9A9 ",
    "42 hotpink $B469FF",
    "43 darkgreen $006400 ",
    "44 indianred $5C5CCD",
    "45 darkkhaki $6BB7BD ",
    "46 indigo $82004B",
    "47 darkmagenta $8B008B ",
    "48 ivory $F0FFFF",
    "49 darkolivegreen $2F6B55 ",
    "50 khaki $8CE6F0",
    "51 darkorange $008CFF ",
    "52 lavender $FAE6E6",
    "53 darkorchid $CC3299 ",
    "54 lavenderblush $F5F0FF",
    "55 darkred $00008B ",
    "56 lawngreen $00FC7C",
    "57 darksalmon $7A96E9 ",
    "58 lemonchiffon $CDFAFF",
    "59 darkseagreen $8FBC8F ",
    "60 lightblue $E6D8AD",
    "61 darkslateblue $8B3D48 ",
    "62 lightcoral $8080F0",
    "63 darkslategray $4F4F2F ",
    "64 lightcyan $FFFFE0",
    "65 darkturquoise $D1CE00 ",
    "66 lightgoldenrodyellow $D2FAFA",
    "67 darkviolet $D30094 ",
    "68 lightgreen $90EE90",
    "69 deeppink $9314FF ",
    "70 lightgrey $D3D3D3",
    "71 deepskyblue $FFBF00 ",
    "72 lightpink $C1B6FF",
    "73 dimgray $696969 ",
    "74 lightsalmon $7AA0FF",
    "75 dodgerblue $FF901E ",
    "76 lightseaggreen $AAB220",
    "77 firebrick $2222B2 ",
    "78 lightskyblue $FACE87",
    "79 floralwhite $F0FAFF ",
    "80 lightslategray $998877",
    "81 forestgreen $228B22 ",
    "82 lightsteelblue $DEC4B0",
    "83 gainsboro $DCDCDC ",
    "84 lightyellow $E0FFFF",
    "85 ghostwhite $FFF8F8 ",
    "86 limegreen $32CD32",
    "87 magenta $FF00FF ",
    "88 pink $CBC0FF",
    "89 mediumaquamarine $AACD66 ",
    "90 plum $DDA0DD",
    "91 mediumblue $CD0000 ",
    "92 powderblue $E6E0B0",
    "93 mediumorchid $D355BA ",
    "94 rosybrown $8F8FBC",
    "95 mediumpurple $DB7093 ",
    "96 royalblue $E16941",
    "97 mediumseagreen $71B33C ",
    "98 saddlebrown $13458B",
    "99 mediumslateblue $EE687B ",
    "100 salmon $7280FA",
    "101 mediumspringreen $9AFA00 ",
    "102 sandybrown $60A4F4",
    "103 mediumturquoise $CCD148 ",
    "104 seagreen $578B2E",
    "105 mediumvioletred $8515C7 ",
    "106 seashell $EEF5FF",
    "107 midnightblue $701919 ",
    "108 senna $2D52A0",
    "109 mintcream $FAFFF5 ",
    "110 silver $C0C0C0",
    "111 mistyrose $E1E4FF ",
    "112 skyblue $EBCE87",
    "113 moccasin $B5E4FF ",
    "114 slateblue $CD5A6A",
    "115 navajowhite $ADDEFF ",
    "116 slategray $908070",
    "117 oldlace $E6F5FD ",
    "118 snow $FAFAFF",
    "119 olivedrab $238E6B ",
    "120 springgreen $7FFF00",
    "121 orange $00A5FF ",
    "122 steelblue $B48246",
    "123 orangered $0045FF ",
    "124 tan $8CB4D2",
    "125 orchid $D670DA ",
    "126 thistle $D8BFD8",
    "127 palegoldenrod $AAE8EE ",
    "128 tomato $4763FF",
    "129 palegreen $98FB98 ",
    "130 turquoise $D0E040",
    "131 paleturquoise $EEEEAF ",
    "132 violet $EE82EE",
    "133 palevioletred $9370DB ",
    "134 wheat $B3DEF5",
    "135 papayawhip $D5EFFF ",
    "136 whitesmoke $F5F5F5",
    "137 peachpuff $B9DAFF ",
    "138 yellowgreen $32CD9A",
    "139 peru $3F85CD",
};

// Shows a colour (red in the low byte) in a panel.
void paintPanel(QFrame* panel, int32_t colour) {
    // Takes the low byte as red, so $FF0000 is painted as #0000ff, a pure blue. Bits above the
    // third byte are ignored.
    const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    panel->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

// An integer as typed: decimal, or hexadecimal after "$".
std::optional<int64_t> readInteger(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    int64_t v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // Empty text, a lone "$" and anything with stray characters end here, while "$FF" reads as
    // 255. A negative number is accepted.
    if (!ok) return std::nullopt;
    return v;
}

} // namespace

// On the offscreen platform nobody can answer a dialog: fail like an
// unscripted question instead of waiting for ever.
void needsPerson(const char* what) {
    // The throw relies on the caller's guard: inside an export it is reported as a script failure
    // and the fallback result is returned. A call outside the guard would let it out of the
    // library.
    if (forms::nobodyAtScreen())
        throw rt::UnexpectedQuestion(QStringLiteral("no one can answer the dialog: ") + QLatin1String(what));
}

const QStringList& namedColourLines() {
    // Built once and kept, so references to its lines stay valid. The list box is filled from it
    // in the same order, which lets a row serve as an index here.
    static const QStringList lines = [] {
        QStringList l;
        for (const char* s : standardLines) l << QString::fromLatin1(s);
        // The separator takes row 16, so colours 1 to 16 sit one row above their number and those
        // from 17 on at the row equal to it. Use lineNumber rather than the row.
        l << QStringLiteral("-----------------------------");
        for (const char* s : furtherLines) l << QString::fromLatin1(s);
        l << QString();
        return l;
    }();
    return lines;
}

std::optional<int32_t> lineColour(const QString& line) {
    const int at = line.indexOf(QLatin1Char('$'));
    // The separator and the blank last line have no "$" and so carry no colour.
    if (at < 0) return std::nullopt;
    bool ok = false;
    // Taking exactly six characters drops the trailing space some lines have. The largest value,
    // $FFFFFF, is 16777215 and fits easily.
    const int32_t v = line.mid(at + 1, 6).toInt(&ok, 16);
    if (!ok) return std::nullopt;
    return v;
}

int lineNumber(const QString& line) {
    // A line that does not start with a number gives 0, which dboxd uses for a cancel; choose
    // avoids this by testing the colour first.
    return line.section(QLatin1Char(' '), 0, 0).toInt();
}

NamedColourDialog::NamedColourDialog(int32_t lang) {
    setWindowTitle(QStringLiteral("Zelm-Curvano"));
    ListBox1 = new QListWidget(this);
    ListBox1->addItems(namedColourLines());
    Panel1 = new QFrame(this);
    Panel1->setMinimumSize(60, 40);
    auto* ok = new QPushButton(QStringLiteral("ok"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancel =
        new QPushButton(isEnglish(lang) ? QStringLiteral("cancel") : QStringLiteral("annulation"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* side = new QVBoxLayout;
    side->addWidget(Panel1);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* top = new QHBoxLayout(this);
    top->addWidget(ListBox1);
    top->addLayout(side);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &NamedColourDialog::preview);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The dialog stays open when the current line has no colour, so an accepted dialog has a
        // number and a colour set.
        if (choose()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NamedColourDialog::preview(int row) {
    // Qt reports row -1 when no line is current.
    if (row < 0 || row >= namedColourLines().size()) return;
    // On the separator or the blank line the panel keeps the colour shown before.
    if (auto c = lineColour(namedColourLines()[row])) paintPanel(Panel1, *c);
}

bool NamedColourDialog::choose() {
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= namedColourLines().size()) return false;
    const QString& line = namedColourLines()[row];
    const auto c = lineColour(line);
    if (!c) return false;
    // Both members are set only after every check has passed, so a refused line leaves the earlier
    // choice whole.
    number_ = lineNumber(line);
    colour_ = *c;
    return true;
}

// Settles which fields count. Readable parts with a sum above 0 win over the number; the number
// counts when the parts are all 0 or one of them is unreadable. If neither can be read, result and
// texts stay as they were. Because each success fills in the other fields, a new number takes
// effect only once the old parts are cleared or set to 0.
int32_t ColourComposer::ok() {
    const auto r = readInteger(red.isEmpty() ? QStringLiteral("0") : red);
    const auto g = readInteger(green.isEmpty() ? QStringLiteral("0") : green);
    const auto b = readInteger(blue.isEmpty() ? QStringLiteral("0") : blue);
    const bool parts = r && g && b;
    // Each part is reduced to its low byte, so 300 counts as 44. Red 1, green 2 and blue 3 give 1
    // + 512 + 196608 = 197121.
    const int32_t rgb = parts ? int32_t((*r & 0xFF) + 256 * (*g & 0xFF) + 65536 * (*b & 0xFF)) : 0;
    const auto n = number.isEmpty() ? std::nullopt : readInteger(number);
    if (!n) {
        // Without a usable number, parts that add up to 0 are still taken, which is how black is
        // composed from empty fields.
        if (!parts) return result;
        result = rgb;
        number = QString::number(rgb);
        return result;
    }
    if (parts && rgb > 0) {
        result = rgb;
        number = QString::number(rgb);
        return result;
    }
    // Splits the number into parts: $FF8000 gives result 16744448 with red 0, green 128 and blue
    // 255. The number's own text stays as typed.
    result = int32_t(*n);
    red = QString::number(result & 0xFF);
    green = QString::number((result >> 8) & 0xFF);
    blue = QString::number((result >> 16) & 0xFF);
    return result;
}

ColourComposer& colourComposer() {
    return state().colourComposer;
}

// Holds the composer by reference, so the composer must outlive the dialog. The fields start with
// the texts of the last use, but the panel is not painted until ok is pressed.
ColourEditDialog::ColourEditDialog(ColourComposer& composer) : c_(composer) {
    setWindowTitle(QStringLiteral("Zelm-Curvano : édition des couleurs"));
    auto* grid = new QGridLayout(this);
    Edit1 = new QLineEdit(c_.red, this);
    Edit2 = new QLineEdit(c_.green, this);
    Edit3 = new QLineEdit(c_.blue, this);
    Edit4 = new QLineEdit(c_.number, this);
    grid->addWidget(new QLabel(QStringLiteral("rouge"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("vert"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("bleu"), this), 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("nombre entier ou hexadécimal (préfixe : $)"), this), 3, 0, 1,
                    2);
    grid->addWidget(Edit4, 4, 0, 1, 2);
    Panel1 = new QFrame(this);
    Panel1->setMinimumSize(60, 40);
    grid->addWidget(Panel1, 0, 2, 3, 1);
    auto* ok = new QPushButton(QStringLiteral("ok"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* end = new QPushButton(QStringLiteral("fin"), this);
    end->setObjectName(QStringLiteral("Button2"));
    grid->addWidget(ok, 5, 0);
    grid->addWidget(end, 5, 1);
    connect(ok, &QPushButton::clicked, this, &ColourEditDialog::okClicked);
    // Closing does not read the fields: edits made since the last press of ok are dropped.
    connect(end, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies all four texts in before composing and all four back after it, since the composer may
// rewrite any of them. Unreadable input comes back unchanged for the user to correct.
void ColourEditDialog::okClicked() {
    c_.red = Edit1->text();
    c_.green = Edit2->text();
    c_.blue = Edit3->text();
    c_.number = Edit4->text();
    c_.ok();
    Edit1->setText(c_.red);
    Edit2->setText(c_.green);
    Edit3->setText(c_.blue);
    Edit4->setText(c_.number);
    paintPanel(Panel1, c_.result);
}

} // namespace dorvik

DORVIK_API int16_t dboxd(int16_t lang, int16_t, int32_t* colour) {
    dorvik::setLastLang(lang);
    return dorvik::guarded<int16_t>(0, [&]() -> int16_t {
        // The close box counts as a cancel: the colour stays as it was.
        dorvik::needsPerson("dboxd");
        dorvik::NamedColourDialog dlg(lang);
        // 0 stands for a cancel and for a failure alike; it cannot be mistaken for a choice
        // because the colours are numbered from 1.
        if (dlg.exec() != QDialog::Accepted) return 0;
        if (colour) *colour = dlg.chosenColour();
        return static_cast<int16_t>(dlg.chosenNumber());
    });
}

DORVIK_API int32_t kboxk(int16_t lang, int32_t) {
    dorvik::setLastLang(lang);
    // The fallback is read before the body runs, so a failure returns the result from before this
    // call.
    return dorvik::guarded<int32_t>(dorvik::colourComposer().result, [&]() -> int32_t {
        dorvik::needsPerson("kboxk");
        dorvik::ColourEditDialog dlg(dorvik::colourComposer());
        // The way the dialog was closed does not matter: the close box, too, returns the last
        // composed result.
        dlg.exec();
        return dorvik::colourComposer().result;
    });
}
