#include "zelmcurvano/bellows/headers.h"

#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// The header block the lines generators write: 11 comments, six keys, "**".
QStringList linesblock(const QString& diag, const QString& model,
                       const QString& nblines = QStringLiteral("26")) {
    QStringList l{QStringLiteral("**")};
    for (int k = 0; k < 9; ++k) l << QStringLiteral("* comment %1").arg(k);
    l << QStringLiteral("**") << QStringLiteral("Unit=mm") << QStringLiteral("Nblines=") + nblines
      << QStringLiteral("Diagonal=") + diag << QStringLiteral("Model=") + model
      << QStringLiteral("Type=lines") << QStringLiteral("Camera=Linhof 4x5") << QStringLiteral("**");
    return l;
}

QStringList pctblock(const QString& interrib, const QString& model, const QString& shape) {
    QStringList l{QStringLiteral("**")};
    for (int k = 0; k < 6; ++k) l << QStringLiteral("* pct %1").arg(k);
    l << QStringLiteral("**") << QStringLiteral("Inter-rib=") + interrib << QStringLiteral("Model=") + model
      << QStringLiteral("Type=pct") << QStringLiteral("Shape=") + shape << QStringLiteral("**");
    return l;
}

struct Headers : testsupport::StateTest {
    void SetUp() override {
        testsupport::freshstate();
        path = core::state().tempdir + QStringLiteral("/header.txt");
    }
    void TearDown() override { rt::fileCloseAll(); }
    void open(const QStringList& lines) {
        rt::fileCloseAll();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines) f.write((l + QStringLiteral("\r\n")).toUtf8());
        f.close();
        rt::fileOpen(3, path, rt::OpenMode::Input);
    }
    int16_t lines(const QStringList& block) {
        open(block);
        mask = 0;
        return bellows::linesheader(3, mask);
    }
    QString path;
    int16_t mask = 0;
};

const QString question = QStringLiteral(" : default values can be tried");

TEST_F(Headers, GeneratorBlocksAreAccepted) {
    auto& s = bellows::state();
    EXPECT_EQ(lines(linesblock(QStringLiteral("12 ; shaped"), QStringLiteral("compact"))
                    << QStringLiteral("1:1&2:2")),
              26);
    EXPECT_EQ(mask, 255);
    EXPECT_EQ(s.unitword, QStringLiteral("mm"));
    EXPECT_FLOAT_EQ(s.diagvalue, 12);
    EXPECT_EQ(s.linesshape, QStringLiteral("shaped"));
    EXPECT_EQ(s.cameraname, QStringLiteral("linhof 4x5"));
    EXPECT_EQ(s.linestype, QStringLiteral("lines"));
    // the reader stops behind the header
    EXPECT_FALSE(rt::fileEOF(3));
    {
        Boxes info(rt::messageSeam(), {{core::msg(1474).left(30), rt::btnOK}});
        EXPECT_EQ(lines(linesblock(QStringLiteral("12.5"), QStringLiteral("overlap"), QStringLiteral("44"))),
                  44);
        EXPECT_EQ(info.requests().front().title, core::msg(37));
    }
    EXPECT_EQ(mask, 247);
    EXPECT_FLOAT_EQ(s.diagvalue, 12.5);
    EXPECT_EQ(s.linesshape, QStringLiteral("cut-off"));

    open(pctblock(QStringLiteral("1.5"), QStringLiteral("Develop"), QStringLiteral("cut-off")));
    EXPECT_EQ(bellows::pctheader(3), 55);
    EXPECT_FLOAT_EQ(s.interrib, 1.5f);
    EXPECT_EQ(s.pctmodel, QStringLiteral("develop"));
    EXPECT_EQ(s.pcttype, QStringLiteral("pct"));
}

TEST_F(Headers, LayoutRules) {
    // blank lines anywhere, a twelfth comment skipped, capitals folded
    QStringList l = linesblock(QStringLiteral("2 ; cut-off"), QStringLiteral("DEVELOP"));
    l.insert(3, QString());
    l.insert(11, QStringLiteral("* a twelfth comment"));
    l.insert(14, QString());
    l[13] = QStringLiteral("UNIT=CM");
    EXPECT_EQ(lines(l), 26);
    EXPECT_EQ(mask, 255);
    EXPECT_EQ(bellows::state().unitword, QStringLiteral("cm"));
    EXPECT_EQ(bellows::state().linesmodel, QStringLiteral("develop"));

    // a file that ends inside its header: refused, nothing asked
    open(linesblock(QStringLiteral("2 ; cut-off"), QStringLiteral("develop")).mid(0, 14));
    mask = 0;
    EXPECT_EQ(bellows::linesheader(3, mask), -1);
    EXPECT_EQ(mask, -1);
    EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
}

TEST_F(Headers, DiagonalLimitFollowsTheUnit) {
    QStringList l = linesblock(QStringLiteral("2.5 ; cut-off"), QStringLiteral("develop"));
    l[11] = QStringLiteral("Unit=cm");
    {
        Boxes q(rt::messageSeam(), {{question, rt::btnYes}});
        EXPECT_EQ(lines(l), 26);
    }
    // the default that Yes took counts: the header is whole
    EXPECT_EQ(mask, 255);
    EXPECT_FLOAT_EQ(bellows::state().diagvalue, 10);
    EXPECT_EQ(lines(linesblock(QStringLiteral("20 ; cut-off"), QStringLiteral("develop"))), 26);
    EXPECT_FLOAT_EQ(bellows::state().diagvalue, 20);
}

// Each refusal of the failure table with its message and its effects.
TEST_F(Headers, FailureTable) {
    struct Case {
        const char* what;
        int line;
        const char* text;
        const char* match; // "" for no message
        rt::Button answer;
        int16_t result, mask;
        bool aborts;
    };
    const Case cases[] = {
        {"unit with a blank, Yes", 11, "unit= mm", " : default values", rt::btnYes, 26, 255, false},
        {"unit with a blank, No", 11, "unit= mm", " : default values", rt::btnNo, -1, -1, true},
        {"bad model, Yes", 14, "model=bent", " : default values", rt::btnYes, 26, 255, false},
        {"bad shape, Yes", 13, "diagonal=3 ; round", " : default values", rt::btnYes, 26, 255, false},
        {"bad shape, No", 13, "diagonal=3 ; round", " : default values", rt::btnNo, -1, -1, true},
        {"one line", 12, "nblines=1", "Error in lines file header", rt::btnOK, -1, -1, true},
        {"101 lines", 12, "nblines=101", "Error in lines file header", rt::btnOK, -1, -1, true},
        {"a fraction", 12, "nblines=2.5", "Error in lines file header", rt::btnOK, -1, -1, true},
        {"no closing stars", 17, "camera=again", "Error in lines file header", rt::btnOK, 26, -1, true},
        {"stars, type missing", 15, "* no type", "", rt::btnOK, -1, -1, false},
        {"no shape, develop", 13, "diagonal=3", "The form option", rt::btnOK, 26, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::state().abortflag = QStringLiteral("N");
        const int32_t before = core::state().cmdcount;
        QStringList l = linesblock(QStringLiteral("3 ; cut-off"), QStringLiteral("develop"));
        l[c.line] = QString::fromLatin1(c.text);
        int16_t r = 0;
        if (*c.match) {
            Boxes b(rt::messageSeam(), {{QString::fromLatin1(c.match), c.answer}});
            r = lines(l);
            if (c.answer != rt::btnOK) { EXPECT_EQ(b.requests().front().title, core::msg(98)); }
        } else {
            Boxes none(rt::messageSeam());
            r = lines(l);
        }
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(core::state().abortflag == QStringLiteral("O"), c.aborts);
        EXPECT_EQ(core::state().cmdcount, before + (c.aborts ? 1 : 0));
    }
}

TEST_F(Headers, PctRefusalsAndDefaults) {
    auto& s = bellows::state();
    {
        Boxes q(rt::messageSeam(), {{QStringLiteral("Error in pct file header : default"), rt::btnYes}});
        open(pctblock(QStringLiteral("12"), QStringLiteral("develop"), QStringLiteral("shaped")));
        EXPECT_EQ(bellows::pctheader(3), 55);
    }
    EXPECT_FLOAT_EQ(s.interrib, 1.5f);
    EXPECT_EQ(s.interribtext, QStringLiteral("1.5"));
    s.linesmodel = QStringLiteral("develop");
    {
        Boxes q(rt::messageSeam(), {{question, rt::btnYes}, {question, rt::btnYes}});
        open(pctblock(QStringLiteral("2"), QStringLiteral("overlap"), QStringLiteral("pointed")));
        EXPECT_EQ(bellows::pctheader(3), 55);
    }
    EXPECT_EQ(s.pctmodel, QStringLiteral("develop"));
    EXPECT_EQ(s.pctshape, QStringLiteral("cut-off"));
    {
        Boxes q(rt::messageSeam(), {{question, rt::btnNo}});
        open(pctblock(QStringLiteral("x"), QStringLiteral("develop"), QStringLiteral("shaped")));
        EXPECT_EQ(bellows::pctheader(3), -1);
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    }
    core::state().abortflag = QStringLiteral("N");
    {
        QStringList l = pctblock(QStringLiteral("2"), QStringLiteral("develop"), QStringLiteral("shaped"));
        l[12] = QStringLiteral("type=pct");
        Boxes e(rt::messageSeam(), {{QStringLiteral("Error in pct file header"), rt::btnOK}});
        open(l);
        EXPECT_EQ(bellows::pctheader(3), -1);
        EXPECT_EQ(core::state().abortflag, QStringLiteral("O"));
    }
    core::state().abortflag = QStringLiteral("N");
    {
        QStringList l = pctblock(QStringLiteral("2"), QStringLiteral("develop"), QStringLiteral("shaped"));
        l[10] = QStringLiteral("* no type");
        Boxes none(rt::messageSeam());
        open(l);
        EXPECT_EQ(bellows::pctheader(3), -1);
        EXPECT_NE(core::state().abortflag, QStringLiteral("O"));
    }
}

} // namespace
