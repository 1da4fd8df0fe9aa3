/*
 * Checks the loading of a fractal image from the work folder, once with an image made by the
 * companion library and otherwise with small texts written by hand. Each test prepares the image
 * number, the files and the expected message boxes, then calls loadmemgraph and reads the bounds,
 * palette and abort flag from the global states. The fixture notes the files it makes so that they
 * are removed at the end, and puts the decimal separator back.
 */
#include "zelmcurvano/acquisition/memgraph.h"

#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace acquisition {
namespace {

using Boxes = rt::Script<rt::MessageRequest, int16_t>;

// Files to be removed go through the list "made". The destructor also takes back the test
// separator, which would otherwise reach later tests.
class MemGraph : public testsupport::StateTest {
  protected:
    QStringList made;
    MemGraph() { fresh(); }
    // A fresh start, for the fixture and each case of a table.
    static void fresh() {
        // The reset comes first because the settings below would be lost under it.
        model::reset();
        auto& c = core::state();
        c.tempdir = core::worktempdir();
        QDir().mkpath(c.tempdir);
        c.imgextset = "bmp";
        c.curgraph = 1;
        c.abortflag = "N";
        c.lang = "A";
    }
    ~MemGraph() override {
        for (const QString& f : made) QFile::remove(f);
        rt::setDecimalSepForTests(QChar());
    }
    QString base(int n) const { return core::state().tempdir + "/mdl" + QString::number(n); }
    // A real 8-bit Julia image of the companion library, saved as image n.
    void libraryimage(int n) {
        // Noted before the library runs, so the files are removed even when the assertion below
        // leaves the function.
        made << base(n) + ".bmp" << base(n) + ".txt";
        // Any box the library raises is answered 1 meanwhile. The previous handler is put back
        // before the assertion, since a failed one returns at once.
        auto old = rt::messageSeam().set([](const rt::MessageRequest&) -> int16_t { return 1; });
        const int16_t st =
            core::dorvik().memobmp(40, 30, 60, 65, n, 1, -1.5, 1.5, -1, 1, -0.8, 0.156, 0, 0, 0, 0, 0, 0);
        rt::messageSeam().set(std::move(old));
        ASSERT_EQ(st, 1) << "the library saved no image";
    }
    void text(int n, const QString& body) {
        made << base(n) + ".txt";
        QFile f(base(n) + ".txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body.toLatin1());
    }
};

TEST_F(MemGraph, ARealImageOfTheLibraryGivesItsBoundsAndPalette) {
    libraryimage(3);
    // The next image being number 4, the loading looks for image 3.
    state().mdlnext = 4;
    // An empty script: no message box is expected during this load.
    Boxes none(rt::messageSeam());
    EXPECT_EQ(loadmemgraph(), 0);
    const auto& c = core::state();
    EXPECT_EQ(c.xmin, -1.5);
    EXPECT_EQ(c.xmax, 1.5);
    EXPECT_EQ(c.ymin, -1);
    EXPECT_EQ(c.ymax, 1);
    EXPECT_NEAR(state().mdlrefx, -0.8, 1e-6);
    EXPECT_EQ(state().mdldepth, 60);
    EXPECT_EQ(state().palloaded, "o");
    EXPECT_GT(c.palcount, 0);
    // The palette against Qt's own reading of the file.
    const QImage img(base(3) + ".bmp");
    ASSERT_FALSE(img.colorTable().isEmpty());
    // The first two entries and the last are compared, which would show a shift, swapped colours
    // or a table cut short.
    for (int i : {0, 1, int(img.colorTable().size()) - 1}) {
        const QRgb q = img.colorTable()[i];
        EXPECT_EQ(QString("%1 %2 %3").arg(c.palred[i]).arg(c.palgreen[i]).arg(c.palblue[i]),
                  QString("%1 %2 %3").arg(qRed(q)).arg(qGreen(q)).arg(qBlue(q)))
            << i;
    }
    EXPECT_EQ(state().pgimage[1], base(3) + ".bmp");
    // The painting road reads the picture of the graph from core's record.
    EXPECT_EQ(c.usemodelpic, "O");
    EXPECT_EQ(c.pgpicfile[1], base(3) + ".bmp");
    EXPECT_EQ(state().memgraph, "O");
    EXPECT_EQ(c.abortflag, "N");
}

TEST_F(MemGraph, TextsOfSevenAndNineLinesWithEitherSeparator) {
    struct Case {
        QChar system;
        const char* sep; // the separator the text was written with
    } cases[] = {{',', "."}, {'.', ","}};
    // "%1 " with its space marks the place of the separator: "-2%1 5" becomes "-2.5" or "-2,5".
    const QString seven = "x min =-2%1 5\r\nx max =1%1 25\r\ny min =-1%1 5\r\ny max =1%1 5\r\nrx =0%1 3\r\n"
                          "ry =0\r\ndepth =80\r\n";
    for (const Case& k : cases) {
        // The system's separator is the opposite of the one in the text, so in both cases the
        // values have to be mended before they convert.
        rt::setDecimalSepForTests(k.system);
        for (bool nine : {false, true}) {
            fresh();
            // Standard colours keep the library from reading the picture, so the empty image file
            // made below is enough.
            state().stdcolours = "o";
            made << base(5) + ".bmp";
            QFile(base(5) + ".bmp").open(QIODevice::WriteOnly);
            QString body = seven;
            body.replace("%1 ", k.sep);
            if (nine) body += "colours =64\r\nseparation =2000\r\n";
            text(5, body);
            state().mdlnext = 6;
            // A value unlike the 64 of the text, to show that seven lines leave it alone and nine
            // replace it.
            state().mdlncolours = 7;
            EXPECT_EQ(loadmemgraph(), 0);
            const auto& c = core::state();
            EXPECT_EQ(c.xmin, -2.5) << k.sep;
            EXPECT_EQ(c.xmax, 1.25) << k.sep;
            EXPECT_DOUBLE_EQ(state().mdlrefx, 0.3);
            EXPECT_EQ(state().mdldepth, 80);
            EXPECT_EQ(state().mdlncolours, nine ? 64 : 7) << "lines 8 and 9 only in a text of 9";
            EXPECT_EQ(state().mdlcolsep, nine ? 2000 : 0);
            EXPECT_EQ(state().palloaded, "n") << "standard colours: no palette";
            EXPECT_EQ(core::state().abortflag, "N");
        }
    }
}

TEST_F(MemGraph, AMissingTextAsksAndAShortTextTakesNoBounds) {
    made << base(0) + ".bmp";
    QFile(base(0) + ".bmp").open(QIODevice::WriteOnly);
    // The picture stays while its text is gone, which must count as no image found.
    QFile::remove(base(0) + ".txt");
    {
        Boxes b(rt::messageSeam(), {{core::msg(1053).left(20), rt::btnYes}});
        EXPECT_EQ(loadmemgraph(), 66) << "no image yet: image 0 is tried";
    }
    {
        Boxes b(rt::messageSeam(), {{core::msg(1053).left(20), rt::btnNo}});
        EXPECT_EQ(loadmemgraph(), 0);
        EXPECT_EQ(core::state().abortflag, "O");
    }
    core::state().abortflag = "N";
    // Five lines are below the seven required. The two calls before found no image and so left
    // mdltxtpath empty, which makes this one look for the text again.
    text(0, "a =1\r\nb =2\r\nc =3\r\nd =4\r\ne =5\r\n");
    // A value the text could not give, so that any bound taken would show.
    core::state().xmin = 42;
    {
        Boxes b(rt::messageSeam(), {{core::msg(530), 1}});
        EXPECT_EQ(loadmemgraph(), 0);
    }
    EXPECT_EQ(core::state().abortflag, "O");
    EXPECT_EQ(core::state().xmin, 42) << "no bounds taken";
}

} // namespace
} // namespace acquisition
