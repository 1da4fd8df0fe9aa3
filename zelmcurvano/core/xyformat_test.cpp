/*
 * Compares the record codec and the length and position formulas with byte images built by the
 * test support. A layout becomes a whole file or a single record, and decoding then encoding a
 * record has to give back the same bytes. The later cases check smaller rules on plain values:
 * option flags, point positions, recognised tunings and the lock count.
 */
#include "zelmcurvano/core/xyformat.h"

#include "runtime/errors.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <gtest/gtest.h>

using namespace core;
using namespace testsupport;

TEST(XyFormat, OneCurveOfThreePointsIsLaidOutByTheTable) {
    const QByteArray b = buildxy(makelayout(1, 3));
    // 101 bytes of parameters, 62 for the curve, 3 x 30 for the points, 25 x 82 for the comments
    // and five markers of 2 make 2313.
    EXPECT_EQ(b.size(), 2313);
    EXPECT_EQ(b.size(), xyfilelength(1, 3, 0, 82, 0));
    EXPECT_EQ(b.right(2), "E5");
    EXPECT_EQ(b.mid(101, 2), "A1");
    EXPECT_EQ(b.mid(103 + 62, 2), "B2");
    EXPECT_EQ(b.mid(105 + 62 + 90, 4), "C3D4"); // no weights: the markers touch
}

TEST(XyFormat, LengthFormulaCoversEverySection) {
    XyLayout s = makelayout(3, 4, true, true, 2);
    // Three curves of four points, with a weight for each point: 111 + 186 + 360 + 168 + 25 x 212
    // + 2 x 46 = 6217.
    EXPECT_EQ(buildxy(s).size(), xyfilelength(3, 12, 12, 212, 2));
}

TEST(XyFormat, RecordsEncodeToTheBytesOfTheFieldTables) {
    const XyLayout s = makelayout(2, 2, true, false, 1);
    const QByteArray param = paramrecord(s);
    EXPECT_EQ(ParamRec::decode(param).encode(), param);
    const ParamRec p = ParamRec::decode(param);
    EXPECT_EQ(p.nbcurves, 2);
    EXPECT_EQ(p.title.left(12), QStringLiteral("Séries été €"));
    // The decoded title keeps its padding and fills the 50-byte field, so an accented letter or
    // the euro sign takes one byte.
    EXPECT_EQ(p.title.size(), 50);

    ParamRec fresh = p;
    fresh.title = QStringLiteral("Séries été €"); // shorter than its field: padded with blanks
    EXPECT_EQ(fresh.encode(), param);

    const QByteArray curve = curverecord(s.curves[1]);
    const CurveRec c = CurveRec::decode(curve);
    EXPECT_EQ(c.npoints, 2);
    EXPECT_EQ(c.nweights, 2);
    EXPECT_EQ(c.colour, 2);
    EXPECT_EQ(c.encode(), curve);

    const QByteArray tuning = tuningrecord(s.tunings[0]);
    TuningRec t = TuningRec::decode(tuning);
    EXPECT_EQ(t.orient, QStringLiteral("po"));
    EXPECT_FLOAT_EQ(t.values[8], 8.0f);
    EXPECT_EQ(t.encode(), tuning);

    for (bool ext : {false, true}) {
        const QByteArray rec = commentrecord("une ligne", "étiquette", ext);
        EXPECT_EQ(rec.size(), ext ? 212 : 82);
        EXPECT_EQ(ext ? CommentRecX::decode(rec).encode() : CommentRec::decode(rec).encode(), rec);
    }
    // Point number 70000 does not fit in 16 bits, so a two-byte field would lose it on the way
    // back.
    const QByteArray point = pointrecord(1.5, -2.25, 3, 70000);
    EXPECT_EQ(PointRec::decode(point).encode(), point);
    const QByteArray weight = weightrecord(4, 2, 1.5f, 0.75f);
    EXPECT_EQ(WeightRec::decode(weight).encode(), weight);
}

TEST(XyFormat, OptionFlagsSelectTheCommentLength) {
    // The bit is tested on the character's code: "3" is 51, odd, while "2" is 50 and a blank is
    // 32. "X" is 88, even as well, and passes only by its own rule.
    struct Case {
        const char* flags;
        bool extended;
    } cases[] = {{"1", true},  {"X", true},  {"3", true}, {"0", false},
                 {" ", false}, {"2", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(extendedcomments(QString::fromLatin1(c.flags)), c.extended) << c.flags;
}

TEST(XyFormat, PointPositionsAndTheirOverflow) {
    int16_t n = 3;
    int32_t k = 1;
    EXPECT_EQ(pointpos(n, k), 292);
    // 62 x 528 = 32736 still fits in 16 bits; 62 x 529 = 32798 exceeds 32767.
    n = 528;
    EXPECT_EQ(pointpos(n, k), 62 * 528 + 106);
    n = 529;
    try {
        pointpos(n, k);
        FAIL() << "no overflow";
    } catch (const rt::Error& e) { EXPECT_EQ(e.number(), 6); }
}

TEST(XyFormat, TuningsAreRecognisedByWidthAndFontSize) {
    struct Case {
        int16_t width, font;
        bool ok;
    } cases[] = {{640, 8, true},   {1280, 12, true},  {1300, 10, true}, {1000, 10, false},
                 {1024, 7, false}, {1024, 13, false}, {1299, 10, false}};
    for (const auto& c : cases) {
        TuningRec t;
        t.scrwidth = c.width;
        t.fontsize = c.font;
        EXPECT_EQ(tuningrecognised(t), c.ok) << c.width << " " << c.font;
    }
}

TEST(XyFormat, LockRecord) {
    const QByteArray b = encodelock(3);
    // The length is given because the count's high byte is a zero, which would otherwise end the
    // string.
    EXPECT_EQ(b, QByteArray("*****\x03\x00", 7));
    EXPECT_EQ(decodelock(b), 3);
    EXPECT_EQ(decodelock("*****"), 0);
}
