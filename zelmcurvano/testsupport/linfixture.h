#pragma once
// The linear relation's tests: the regression tests' graph window and
// scripted showing, fresh module states, and scripted typed tables.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/linrel/command.h"
#include "zelmcurvano/linrel/state.h"
#include "zelmcurvano/testsupport/regfixture.h"
#include "zelmcurvano/testsupport/screentext.h"

#include <cmath>
#include <map>

namespace lintest {

using namespace regtest;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

class LinTest : public RegTest {
  protected:
    QTemporaryDir dir;
    // Each shown page as its rows (tab pieces joined back with tabs).
    std::vector<QStringList> shown;
    LinTest() {
        regression::showgraphhook() = [this] {
            const QStringList all = testsupport::rowtexts(screen, true);
            const int from = int(all.lastIndexOf(QStringLiteral("clear"))) + 1;
            shown.push_back(all.mid(from));
            const QString act = onpage.empty() ? QStringLiteral("ok") : onpage.front();
            if (!onpage.empty()) onpage.pop_front();
            if (act == QLatin1String("close")) core::state().abortflag = QStringLiteral("O");
        };
        rt::setDecimalSepForTests('.');
        core::state().cmdcount = 0;
    }
    ~LinTest() override {
        rt::fileCloseAll();
        rt::setDecimalSepForTests('\0');
    }
    // The prompts of a typed table: counts, x values, y values, then the
    // quantities x value major.
    static void typedtable(Prompts& p, const std::vector<double>& x, const std::vector<double>& y,
                           const std::vector<std::vector<double>>& q) {
        auto num = [](double v) { return rt::PromptReply::answer(QString::number(v, 'g', 9)); };
        p.expect(QStringLiteral("Number of values x"), num(double(x.size())));
        p.expect(QStringLiteral("Number of values y"), num(double(y.size())));
        for (size_t i = 0; i < x.size(); ++i)
            p.expect(QStringLiteral("value x  index  %1").arg(i + 1), num(x[i]));
        for (size_t j = 0; j < y.size(); ++j)
            p.expect(QStringLiteral("value y  index  %1").arg(j + 1), num(y[j]));
        for (size_t i = 0; i < x.size(); ++i)
            for (size_t j = 0; j < y.size(); ++j)
                p.expect(QStringLiteral("criterium x= %1  criterium y= %2").arg(i + 1).arg(j + 1),
                         num(q[i][j]));
    }
    // The table of the last run as the module holds it.
    static void settable(const std::vector<float>& x, const std::vector<float>& y,
                         const std::vector<std::vector<float>>& q) {
        auto& s = linrel::state();
        s.nbx = int32_t(x.size()), s.nby = int32_t(y.size()), s.nbtab = 1;
        s.linsrc = QStringLiteral("o");
        s.critx.assign(x.size() + 1, 0), s.crity.assign(y.size() + 1, 0);
        for (size_t i = 0; i < x.size(); ++i) s.critx[i + 1] = x[i];
        for (size_t j = 0; j < y.size(); ++j) s.crity[j + 1] = y[j];
        s.quant.dim(1, s.nby, s.nbx);
        for (size_t i = 0; i < x.size(); ++i)
            for (size_t j = 0; j < y.size(); ++j) s.quant.at(1, int(j + 1), int(i + 1)) = q[i][j];
    }
    // The number after the last tab of the page line that starts with start.
    static double printed(const QStringList& page, const QString& start, int field = -1) {
        for (const QString& l : page)
            if (l.startsWith(start)) return l.section(QLatin1Char('\t'), field).trimmed().toDouble();
        return NAN;
    }
};

// Half a unit of the last digit of a printed number.
inline double halfunit(const QString& text) {
    const int dot = text.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(text.size()) - dot - 1;
    return 0.5 * std::pow(10.0, -decimals) + 1e-12;
}

} // namespace lintest
