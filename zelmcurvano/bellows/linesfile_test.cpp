/*
 * Builds complete lines files from the text functions, checks chosen lines by their position and
 * reads a written file back through the header and record readers. The fixture supplies fixed
 * header figures and a path in the temporary directory, and whole puts the header and the two
 * blocks together in file order. Decimal marks depend on a global setting, which the tests switch
 * through a scope guard. The last test makes the final steps of closing a file fail and checks
 * which files remain.
 */
#include "zelmcurvano/bellows/linesfile.h"

#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/headers.h"
#include "zelmcurvano/bellows/patternrun.h"
#include "zelmcurvano/bellows/readers.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// Sets the decimal separator for one scope. The destructor puts it back even when a failed
// assertion leaves the test early.
struct Sep {
    explicit Sep(QChar c) { rt::setDecimalSepForTests(c); }
    ~Sep() { rt::setDecimalSepForTests(QChar(u'\0')); }
};

struct LinesFile : testsupport::StateTest {
    void SetUp() override {
        testsupport::freshstate();
        path = core::state().tempdir + QStringLiteral("/pattern.txt");
        f.wff = 80.5f;
        f.wrf = 120;
        f.hrf = 100;
        f.diagonal = 1.5f;
        f.cenlentop = 100;
        f.cenlensid = 110.25;
        f.cornlentopfrm = 102.993;
        f.cornlensidfrm = 112;
        // The outer blanks are deliberate test data: the header must keep them and the proposed
        // file name must drop them.
        f.cameraname = QStringLiteral(" Linhof ");
        f.shapeword = QStringLiteral("shaped");
        f.datetext = QStringLiteral("15/12/2026");
        f.timetext = QStringLiteral("23:40:00");
    }
    // Closes files that a test left open, for instance after a failed assertion.
    void TearDown() override { rt::fileCloseAll(); }
    // A whole file of the model: fold k runs from (k, 0) to (k + 10, 5k).
    QStringList whole(const QString& model) {
        QStringList out = bellows::linesheaderlines(model, f);
        const QStringList names = bellows::linesentrynames(model);
        // Only the first names of a block are folds, 8 in the overlap model and 5 in the others;
        // the rest are frame edges and get no tag.
        const int folds = model == QLatin1String("overlap") ? 8 : 5;
        for (int block = 1; block <= 2; ++block) {
            out << bellows::linesblockhead(block);
            for (int k = 1; k <= names.size(); ++k) {
                bellows::LineRec l;
                // Entry k runs from (1.25k, -k) to (k + 10.123456, 5k). The six decimals of x2
                // make the rounding to four visible: k = 1 gives 11.1235.
                l.x1 = k * 1.25;
                l.y1 = -k;
                l.x2 = k + 10.123456;
                l.y2 = 5 * k;
                out << bellows::linesentryheader(names[k - 1], block)
                    << bellows::pointpairline(l, block == 1 && k <= folds ? bellows::foldtag(model, k, folds)
                                                                          : QString());
            }
        }
        return out;
    }
    // Each filePrint ends its text with a carriage return and line feed, so the file has as many
    // line ends as the list has entries.
    void write(const QStringList& lines) {
        rt::fileOpen(4, path, rt::OpenMode::Output);
        for (const QString& l : lines) rt::filePrint(4, l);
        rt::fileClose(4);
    }
    QString path;
    bellows::HeaderFigures f;
};

TEST_F(LinesFile, CompactHeaderAndEntries) {
    Sep guard(QLatin1Char('.'));
    const QStringList l = whole(QStringLiteral("compact"));
    // 18 header lines plus two blocks, each of 4 opening lines and 13 entries of two lines: 18 + 2
    // * 30 = 78.
    ASSERT_EQ(l.size(), 78);
    EXPECT_EQ(l[17], QString());
    EXPECT_EQ(l[2], QStringLiteral("* created on : 15/12/2026 ; 23:40:00"));
    EXPECT_EQ(l[5], QStringLiteral("*  Linhof  : forme compacte"));
    EXPECT_EQ(l[7], QStringLiteral("* width at front frame = 80.5 ; width/height at rear frame = 120/100"));
    EXPECT_EQ(l[8], QStringLiteral("* median length top/side = 100/110.25"));
    EXPECT_EQ(l[9], QStringLiteral("* corner length top/side (frame to frame) = 102.993/112"));
    EXPECT_EQ(l[13], QStringLiteral("Diagonal=1.5 ; shaped"));
    EXPECT_EQ(l[16], QStringLiteral("Camera= Linhof "));
    EXPECT_EQ(l[18], QStringLiteral("**"));
    EXPECT_EQ(l[20], QStringLiteral("$$color1"));
    // Block 1 starts at index 18, so its colour is at 20, its first entry name at 22 and its first
    // point pair at 23. Block 2 is 30 further on, with its colour at 50.
    EXPECT_EQ(l[22], QStringLiteral("*line 1-spt"));
    EXPECT_EQ(l[23], QStringLiteral("1.2500:-1.0000&11.1235:5.0000 <bordsup>"));
    EXPECT_EQ(l[25], QStringLiteral("2.5000:-2.0000&12.1235:10.0000 <bord>"));
    // Entry 5 is at 23 + 2 * 4 = 31. As the last fold it takes "<bordinf>", and the entry after it
    // is a frame edge without a tag.
    EXPECT_EQ(l[31], QStringLiteral("6.2500:-5.0000&15.1235:25.0000 <bordinf>"));
    EXPECT_EQ(l[32], QStringLiteral("*line 1-2o-spt"));
    EXPECT_EQ(l[33], QStringLiteral("7.5000:-6.0000&16.1235:30.0000"));
    EXPECT_EQ(l[50], QStringLiteral("$$color2"));
    EXPECT_EQ(l[76], QStringLiteral("*line 4-5c-frm"));
    // The same coordinates as entry 1 of block 1, but block 2 carries no tags.
    EXPECT_EQ(l[53], QStringLiteral("1.2500:-1.0000&11.1235:5.0000"));
    EXPECT_EQ(bellows::linesdefname(QStringLiteral("compact"), f.cameraname),
              QStringLiteral("Linhofcompact-form-coord-shifting.txt"));
}

TEST_F(LinesFile, OverlapAndDevelopedDiffer) {
    Sep guard(QLatin1Char('.'));
    const QStringList o = whole(QStringLiteral("overlap"));
    // 22 entries of two lines make the 44 in each block. The header's Nblines is also 44, but
    // there it counts the 22 point pairs of both blocks together.
    ASSERT_EQ(o.size(), 18 + 2 * (4 + 44));
    EXPECT_EQ(o[12], QStringLiteral("Nblines=44"));
    EXPECT_EQ(o[13], QStringLiteral("Diagonal=1.5"));
    // The first overlap fold is a plain "<bord>". Fold 8, at 23 + 2 * 7 = 37, closes the folds.
    EXPECT_TRUE(o[23].endsWith(QLatin1String(" <bord>")));
    EXPECT_TRUE(o[37].endsWith(QLatin1String(" <bordinf>")));
    EXPECT_EQ(o[38], QStringLiteral("*line 1-2o-spt"));
    EXPECT_EQ(o[64], QStringLiteral("*line 6-8c-spt"));
    const QStringList d = whole(QStringLiteral("develop"));
    EXPECT_EQ(d.size(), 78);
    EXPECT_EQ(d[5], QStringLiteral("*  Linhof  : forme développée"));
    EXPECT_EQ(d[14], QStringLiteral("Model=develop"));
    EXPECT_EQ(bellows::linesdefname(QStringLiteral("overlap"), f.cameraname),
              QStringLiteral("Linhofdevov-form-coord-shifting.txt"));
    EXPECT_EQ(bellows::linesdefname(QStringLiteral("develop"), f.cameraname),
              QStringLiteral("Linhofdev-form-coord-shifting.txt"));
}

// What the writer writes, the lines-file readers read back, in both locales.
TEST_F(LinesFile, RoundTripThroughTheReaders) {
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        Sep guard(sep);
        // The second pass must not find the lines and header values read by the first.
        testsupport::freshstate();
        write(whole(QStringLiteral("compact")));
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // The accented letter is the single byte E9, so the file is written in a one-byte
        // character set and not in UTF-8.
        EXPECT_TRUE(bytes.contains("(s\xe9parateur de points = & )\r\n"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), 78);
        if (sep == QLatin1Char(',')) {
            // The numbers follow the decimal separator in force; colon and "&" stay the dividers,
            // so a comma causes no ambiguity.
            EXPECT_TRUE(bytes.contains("1,2500:-1,0000&11,1235:5,0000 <bordsup>"));
        }

        rt::fileOpen(3, path, rt::OpenMode::Input);
        int16_t mask = 0;
        Boxes any(rt::messageSeam(), {});
        // Must come before linesfileread, which goes on reading the same open file after the
        // header. 26 is 13 entries in two blocks.
        EXPECT_EQ(bellows::linesheader(3, mask), 26);
        EXPECT_EQ(mask, 255);
        auto& s = bellows::state();
        EXPECT_EQ(s.linesmodel, QStringLiteral("compact"));
        EXPECT_EQ(s.linesshape, QStringLiteral("shaped"));
        EXPECT_FLOAT_EQ(s.diagvalue, 1.5f);
        int16_t status = 0;
        bellows::linesfileread(3, 26, status);
        EXPECT_EQ(status, 0);
        ASSERT_GE(s.linetab.size(), 27u);
        EXPECT_DOUBLE_EQ(s.linetab[1].x1, 1.25);
        EXPECT_NEAR(s.linetab[1].x2, 11.1235, 1e-5); // read as a Single
        EXPECT_EQ(s.linetab[1].mainflag, 2);
        EXPECT_EQ(s.linetab[3].mainflag, 1);
        EXPECT_EQ(s.linetab[5].mainflag, 3);
        EXPECT_EQ(s.linetab[6].mainflag, 0);
        EXPECT_EQ(s.linetab[14].colour, QStringLiteral("color2"));
        EXPECT_DOUBLE_EQ(s.linetab[26].y2, 65);
        rt::fileClose(3);
    }
}

} // namespace

// The lines file is written under a work name; when its sync, close or
// rename fails it is not put in place: the old file stays, the work file
// goes and the user is told.
TEST_F(LinesFile, AFileThatCannotBePutInPlaceLeavesTheOldOne) {
    for (const char* step : {"sync", "close", "rename"}) {
        SCOPED_TRACE(step);
        write({QStringLiteral("old")});
        auto& s = bellows::state();
        // closelinesfile works from these fields: the final path, the work path and the number of
        // the open file.
        s.linesfilepath = path;
        s.linesworkpath = path + QStringLiteral(".part");
        s.linesfileno = 5;
        rt::fileOpen(5, s.linesworkpath, rt::OpenMode::Output);
        core::state().fileslots[5] = 1;
        rt::filePrint(5, QStringLiteral("new"));
        // Fails only the step under test with an I/O error; 0 lets the other steps go on.
        rt::putFaultHook() = [step](const char* at) { return QByteArray(at) == step ? EIO : 0; };
        Boxes boxes(rt::messageSeam(), {{core::msg(1303), rt::btnOK}});
        EXPECT_FALSE(bellows::closelinesfile());
        // The hook is global, so it is removed before the next round writes its old file.
        rt::putFaultHook() = nullptr;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old\r\n");
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
        EXPECT_TRUE(s.linesworkpath.isEmpty());
    }
}
