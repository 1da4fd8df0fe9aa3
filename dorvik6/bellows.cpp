/*
 * Supplies the preset bellows records and the arithmetic on their folds. applypreset writes a
 * preset into the shared data behind bellows(), lets recalcfolds rebuild the tables, and derives
 * centre lengths, extra lengths and extension factor from the new totals, so the order of these
 * steps matters. coherencecheck and foldcheck change nothing: they judge the record, lengths and
 * tables passed to them. Fold numbers start at 1 throughout, and entry 0 serves as the zero from
 * which the sums start.
 */
#include "dorvik6/bellows.h"

#include "dorvik6/boundary.h"
#include "dorvik6/state.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace dorvik {

BellowsData& bellows() {
    return state().bellows;
}

namespace {

// Both ends are included. A step of 2 fills the odd or the even folds alone, which is how outward
// and inward folds alternate.
void setFolds(std::array<Fold, maxFolds + 1>& t, int from, int to, int step, float value, float type) {
    for (int k = from; k <= to; k += step) t[k] = {value, type};
}

BellowsRecord isolette() {
    BellowsRecord r;
    r.name = QStringLiteral("Agfa Isolette 6x6");
    r.focal = 85;
    r.frontwidth = 40;
    r.kept11 = 25.0f;
    r.kept12 = 73.4f;
    r.rearwidth = 58.5f;
    r.kept14 = 67.5f;
    r.rearheight = 58.5f;
    r.folds = 18;
    r.intersides = 8;
    r.gap = 1.5f;
    r.top[1] = {7.0f, foldSpecialOut};
    setFolds(r.top, 3, 17, 2, 6.5f, foldOut);
    setFolds(r.top, 2, 16, 2, 5.0f, foldIn);
    r.top[18] = {4.25f, foldSpecialIn};
    r.side[1] = {11.0f, foldSpecialOut};
    setFolds(r.side, 3, 15, 2, 6.5f, foldOut);
    setFolds(r.side, 2, 16, 2, 5.0f, foldIn);
    r.side[17] = {8.0f, foldSpecialOut};
    // This side has no fold 18, yet the record counts 18 folds for both sections. The length is 0,
    // but the gap after fold 17 is still added, giving a side total of 130.
    r.side[18] = {0, foldUndefined};
    return r;
}

BellowsRecord billyRecord() {
    BellowsRecord r;
    r.name = QStringLiteral("Agfa Billy Record 6x9");
    r.focal = 105;
    r.frontwidth = 45;
    r.kept11 = 32.0f;
    r.kept12 = 99.0f;
    r.rearwidth = 89;
    r.kept14 = 68.5f;
    r.rearheight = 58;
    r.folds = 23;
    r.intersides = 10;
    r.gap = 1.5f;
    r.top[1] = {11.0f, foldSpecialOut};
    setFolds(r.top, 3, 15, 2, 6.0f, foldOut);
    setFolds(r.top, 2, 20, 2, 5.0f, foldIn);
    r.top[17] = {3.5f, foldSpecialOut};
    r.top[19] = {3.5f, foldSpecialOut};
    r.top[21] = {3.0f, foldSpecialOut};
    r.top[22] = {3.0f, foldSpecialIn};
    r.top[23] = {0, foldUndefined};
    r.side[1] = {7.5f, foldSpecialOut};
    setFolds(r.side, 3, 17, 2, 6.0f, foldOut);
    setFolds(r.side, 2, 16, 2, 5.0f, foldIn);
    r.side[18] = {3.0f, foldSpecialIn};
    r.side[19] = {4.0f, foldSpecialOut};
    r.side[20] = {4.0f, foldSpecialIn};
    r.side[21] = {2.5f, foldSpecialOut};
    r.side[22] = {2.5f, foldSpecialIn};
    r.side[23] = {5.0f, foldSpecialOut};
    return r;
}

bool isInKind(int kind) {
    return kind == foldIn || kind == foldSpecialIn;
}
bool isOutKind(int kind) {
    return kind == foldOut || kind == foldSpecialOut;
}

// The square of a, then its square root, as the run time's power routine
// takes them: a negative radicand gives minus the root of its magnitude.
double extension(double a, double offset) {
    const double sq = static_cast<double>(realpower(a, 2)) - static_cast<double>(realpower(offset, 2));
    return static_cast<double>(realpower(sq, 0.5));
}

} // namespace

BellowsRecord presetRecord(int preset) {
    if (preset == 1) return isolette();
    if (preset == 2) return billyRecord();
    return BellowsRecord{};
}

QString cameraName(int entry) {
    static const char* const names[cameraCount] = {
        "Agfa Isolette 6x6", "Agfa Billy Record 6x9",         "Wirgin Presto",
        "Wirgin Auta",       "Kodak N°1 autographic special", "Generic 6x6",
        "user defined"};
    return entry >= 0 && entry < cameraCount ? QString::fromUtf8(names[entry]) : QString();
}

int foldCount(const BellowsRecord& r) {
    // Keeps the loops over folds inside the arrays, whatever number the record holds.
    return std::clamp<int>(r.folds, 0, maxFolds);
}

int foldKind(float type) {
    return static_cast<int>(std::lround(type));
}

void recalcfolds(const BellowsRecord& r, FoldTables& t) {
    // Clears what a longer record may have left beyond n and sets entry 0 to zero.
    t = FoldTables{};
    const int n = foldCount(r);
    for (int k = 1; k <= n; ++k) {
        // Gaps lie between folds, so the last fold adds none: 18 folds with a gap of 1.5 add 25.5.
        const float g = k < n ? r.gap : 0.0f;
        const float top = r.top[k].value + g, side = r.side[k].value + g;
        t.cumtop[k] = t.cumtop[k - 1] + top;
        t.cumside[k] = t.cumside[k - 1] + side;
        t.toptotal += top;
        t.sidetotal += side;
        // The partial cumulatives run on from the previous fold, each kind
        // adding only its own folds.
        t.topin[k] = t.topin[k - 1];
        t.topout[k] = t.topout[k - 1];
        t.sidein[k] = t.sidein[k - 1];
        t.sideout[k] = t.sideout[k - 1];
        const int tk = foldKind(r.top[k].type), sk = foldKind(r.side[k].type);
        // The partial sums include the gap as well. A fold of undefined type goes into neither
        // sum, so in and out together can fall short of the cumulative length.
        if (isInKind(tk)) t.topin[k] += top;
        if (isOutKind(tk)) t.topout[k] += top;
        if (isInKind(sk)) t.sidein[k] += side;
        if (isOutKind(sk)) t.sideout[k] += side;
    }
}

void applypreset(int preset) {
    BellowsData& d = bellows();
    d.current = presetRecord(preset);
    BellowsRecord& r = d.current;
    recalcfolds(r, d.tables);
    // The totals are copied unchanged, which is what lets the exact comparison in foldcheck
    // succeed for a fresh preset.
    r.censide = d.tables.sidetotal;
    r.centop = d.tables.toptotal;
    d.worktop = r.centop;
    d.workside = r.censide;
    const float half = r.gap / 2;
    const float atop = d.tables.toptotal - r.top[1].value - half;
    const float aside = d.tables.sidetotal - r.side[1].value - half;
    // The longer section decides. For preset 1 the top gives 128.75 - 7 - 0.75 = 121 and the side
    // 118.25, so the factor is 121 / 85, about 1.424. The empty record has focal 0 and must not be
    // divided by.
    r.extfactor = r.focal > 0 ? std::max(atop, aside) / r.focal : 0.0f;
    r.extratop = half + r.top[1].value;
    r.extraside = half + r.side[1].value;
    d.proposedDescription = r.name + QStringLiteral(" ; ") +
                            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

Coherence coherencecheck(const BellowsRecord& r, float worktop, float workside) {
    Coherence c;
    const double half = r.gap / 2.0;
    // A section runs slanted between frames of different size: a is its length, half the frame
    // difference its offset. Preset 1 has 121 and 9.25 at the top, so the extension is the root of
    // 14641 - 85.5625, about 120.646.
    const double a = worktop - r.top[1].value - half;
    const double b = workside - r.side[1].value - half;
    c.etop = extension(a, (r.rearheight - r.frontwidth) / 2.0);
    c.eside = extension(b, (r.rearwidth - r.frontwidth) / 2.0);
    c.ok = std::fabs(c.etop - c.eside) <= bellowsTolerance;
    return c;
}

FoldCheck foldcheck(const BellowsRecord& r, const FoldTables& t) {
    FoldCheck f;
    f.top = t.toptotal == r.centop;
    f.side = t.sidetotal == r.censide;
    f.extratop = nearlyequal(r.extratop, r.gap / 2.0 + r.top[1].value);
    f.extraside = nearlyequal(r.extraside, r.gap / 2.0 + r.side[1].value);
    return f;
}

} // namespace dorvik
