/*
 * Expands a small source grid of tabulated degrees into the full Fisher table, kept as cells in
 * memory and returned as file bytes. computeFisherTable walks the denominators and sends each cell
 * to a procedure that takes one grid row or interpolates between two, while numeratorBracket
 * settles the same choice for the columns. Grid, cells and the current degrees live in the shared
 * state(), so loadFisherGrid must run first, and the procedures without a denominator argument
 * rely on dendf being set there.
 */
#include "tablegen/fisher.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "tablegen/dialogs.h"
#include "tablegen/state.h"

#include <QFileInfo>
#include <cmath>

namespace tablegen {

namespace {

// The bracket of tabulated numerator degrees about n: lo alone when n is
// tabulated (hi 0). False above 1000.
struct Bracket {
    int lo = 0, hi = 0;
};

// 35 gives {30, 40}, 40 gives {40, 0} and 1000 gives {500, 1000}. Expects n of at least 1, since
// anything up to 12 is passed through as its own bracket.
bool numeratorBracket(int n, Bracket& b) {
    static const int tabulated[] = {12, 14, 16, 20, 24, 30, 40, 50, 75, 100, 200, 500, 1000};
    if (n <= 12) {
        b = {n, 0};
        return true;
    }
    for (int i = 1; i < 13; ++i) {
        const int lo = tabulated[i - 1], hi = tabulated[i];
        if (n == hi && hi != 1000) {
            b = {hi, 0};
            return true;
        }
        if (n > lo && n <= hi) {
            // 1000 has no test of its own: it falls into the 500..1000 bracket.
            b = {lo, hi};
            return true;
        }
    }
    return false;
}

// Float arithmetic yields infinity or NaN silently; raising here stops the table instead of
// storing such a value, and buildfisher reports it as a damaged source.
float finite(float v) {
    if (!std::isfinite(v)) rt::raise(rt::errOverflow);
    return v;
}

float& cell(int den, int num) {
    return cellAt(state().fishercells, den, num);
}

// The value of grid row r at the bracket's degree n: every step rounded to
// single precision, in the order the table was always computed in.
float rowAt(int r, int n, const Bracket& b) {
    // With 2.0 at degree 30 and 1.8 at degree 40, n = 35 gives 2.0 - 0.2 x 5 / 10 = 1.9.
    const float flo = gridAt(r, fisherGridColumn(b.lo));
    if (b.hi == 0) return flo;
    const float d = finite(flo - gridAt(r, fisherGridColumn(b.hi)));
    const float m = d * static_cast<float>(n - b.lo);
    const float q = m / static_cast<float>(b.hi - b.lo);
    return flo - q;
}

// Base value V at the bracket's lower degree, then the lower (drop) row's
// descent across the bracket.
float interpCell(float v, int droprow, int n, const Bracket& b) {
    if (b.hi == 0) return v;
    // The descent comes from one grid row alone, not from a blend of the two rows around the
    // denominator. Only the base value v carries the denominator's interpolation.
    const float delta =
        finite(gridAt(droprow, fisherGridColumn(b.lo)) - gridAt(droprow, fisherGridColumn(b.hi)));
    const float p = delta * static_cast<float>(n - b.lo);
    const float q = p / static_cast<float>(b.hi - b.lo);
    return v - q;
}

// V = G[a, m] + t x mult, t the slope between the rows at the base degree
// formed in double precision and rounded once.
float baseValue(int ra, int rb, int col, int w, int mult) {
    // For denominator 90 the rows are those of 80 and 100, w is 20 and mult 10: values 2.0 and 1.9
    // give a slope of -0.005 and a result of 1.95.
    const float ga = gridAt(ra, col), gb = gridAt(rb, col);
    const float t = finite(static_cast<float>((static_cast<double>(gb) - static_cast<double>(ga)) / w));
    const float prod = t * static_cast<float>(mult);
    return ga + prod;
}

} // namespace

// Degree 40 gives 30 + 5 = row 35 and degree 60 gives 40 + 2 = row 42. computeFisherTable uses the
// 0 as "not tabulated", so no real row may be numbered 0.
int fisherGridRow(int den) {
    if (den >= 1 && den <= 30) return den;
    if (den >= 32 && den <= 50 && den % 2 == 0) return 30 + (den - 30) / 2;
    if (den >= 55 && den <= 70 && den % 5 == 0) return 40 + (den - 50) / 5;
    switch (den) {
    case 80: return 45;
    case 100: return 46;
    case 125: return 47;
    case 150: return 48;
    case 200: return 49;
    case 400: return 50;
    case 1000: return 51;
    default: return 0;
    }
}

int fisherGridColumn(int num) {
    // Numerator 1 sits in column 2; no degree maps to column 1.
    if (num >= 1 && num <= 12) return num + 1;
    switch (num) {
    case 14: return 14;
    case 16: return 15;
    case 20: return 16;
    case 24: return 17;
    case 30: return 18;
    case 40: return 19;
    case 50: return 20;
    case 75: return 21;
    case 100: return 22;
    case 200: return 23;
    case 500: return 24;
    case 1000: return 25;
    default: return 0;
    }
}

void fishergridrow(int row, int numdf, int offset) {
    Bracket b;
    if (!numeratorBracket(numdf, b)) return;
    cell(state().dendf, numdf) = rowAt(row + offset, numdf, b);
}

void interpfisherRows(int ra, int rb, int a, int w, int dendf, int numdf, int droprow) {
    Bracket b;
    if (!numeratorBracket(numdf, b)) return;
    const float v = baseValue(ra, rb, fisherGridColumn(b.lo), w, dendf - a);
    cell(dendf, numdf) = interpCell(v, droprow, numdf, b);
}

void interpfisher71(int dendf, int numdf, int droprow) {
    interpfisherRows(44, 45, 70, 10, dendf, numdf, droprow);
}
void interpfisher81(int dendf, int numdf, int droprow) {
    interpfisherRows(45, 46, 80, 20, dendf, numdf, droprow);
}
void interpfisher101(int dendf, int numdf, int droprow) {
    interpfisherRows(46, 47, 100, 25, dendf, numdf, droprow);
}
void interpfisher126(int dendf, int numdf, int droprow) {
    interpfisherRows(47, 48, 125, 25, dendf, numdf, droprow);
}
void interpfisher151(int dendf, int numdf, int droprow) {
    interpfisherRows(48, 49, 150, 50, dendf, numdf, droprow);
}
void interpfisher201(int dendf, int numdf, int droprow) {
    interpfisherRows(49, 50, 200, 200, dendf, numdf, droprow);
}
void interpfisher401(int dendf, int numdf, int droprow) {
    interpfisherRows(50, 51, 400, 600, dendf, numdf, droprow);
}

void interpfisher51(int base, int numdf, int p, int s) {
    Bracket b;
    if (!numeratorBracket(numdf, b)) return;
    // Denominator 63 comes with p = 13 and s = 2: row 40 + 2 = 42 is degree 60, and s + 1 = 3
    // steps of the five lead towards degree 65.
    const int ra = base + static_cast<int>(std::floor(p / 5.0));
    const float v = baseValue(ra, ra + 1, fisherGridColumn(b.lo), 5, s + 1);
    cell(state().dendf, numdf) = interpCell(v, ra, numdf, b);
}

void interpfisher31(int base, int numdf, int p) {
    Bracket b;
    if (!numeratorBracket(numdf, b)) return;
    // Denominator 37 has p = 7, so ra is 30 + 3 = 33, the row of degree 36, and ra + 1 is that of
    // 38.
    const int ra = base + static_cast<int>(std::floor(p / 2.0));
    const int col = fisherGridColumn(b.lo);
    const double ga = gridAt(ra, col), gb = gridAt(ra + 1, col);
    // The midpoint in one expression, rounded to single precision once.
    const float v = finite(static_cast<float>(ga + (gb - ga) / 2));
    cell(state().dendf, numdf) = interpCell(v, ra, numdf, b);
}

QByteArray computeFisherTable(int denlimit, int numlimit) {
    State& s = state();
    // The record for (d, n) starts at ((d - 1) x numlimit + n - 1) x 8: with numlimit 100, the
    // pair (2, 3) is at byte 816.
    QByteArray out(static_cast<qsizetype>(denlimit) * numlimit * fisherRecLen, '\0');
    qsizetype at = 0;
    for (int d = 1; d <= denlimit; ++d) {
        s.dendf = d;
        for (int n = 1; n <= numlimit; ++n) {
            s.numdf = n;
            // The order of the tests matters: above 70, fisherGridRow picks out the tabulated
            // degrees first, so the ranges after it receive only degrees that lie between two
            // rows.
            if (d <= 30)
                fishergridrow(d, n, 0);
            else if (d <= 50) {
                if (d % 2 == 0)
                    fishergridrow(30, n, (d - 30) / 2);
                else
                    interpfisher31(30, n, d - 30);
            } else if (d <= 70) {
                if (d % 5 == 0)
                    fishergridrow(40, n, (d - 50) / 5);
                else
                    interpfisher51(40, n, d - 50, (d - 51) % 5);
            } else if (const int row = fisherGridRow(d))
                fishergridrow(row, n, 0);
            else if (d < 80)
                interpfisher71(d, n, 44);
            else if (d < 100)
                interpfisher81(d, n, 45);
            else if (d < 125)
                interpfisher101(d, n, 46);
            else if (d < 150)
                interpfisher126(d, n, 47);
            else if (d < 200)
                interpfisher151(d, n, 48);
            else if (d < 400)
                interpfisher201(d, n, 49);
            else
                interpfisher401(d, n, 50);
            // A tabulated cell is copied without a check in rowAt, so this is where a non-finite
            // one is caught.
            const float f = finite(cell(d, n));
            rt::putI16(out, static_cast<int>(at), static_cast<int16_t>(d));
            rt::putI16(out, static_cast<int>(at + 2), static_cast<int16_t>(n));
            rt::putF32(out, static_cast<int>(at + 4), f);
            at += fisherRecLen;
        }
    }
    return out;
}

void loadFisherGrid(const QByteArray& bytes) {
    State& s = state();
    s.fishergrid.fill(0.0f);
    int k = 0;
    // Cells are read row by row, four bytes each: row 2, column 3 has k = 27 and starts at byte
    // 108. Bytes after the 5200th are ignored.
    for (int r = 1; r <= 52; ++r)
        for (int c = 1; c <= 25; ++c, ++k) {
            // A short source reads as zeros past its end.
            gridAt(r, c) = (k + 1) * 4 <= bytes.size() ? rt::getF32(bytes, k * 4) : 0.0f;
        }
}

bool badGridCell(int& row, int& col) {
    // The bounds match the rows and columns that fisherGridRow and fisherGridColumn can return,
    // and must change with them. Zero passes.
    for (int r = 1; r <= 51; ++r)
        for (int c = 2; c <= 25; ++c) {
            const float v = gridAt(r, c);
            if (!std::isfinite(v) || v < 0) {
                row = r;
                col = c;
                return true;
            }
        }
    return false;
}

QString defaultFisherSource() {
    const QString own = tablePath(QStringLiteral("tolvarak"));
    if (QFileInfo(own).isFile()) return own;
    const QString shipped = rt::installShareDir() + QStringLiteral("/tolvarak");
    if (QFileInfo(shipped).isFile()) return shipped;
    // With neither file present the user's own path is returned, so that the message about the
    // missing source names that folder.
    return own;
}

} // namespace tablegen
