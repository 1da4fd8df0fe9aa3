#pragma once
// The deseasonalisation tests' world: the regression tests' graph window and
// scripted showing, a fresh deseasonalisation state, and a series loaded as
// the command loads it.
#include "runtime/vbstr.h"
#include "zelmcurvano/deseason/command.h"
#include "zelmcurvano/deseason/decompose.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/testsupport/regfixture.h"

#include <map>

namespace destest {

using namespace regtest;

class DesTest : public RegTest {
  protected:
    int viewershown = 0;
    DesTest() {
        rt::setDecimalSepForTests('.');
        deseason::showviewerhook() = [this] { ++viewershown; };
    }
    ~DesTest() override {
        deseason::showviewerhook() = nullptr;
        rt::setDecimalSepForTests('\0');
    }
    // The series as the command leaves it before the decomposition.
    static void series(const std::vector<double>& v, int p, const char* model = "+") {
        auto& s = deseason::state();
        s.nbval = static_cast<int16_t>(v.size());
        s.periodicite = static_cast<int16_t>(p);
        s.lettreper = p == 4 ? QStringLiteral("T") : p == 12 ? QStringLiteral("M") : QStringLiteral("S");
        s.nbannees = deseason::yearsof(s.nbval, p);
        deseason::dimarrays();
        for (size_t k = 0; k < v.size(); ++k) s.valeurs[k + 1] = v[k];
        s.modele = QString::fromLatin1(model);
        s.nbdonnees = s.nbval;
        if (s.modele == QLatin1String("*")) deseason::logvalues();
    }
    // Student, chi-square and Fisher values for df (everything else 0).
    static void tables(int df, float t, float lo, float hi, float f) {
        auto& g = regression::state();
        g.tabdims = {static_cast<int16_t>(df + 1), 1};
        g.studtab.dim(df + 1, 2);
        g.chi2tab.dim(df + 1, 3);
        g.fishtab.dim(1, df + 1);
        g.studtab.at(df, 2) = t;
        g.chi2tab.at(df, 2) = lo, g.chi2tab.at(df, 3) = hi;
        g.fishtab.at(1, df) = f;
    }
};

// The number after the last blank of a text piece.
inline double lastnumber(const QString& piece) {
    return piece.trimmed().section(' ', -1).toDouble();
}

} // namespace destest
