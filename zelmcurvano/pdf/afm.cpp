/*
 * Reads the character metrics of an AFM text into widths by code and by glyph name, and builds
 * from them the 256-entry table used for measuring. parseAfm walks the text once, line by line,
 * skipping lines it cannot use and raising an overflow error through refuse for a width out of
 * range. widthTable then either returns the file's own codes or goes from code to glyph name to
 * width, with winAnsiGlyph as the link between the two.
 */
#include "zelmcurvano/pdf/afm.h"

#include "runtime/errors.h"

#include <QList>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pdf {

namespace {

// Codes 32..255 of WinAnsiEncoding; 160 and 173 are drawn as space and
// hyphen.
const char* const winAnsi[224] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle", "parenleft",
    "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero", "one", "two", "three",
    "four", "five", "six", "seven", "eight", "nine", "colon", "semicolon", "less", "equal", "greater",
    "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum",
    "underscore", "grave", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",
    "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", nullptr,
    // 128
    "Euro", nullptr, "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", nullptr, "Zcaron", nullptr,
    // 144
    nullptr, "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "tilde", "trademark", "scaron", "guilsinglright", "oe", nullptr, "zcaron", "Ydieresis",
    // 160
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section", "dieresis",
    "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered", "macron",
    // 176
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",
    "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters",
    "questiondown",
    // 192
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla", "Egrave", "Eacute",
    "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    // 208
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply", "Oslash", "Ugrave",
    "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    // 224
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla", "egrave", "eacute",
    "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    // 240
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide", "oslash", "ugrave",
    "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis"};

// Carriage return counts as blank, so files with CR LF line ends parse like those with LF.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Takes the half-open range from b to e; a field of blanks only gives an empty array.
QByteArray trimmed(const char* b, const char* e) {
    while (b < e && isBlank(*b)) ++b;
    while (e > b && isBlank(e[-1])) --e;
    return QByteArray(b, e - b);
}

// The second blank-separated word of a field ("WX 278" gives "278").
QByteArray secondWord(const QByteArray& field, QByteArray* first = nullptr) {
    // Expects a trimmed field: a leading blank would make the first word empty. With a single word
    // the result is empty, which parseAfm uses to reject the line.
    const char* p = field.constData();
    const char* e = p + field.size();
    const char* w1 = p;
    while (p < e && !isBlank(*p)) ++p;
    if (first) *first = QByteArray(w1, p - w1);
    while (p < e && isBlank(*p)) ++p;
    const char* w2 = p;
    while (p < e && !isBlank(*p)) ++p;
    return QByteArray(w2, p - w2);
}

[[noreturn]] void refuse(const QString& why) {
    throw rt::Error(rt::errOverflow, QStringLiteral("Font metrics: ") + why);
}

// A width in range, as its integer part; a text that is no number is 0.
int widthOf(const QByteArray& word) {
    bool ok = false;
    const double v = word.toDouble(&ok);
    if (!ok) {
        // "nan", "inf" and the like are numbers out of range, not noise.
        const QByteArray l = word.toLower();
        if (l.contains("nan") || l.contains("inf")) refuse(QStringLiteral("width out of range"));
        return 0;
    }
    // Must come before the cast, because converting a double that does not fit an int is
    // undefined. The limit applies to the fraction too: 32767.5 is refused.
    if (!std::isfinite(v) || std::fabs(v) > kAfmMaxWidth) refuse(QStringLiteral("width out of range"));
    // Cuts toward zero, so 277.9 becomes 277.
    return static_cast<int>(v);
}

} // namespace

// Null both for codes outside 32..255 and for unused ones such as 129, so callers test the result
// and not the code.
const char* winAnsiGlyph(int code) {
    return code >= 32 && code <= 255 ? winAnsi[code - 32] : nullptr;
}

AfmMetrics parseAfm(const QByteArray& text) {
    // Checked before any parsing, so an oversized text costs no work.
    if (text.size() > kAfmMaxBytes) refuse(QStringLiteral("file too large"));
    AfmMetrics m;
    bool section = false, encoded = true;
    int firstCode = -1, lastCode = -1;
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = p;
        while (eol < end && *eol != '\n') ++eol;
        const QByteArray line(p, eol - p);
        // Moves on before any of the continues below, so a skipped line cannot stall the loop; a
        // last line without a newline ends exactly at the end.
        p = eol < end ? eol + 1 : end;
        if (!section) {
            // The marker line itself is not read as metrics; without a marker the result stays
            // empty and no error is raised.
            if (line.contains("StartCharMetrics")) section = true;
            continue;
        }
        if (line.contains("EndCharMetrics")) break;
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() < 2) continue;
        QByteArray key, wkey;
        const QByteArray codeWord = secondWord(trimmed(fields[0].cbegin(), fields[0].cend()), &key);
        const QByteArray widthWord = secondWord(trimmed(fields[1].cbegin(), fields[1].cend()), &wkey);
        // A usable line looks like "C 65 ; WX 600 ; N A ;": code first, width second, further
        // fields in any order.
        if (key != "C" || wkey != "WX" || widthWord.isEmpty()) continue;
        bool ok = false;
        const int code = codeWord.toInt(&ok);
        if (!ok) continue;
        // Done before the code is judged, so a width out of range refuses the file even on an
        // unencoded glyph's line.
        const int width = widthOf(widthWord);
        // The first unencoded glyph (code -1) ends the encoded ones.
        if (code < 0) encoded = false;
        // Once a negative code was seen, later lines add names only. This test also keeps the
        // index within 0..255. A repeated code takes the later width.
        if (encoded && code <= 255) {
            if (firstCode < 0) firstCode = code;
            lastCode = code;
            m.byCode[code] = width;
        }
        // The first named N field is used. Unlike byCode, a repeated name keeps its first width.
        for (qsizetype f = 2; f < fields.size(); ++f) {
            QByteArray nkey;
            const QByteArray name = secondWord(trimmed(fields[f].cbegin(), fields[f].cend()), &nkey);
            if (nkey == "N" && !name.isEmpty()) {
                if (!m.byName.contains(name)) m.byName.insert(name, width);
                break;
            }
        }
    }
    // The range runs from the first to the last encoded line in file order, not from lowest to
    // highest code: 40, 30, 50 gives 40..50, and the width at 30 is cleared. With no encoded line
    // both bounds are -1 and the table stays zero.
    for (int i = 0; i < 256; ++i)
        if (i < firstCode || i > lastCode) m.byCode[i] = 0;
    return m;
}

std::array<int, 256> widthTable(const AfmMetrics& m, bool winAnsi) {
    if (!winAnsi) return m.byCode;
    // Starts at zero, so control codes and unused codes measure 0.
    std::array<int, 256> t{};
    // Going by name reaches glyphs the file lists with code -1: 233 is looked up as "eacute". Code
    // 160 gets the width of "space" and 173 that of "hyphen".
    for (int code = 32; code <= 255; ++code)
        if (const char* g = winAnsiGlyph(code)) t[code] = m.byName.value(QByteArray(g), 0);
    return t;
}

} // namespace pdf
