// The command from its sources to its end, through the scripted windows.
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/deseason/desfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace destest;
using deseason::state;
using Files = rt::Script<rt::FileRequest, rt::FileReply>;

namespace {

testsupport::XyCurve curve(const char* name, int n, double first) {
    testsupport::XyCurve c;
    c.name = name;
    for (int k = 1; k <= n; ++k) c.x.push_back(k), c.y.push_back(first + k + (k % 4) * 3);
    return c;
}

class Command : public DesTest {
  protected:
    QTemporaryDir dir;
    Command() {
        // Tables an earlier run loaded: the reader only asks to keep them.
        tables(98, 1.985f, 73.36f, 126.4f, 3.938f);
        core::state().cmdcount = 0;
    }
    ~Command() override { rt::fileCloseAll(); }
    void gridset(const std::vector<testsupport::XyCurve>& curves) {
        testsupport::XyLayout l;
        l.curves = curves;
        const QString path =
            testsupport::writefile(dir.path(), QStringLiteral("set.xy"), testsupport::buildxy(l));
        auto& c = core::state();
        c.curfile = path;
        c.curfolder = dir.filePath(QStringLiteral("set"));
        c.callctx = QStringLiteral("grille");
    }
    std::vector<double> read() const {
        const auto& s = state();
        return std::vector<double>(s.valeurs.begin() + 1, s.valeurs.end());
    }
};

std::vector<double> typedvalues() {
    std::vector<double> v;
    for (int k = 1; k <= 24; ++k) v.push_back(100 + 2 * k + 10 * ((k - 1) % 12 == 6) + 0.1 * k);
    return v;
}

TEST_F(Command, TypedValuesSavedAsTmsAndStandardSetThenRunToTheEnd) {
    core::state().callctx.clear();
    const QString tms = dir.filePath(QStringLiteral("abc.tms"));
    const std::vector<double> v = typedvalues();
    Files f(rt::fileSeam(), {{QString(), rt::FileReply::choose(tms)}});
    Msgs m(rt::messageSeam(), {{QStringLiteral("tendancy of periodical data"), 1},
                               {QStringLiteral("use an existing file"), rt::btnNo},
                               {QStringLiteral("save the data"), rt::btnYes},
                               {QStringLiteral("standard format"), rt::btnYes},
                               {QStringLiteral("covering : 2 years"), rt::btnYes},
                               {QStringLiteral("saved in a specific file"), 1},
                               {QStringLiteral("two calculation methods"), 1},
                               {QStringLiteral("printing functionnality"), 1},
                               {QStringLiteral("confirmation"), rt::btnYes},
                               {QStringLiteral("hypothesis outside the sample"), rt::btnNo}});
    std::vector<Prompts::Step> steps = {{QStringLiteral("enter periodicity"), typed("m")},
                                        {QStringLiteral("number of data available"), typed("24")}};
    for (int k = 1; k <= 24; ++k)
        steps.push_back({QStringLiteral("enter the value number  %1sur/on24").arg(k),
                         rt::PromptReply::answer(QString::number(v[size_t(k - 1)], 'g', 9))});
    steps.push_back({QStringLiteral("type of method"), typed("+")});
    steps.push_back({QStringLiteral("level of confidence"), typed("5%")});
    Prompts p(rt::promptSeam());
    for (const auto& s : steps) p.expect(s.match, s.reply);
    deseason::deseason();

    EXPECT_EQ(viewershown, 1);
    ASSERT_EQ(pages.size(), 4u); // model choice, series, trend, tests
    EXPECT_TRUE(pages[2].contains(QStringLiteral("abc          function y=ax +b, correlation coefficient")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("at the error level of : 5 % in the function y=ax+b")));

    // The files, byte for byte.
    const QByteArray t = rt::readFile(tms);
    ASSERT_EQ(t.size(), 205);
    EXPECT_EQ(t.left(13), QByteArray("00000M\x18\x00"
                                     "deas ",
                                     13));
    for (int k = 1; k <= 24; ++k) {
        float x;
        memcpy(&x, t.constData() + 13 + 8 * (k - 1), 4);
        EXPECT_EQ(x, static_cast<float>(v[size_t(k - 1)]));
        EXPECT_EQ(t.mid(17 + 8 * (k - 1), 4), QByteArray(4, '\0'));
    }
    const QByteArray xy = rt::readFile(dir.filePath(QStringLiteral("abc.xy")));
    ASSERT_EQ(xy.size(), 2943);
    EXPECT_EQ(xy.mid(101, 2), "A1");
    EXPECT_EQ(xy.mid(165, 2), "B2");
    EXPECT_EQ(xy.mid(167 + 30 * 24, 4), "C3D4");
    EXPECT_EQ(xy.right(2), "E5");

    // Both open again through the file layer without a question, with the same series.
    auto& c = core::state();
    Msgs none(rt::messageSeam());
    for (const QString& path : {tms, dir.filePath(QStringLiteral("abc.xy"))}) {
        SCOPED_TRACE(path.toStdString());
        c.curfile = c.curfolder = c.chosenpath = path;
        c.titlefile = QFileInfo(path).fileName();
        core::openregroup();
        rt::fileCloseAll();
        EXPECT_EQ(c.openresult, QStringLiteral("o"));
        std::vector<float> got;
        if (path.endsWith(QLatin1String(".tms"))) {
            EXPECT_EQ(c.setkind, QStringLiteral("deseas"));
            EXPECT_EQ(rt::readFile(c.curfolder), t.left(12));
            const QByteArray w = rt::readFile(c.curfile2);
            for (int k = 0; k < 24; ++k) got.push_back(rt::getF32(w, 8 * k));
        } else {
            EXPECT_TRUE(c.setkind.isEmpty());
            for (int k = 0; k < 24; ++k) got.push_back(static_cast<float>(rt::getF64(xy, 167 + 30 * k + 8)));
        }
        for (int k = 0; k < 24; ++k) EXPECT_EQ(got[size_t(k)], static_cast<float>(v[size_t(k)])) << k;
    }
}

} // namespace
