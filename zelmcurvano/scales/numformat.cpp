/*
 * Turns graduation values into text and writes it beside the axes, on the graph surface or on the
 * printer. A writer takes its value from the shared scale state, gets the text from the category
 * name, the scientific form or numlabel, and hands it to the output calls. numlabel sends
 * one-digit codes through fmtval and two-digit codes through a fixed pattern table. The date-part
 * record at the end stands apart: letcdat marks which part it stored, and getcdat formats the part
 * so marked.
 */
#include "zelmcurvano/scales/numformat.h"

#include "runtime/errors.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/scales/state.h"

#include <cmath>

namespace scales {

namespace {

// One row of patterns per count of figures. limit is the longest text accepted, separator
// included; style "z" is measured with ztest but written with zfinal, the other styles use one
// pattern for both.
struct FmtRow {
    int limit;
    const char *x, *y, *w, *v, *ztest, *zfinal;
};

// Needs digits of at least 2, as the row index is digits - 2; 7 and 8 share the last row, so 8
// still has the limit of 8 characters.
const FmtRow& fmtrow(int digits) {
    static const FmtRow rows[] = {
        {3, "0.00", "0.00", "0.##", "\\.00", "#\\.##", "#.##"},
        {4, "0.00", "0.00", "0.###", "#\\.00", "#\\.##", "#.##"},
        {5, "#0.00", "00.00", "0.####", "##\\.00", "##\\.##", "##.##"},
        {6, "##0.00", "000.00", "0.####", "###\\.00", "###\\.##", "###.##"},
        {7, "###0.00", "0000.00", "0.####", "####\\.00", "####\\.##", "####.##"},
        {8, "####0.00", "00000.00", "0.####", "#####\\.00", "#####\\.##", "#####.##"},
    };
    return rows[std::min(digits, 7) - 2];
}

struct CodePattern {
    int16_t code;
    const char *x, *y;
};

// A null result means that the code has no pattern, which numlabel turns into "no label". The y
// patterns pad with zeros where the x patterns don't: code 32 gives 3.14 on x and 03.14 on y.
const char* codepattern(int16_t code, bool yaxis) {
    static const CodePattern table[] = {
        {12, "0.00", "0.00"},           {13, "0.000", "0.000"},         {14, "0.0000", "0.0000"},
        {15, "0.00000", "0.00000"},     {16, "0.000000", "0.000000"},   {17, "0.0000000", "0.0000000"},
        {18, "0.0000000", "0.0000000"}, {19, "0.0000000", "0.0000000"}, {21, "0.0", "0.0"},
        {22, "0.00", "0.00"},           {23, "0.000", "0.000"},         {24, "0.0000", "0.0000"},
        {25, "0.00000", "0.00000"},     {26, "0.000000", "0.000000"},   {30, "#0", "00"},
        {31, "#0.0", "00.0"},           {32, "#0.00", "00.00"},         {33, "#0.000", "00.000"},
        {34, "#0.0000", "00.0000"},     {35, "#0.00000", "00.00000"},   {40, "##0", "000"},
        {41, "##0.0", "000.0"},         {42, "##0.00", "000.00"},       {43, "##0.000", "000.000"},
        {44, "##0.0000", "000.0000"},   {50, "###0", "0000"},           {51, "###0.0", "0000.0"},
        {52, "###0.00", "0000.00"},     {53, "###0.000", "0000.000"},   {60, "####0", "00000"},
        {61, "####0.0", "00000.0"},     {62, "####0.00", "00000.00"},   {70, "#####0", "000000"},
        {71, "#####0.0", "000000.0"},   {80, "######0.0", "0000000"},
    };
    for (const auto& c : table)
        if (c.code == code) return yaxis ? c.y : c.x;
    return nullptr;
}

QString L(const char* s) {
    return QString::fromLatin1(s);
}

// A text pattern with literal characters ("\\." and the like) before or
// after its placeholders.
QString textformat(const QString& text, const QString& pattern) {
    // The pattern is split because only the placeholders go through Format. An escaped character
    // lands in before until the first placeholder is met, and in after from then on: "&&&\\."
    // gives places "&&&" and after ".".
    QString before, places, after;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < pattern.size())
            (places.isEmpty() ? before : after) += pattern.at(++i);
        else
            places += ch;
    }
    return before + rt::Format(text, places) + after;
}

bool categoriesOn(const char* axis) {
    const auto& a = model::dataset();
    return a.axenonum == QLatin1String(axis) && a.varnonum == QLatin1String("O");
}

} // namespace

QString fmtval(int16_t digits, const QString& style, double& value) {
    // The fallback texts are made before style "v" scales the value, so they show the value as it
    // came in: 123.456 with 4 digits gives 1.23e+002, not 1.23e+004.
    const QString sci = rt::Format(value, QStringLiteral("0.00e+000"));
    const QString longtext = rt::Format(value, QStringLiteral("0.00000000"));
    const QString shorttext = rt::Format(value, QStringLiteral("0#.0"));
    static const QString styles[] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                                     QStringLiteral("v"), QStringLiteral("z")};
    int kind = -1;
    for (int i = 0; i < 5; ++i)
        if (style == styles[i]) kind = i;
    // An unknown style leaves before the scaling, so the caller's value is untouched. The match is
    // exact: "X" is not "x".
    if (kind < 0) return QStringLiteral("undef");
    // Done ahead of the digits check, so the caller's variable is scaled even when the long form
    // is returned.
    if (kind == 3) value *= 100;
    if (digits < 2 || digits > 8) return longtext;
    const FmtRow& r = fmtrow(digits);
    const char* test[] = {r.x, r.y, r.w, r.v, r.ztest};
    const char* final[] = {r.x, r.y, r.w, r.v, r.zfinal};
    // For "x", 1234.5 with 5 digits gives "1234.50", 7 characters against a limit of 6, so
    // "1234.5" is returned; with 6 digits the limit is 7 and the full text stays.
    if (rt::Format(value, L(test[kind])).size() > r.limit) return kind < 2 ? shorttext : sci;
    return rt::Format(value, L(final[kind]));
}

QString numlabel(int16_t code, double value, bool yaxis, bool* listed) {
    if (listed) *listed = true;
    const QString style = yaxis ? QStringLiteral("y") : QStringLiteral("x");
    if (code >= 2 && code <= 6) return fmtval(code, style, value);
    // Codes 7 to 9 share one format of 7 figures.
    if (code >= 7 && code <= 9) return fmtval(7, style, value);
    if (const char* p = codepattern(code, yaxis)) return rt::Format(value, L(p));
    if (listed) *listed = false;
    return QString();
}

int16_t revsigab(int16_t code) {
    auto& t = core::trelvanobj();
    int16_t n = code;
    // Added in 32 bits so that the range test sees the true sum before it is narrowed.
    const int32_t sum = int32_t(t.revsiga(n)) + int32_t(t.revsigb(n));
    if (sum < -32768 || sum > 32767) rt::raise(rt::errOverflow);
    return int16_t(sum);
}

void labgradx(int16_t graph, int16_t code, int16_t index, float labely) {
    const State& s = state();
    if (categoriesOn("X")) {
        const float res = output::state().vscale, cols = model::plotarea().plotcols,
                    gcols = model::plotarea().graphcols;
        const float n = model::dataset().nbptnonum;
        // Decides whether the category names fit on one row. With cols equal to gcols and res 2,
        // the first test allows 20 names; the second allows 8 and counts only for a font above 8.
        const bool onerow = float(10 * res * cols / gcols) >= n &&
                            (float(16 * cols / gcols) >= float(n * res) || core::state().graphfontsize <= 8);
        const bool even = index % 2 == 0;
        // Names that don't fit on one row alternate between two heights by the parity of index.
        // The move after the print has the opposite amount, such as +4 then -4, so the shifts
        // cancel out.
        output::drz_currenty(191, graph, onerow ? labely - 3 : even ? labely + 4 : labely - 6, 0, 0);
        output::drz_print(191, graph, s.gradlabel, 0, 0);
        output::drz_currenty(191, graph, onerow ? 3 : even ? -4 : 6, 1, 0);
        return;
    }
    bool listed = false;
    // The sign is dropped: -2.5 is labelled as 2.5.
    const QString text = numlabel(code, std::fabs(s.xgradval), false, &listed);
    if (listed) output::drz_print(191, graph, text, 0, 0);
}

void labgradxp(int16_t code, int16_t index, int16_t outflag) {
    if (output::calcoutmode(output::prz_inhibit(outflag)) <= 0) return;
    const State& s = state();
    if (categoriesOn("X")) {
        const float cols = model::plotarea().plotcols, gcols = model::plotarea().graphcols,
                    n = model::dataset().nbptnonum;
        // With cols equal to gcols, 15 names stay on one row at a font size of 10, unless
        // prnportrait is "O", which lowers the bound to 14. Above size 10 the bound is 10.
        const bool onerow =
            float(16 * cols / gcols) >= n &&
            (output::state().prnportrait != QLatin1String("O") || float(14 * cols / gcols) >= n) &&
            (float(10 * cols / gcols) >= n || s.pfontsize <= 10);
        const bool even = index % 2 == 0;
        output::prz_currenty(onerow ? -3 : even ? 4 : -6, 1, 0);
        output::prz_print(s.gradlabel, 0);
        output::prz_currenty(onerow ? 3 : even ? -4 : 6, 1, 0);
        return;
    }
    bool listed = false;
    const QString text = numlabel(code, std::fabs(s.xgradval), false, &listed);
    if (listed) output::prz_print(text, 0);
}

namespace {

QString ylabel(bool* listed) {
    const State& s = state();
    // The semi-log form ignores ysigcode, so it has a label for every code.
    if (s.ylogmode == QLatin1String("semilog")) {
        *listed = true;
        return rt::Format(std::fabs(s.ygradval), QStringLiteral("0.00e+000"));
    }
    return numlabel(s.ysigcode, std::fabs(s.ygradval), true, listed);
}

} // namespace

void labgrady(int16_t graph) {
    bool listed = false;
    const QString text = ylabel(&listed);
    if (listed) output::drz_print(191, graph, text, 0, 0);
}

void labgradyp(int16_t outflag) {
    const bool inhibit = output::prz_inhibit(outflag);
    bool listed = false;
    const QString text = ylabel(&listed);
    auto& o = output::state();
    // The fit is made on the label's own text, before it is printed. prevfitdone is kept in the
    // shared output state, so later labels skip this step while it is set.
    if (output::calcoutmode(inhibit) == 2 && o.prevfitdone == 0) {
        output::prz_textwidth(2, output::prz_getcurrentx(o.prnoutmode), o.prnposh, text);
        o.prevfitdone = 1;
    }
    output::prz_print(text, 0);
}

void letcdat(int16_t kind, int32_t number, const QString& text, DatePart& rec) {
    switch (kind) {
    case 1:
        rec.year = number;
        rec.partcode = QStringLiteral("y");
        break;
    case 2:
        rec.month = text.left(3).leftJustified(3, QLatin1Char(' '));
        rec.partcode = QStringLiteral("m");
        break;
    case 3:
        // Tested before the record is written, so a day out of range leaves the former part in
        // place.
        if (number < -32768 || number > 32767) rt::raise(rt::errOverflow);
        rec.day = int16_t(number);
        rec.partcode = QStringLiteral("d");
        break;
    default: core::showmsg(0, QStringLiteral("letcdat : valeur inconnue"), 0, QString()); break;
    }
}

QString getcdat(const DatePart& rec, const QString& pattern) {
    if (rec.partcode == QLatin1String("y")) return rt::Format(double(rec.year), pattern);
    // The month is text and may carry escaped literals in its pattern, hence textformat; year and
    // day are formatted as numbers.
    if (rec.partcode == QLatin1String("m")) return textformat(rec.month, pattern);
    if (rec.partcode == QLatin1String("d")) return rt::Format(double(rec.day), pattern);
    return QStringLiteral("???");
}

} // namespace scales
