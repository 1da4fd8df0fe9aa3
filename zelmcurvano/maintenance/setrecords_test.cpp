// Every command that removes, inserts, moves or copies point records, on a
// weighted three-curve set: the saved file read back field by field by a
// reader of its own, against the set worked out here from the command's
// rule, and the checker's weight test run on the result. A weight names its
// point by the point's record number in the whole set.
#include "zelmcurvano/maintenance/setrecords.h"

#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/maintenance/FUSIONZ.h"
#include "zelmcurvano/maintenance/RETREAT.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/deletion.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/maintfixture.h"

#include <QMap>
#include <QTimer>

#include <cstring>
#include <deque>
#include <functional>

using namespace maintest;

namespace {

// The set as its file lays it out, every field apart.
struct Param {
    // The members stand in file order, and their types fix the widths that read and write use: 5 +
    // 2 bytes, four flags, four 16-bit numbers, a float, two 16-bit numbers, 50 + 1 of text, a
    // double, a float, three flags, a 16-bit number and 1 + 1 + 2 + 2 of text, 101 bytes in all.
    // Changing a type here changes the layout.
    QByteArray status = "00000";
    int16_t ncurves = 0;
    QByteArray chx = "n", chy = "n", weighting = "O", dates = "n";
    int16_t dateopt = 1, sigy = 4, sigx = 3, colour = 0;
    float xshift = 0;
    int16_t lines = 12, cols = 40;
    QByteArray title = QByteArray("Poids").leftJustified(50, ' ');
    QByteArray filter = "n";
    double anchor = 2.5;
    float extent = 1.25f;
    QByteArray anchorpos = "+", shiftupd = " ", filtaxis = "X";
    int16_t nonnum = 0;
    QByteArray nonnumaxis = " ", options = "0", revision = "v6", reserved = "  ";
};
struct Curve {
    // A curve record takes 62 bytes. npoints and nweights are what read relies on to know how many
    // point and weight records follow, so a helper that adds or removes either must keep these
    // counts in step.
    int32_t npoints = 0;
    QByteArray name;
    float weight = 1;
    int32_t nweights = 0;
    int16_t colour = 0;
    int32_t shift = 0;
    QByteArray reserved = "    ";
};
struct Point {
    // A point record takes 30 bytes. curve counts from 1 and no restarts at 1 in each curve,
    // unlike Weight::point: with curves of 4, 5 and 3 points, the third point of curve 2 has no 3
    // but is named 7 by its weight.
    double x = 0, y = 0;
    int16_t curve = 0;
    int32_t no = 0;
    QByteArray mark = " ", indicator = "   ", reserved = "    ";
};
struct Weight {
    int32_t point = 0;
    int16_t curve = 0;
    float x = 0, w = 0;
};
struct Set {
    Param p;
    std::vector<Curve> curves;
    std::vector<Point> points;
    std::vector<Weight> weights;
    // Filled by read from the file's own bytes, two at a time between the sections. A section of
    // the wrong length shifts what follows, so the markers after it no longer read A1B2C3D4E5 and
    // the "marks" line of the comparison shows it.
    QByteArray marks = "A1B2C3D4E5";
    std::vector<QByteArray> comments; // the 25 records whole
    std::vector<QByteArray> tunings;
    QByteArray rest; // bytes the layout does not account for
};

// A reading cursor that runs past the end without failing: numbers come back as zero, texts
// shorter or empty, and the position still moves on. A cut file therefore gives a Set that differs
// from the expected one instead of stopping the test.
class Bytes {
  public:
    explicit Bytes(const QByteArray& b) : b_(b) {}
    template <class T> T get() {
        T v{};
        // A value is copied whole or not at all: with 3 bytes left, a 32-bit read gives 0, not a
        // number made of three real bytes. memcpy is used because the position need not be aligned
        // for T.
        if (at_ + qsizetype(sizeof v) <= b_.size()) std::memcpy(&v, b_.constData() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    QByteArray text(qsizetype n) {
        const QByteArray t = b_.mid(at_, n);
        at_ += n;
        return t;
    }
    // The position may lie past the end after a short read, so the difference is held at 0 for the
    // loops that test it.
    qsizetype left() const { return std::max<qsizetype>(0, b_.size() - at_); }

  private:
    QByteArray b_;
    qsizetype at_ = 0;
};

// The width written is that of the argument's type, so a literal needs its cast: put(b, 10) would
// write four bytes where int16_t(10) writes two. The bytes go out in the machine's own order, as
// Bytes::get reads them.
template <class T> void put(QByteArray& b, T v) {
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}
// Cuts or pads to exactly n bytes, so a text of the wrong length cannot shift the fields after it.
void puttext(QByteArray& b, const QByteArray& t, int n) {
    b.append(t.left(n).leftJustified(n, ' '));
}

bool extended(const QByteArray& options) {
    const unsigned char o = options.isEmpty() ? 0 : static_cast<unsigned char>(options[0]);
    // Both tests are needed: 'X' is 0x58, with its low bit clear, yet means extended. '1' (0x31)
    // passes by its low bit, and the default "0" (0x30) passes neither, so the sets built here
    // have comments of 82 bytes.
    return o == 'X' || (o & 1);
}

Set read(const QByteArray& file) {
    Set s;
    Bytes b(file);
    Param& p = s.p;
    p.status = b.text(5);
    p.ncurves = b.get<int16_t>();
    // The comma operator runs these reads from left to right, which the cursor depends on. Written
    // as arguments of one function call they could be read in another order and the fields would
    // be exchanged.
    p.chx = b.text(1), p.chy = b.text(1), p.weighting = b.text(1), p.dates = b.text(1);
    p.dateopt = b.get<int16_t>(), p.sigy = b.get<int16_t>(), p.sigx = b.get<int16_t>();
    p.colour = b.get<int16_t>();
    p.xshift = b.get<float>();
    p.lines = b.get<int16_t>(), p.cols = b.get<int16_t>();
    p.title = b.text(50), p.filter = b.text(1);
    p.anchor = b.get<double>();
    p.extent = b.get<float>();
    p.anchorpos = b.text(1), p.shiftupd = b.text(1), p.filtaxis = b.text(1);
    p.nonnum = b.get<int16_t>();
    p.nonnumaxis = b.text(1), p.options = b.text(1), p.revision = b.text(2), p.reserved = b.text(2);
    s.marks = b.text(2);
    // The totals come from the curve records, since the file holds no other count of its points or
    // weights. They are 64-bit so that wild 32-bit counts in a damaged file do not overflow the
    // sum.
    int64_t np = 0, nw = 0;
    for (int c = 0; c < p.ncurves; ++c) {
        Curve k;
        k.npoints = b.get<int32_t>();
        k.name = b.text(40);
        k.weight = b.get<float>();
        k.nweights = b.get<int32_t>();
        k.colour = b.get<int16_t>();
        k.shift = b.get<int32_t>();
        k.reserved = b.text(4);
        np += k.npoints;
        nw += k.nweights;
        s.curves.push_back(k);
    }
    s.marks += b.text(2);
    // Stops at the end of the bytes as well as at the count, so a curve record claiming millions
    // of points does not fill the list with zero records. A last record that is partly there is
    // still kept, with zeros for what is missing.
    for (int64_t i = 0; i < np && b.left() > 0; ++i) {
        Point q;
        q.x = b.get<double>(), q.y = b.get<double>();
        q.curve = b.get<int16_t>();
        q.no = b.get<int32_t>();
        q.mark = b.text(1), q.indicator = b.text(3), q.reserved = b.text(4);
        s.points.push_back(q);
    }
    s.marks += b.text(2);
    for (int64_t i = 0; i < nw && b.left() > 0; ++i) {
        Weight w;
        w.point = b.get<int32_t>();
        w.curve = b.get<int16_t>();
        w.x = b.get<float>(), w.w = b.get<float>();
        s.weights.push_back(w);
    }
    s.marks += b.text(2);
    // Nothing in the comment section tells its own record length; it follows from the options byte
    // read earlier. 25 records are taken whatever they hold, 2050 bytes in the plain form and 5300
    // in the extended one.
    const int len = extended(p.options) ? 212 : 82;
    for (int k = 0; k < 25; ++k) s.comments.push_back(b.text(len));
    s.marks += b.text(2);
    while (b.left() >= 46) s.tunings.push_back(b.text(46));
    // Fewer than 46 bytes can be left here. They are kept, since a tail that fits no tuning record
    // would otherwise go unnoticed by the comparison.
    s.rest = b.text(b.left());
    return s;
}

QByteArray write(const Set& s) {
    QByteArray b;
    const Param& p = s.p;
    puttext(b, p.status, 5);
    // The count written is that of the curves present, not p.ncurves. lines prints p.ncurves,
    // though, so a set built as an expectation must have that field right as well.
    put(b, int16_t(s.curves.size()));
    for (const QByteArray* t : {&p.chx, &p.chy, &p.weighting, &p.dates}) puttext(b, *t, 1);
    for (int16_t v : {p.dateopt, p.sigy, p.sigx, p.colour}) put(b, v);
    put(b, p.xshift);
    put(b, p.lines), put(b, p.cols);
    puttext(b, p.title, 50), puttext(b, p.filter, 1);
    put(b, p.anchor), put(b, p.extent);
    for (const QByteArray* t : {&p.anchorpos, &p.shiftupd, &p.filtaxis}) puttext(b, *t, 1);
    put(b, p.nonnum);
    puttext(b, p.nonnumaxis, 1), puttext(b, p.options, 1), puttext(b, p.revision, 2);
    puttext(b, p.reserved, 2);
    b += "A1";
    for (const Curve& c : s.curves) {
        put(b, c.npoints), puttext(b, c.name, 40), put(b, c.weight), put(b, c.nweights);
        put(b, c.colour), put(b, c.shift), puttext(b, c.reserved, 4);
    }
    b += "B2";
    for (const Point& q : s.points) {
        put(b, q.x), put(b, q.y), put(b, q.curve), put(b, q.no);
        puttext(b, q.mark, 1), puttext(b, q.indicator, 3), puttext(b, q.reserved, 4);
    }
    b += "C3";
    for (const Weight& w : s.weights) put(b, w.point), put(b, w.curve), put(b, w.x), put(b, w.w);
    b += "D4";
    // Comments and tunings go out as they stand, without cutting or padding, so whoever builds a
    // Set must give them their record length: 82 bytes for a comment with the default options, 46
    // for a tuning.
    for (const QByteArray& c : s.comments) b += c;
    b += "E5";
    for (const QByteArray& t : s.tunings) b += t;
    return b;
}

// Every field as one line "where=value", to show what differs.
QStringList lines(const Set& s) {
    QStringList out;
    // Texts are shown in hex so that trailing blanks and bytes that do not print count in the
    // comparison. Numbers get 17 significant digits, enough for two different doubles to give two
    // different strings.
    auto hex = [](const QByteArray& t) { return QString::fromLatin1(t.toHex()); };
    auto num = [](double v) { return QString::number(v, 'g', 17); };
    const Param& p = s.p;
    out << "param=" + QStringList{hex(p.status),
                                  QString::number(p.ncurves),
                                  hex(p.chx + p.chy + p.weighting + p.dates),
                                  QString::number(p.dateopt),
                                  QString::number(p.sigy),
                                  QString::number(p.sigx),
                                  QString::number(p.colour),
                                  num(p.xshift),
                                  QString::number(p.lines),
                                  QString::number(p.cols),
                                  hex(p.title),
                                  hex(p.filter),
                                  num(p.anchor),
                                  num(p.extent),
                                  hex(p.anchorpos + p.shiftupd + p.filtaxis),
                                  QString::number(p.nonnum),
                                  hex(p.nonnumaxis + p.options),
                                  hex(p.revision + p.reserved)}
                          .join(',');
    out << "marks=" + QString::fromLatin1(s.marks);
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const Curve& c = s.curves[i];
        // The name appears twice: trimmed for whoever reads a failure, and in hex because the
        // trimmed form hides a wrong padding. The index is part of the text before "=", which
        // makes each line's name unique for the map built from it later.
        out << QStringLiteral("curve %1=").arg(i + 1) + QStringList{QString::number(c.npoints),
                                                                    QString::fromLatin1(c.name.trimmed()),
                                                                    hex(c.name),
                                                                    num(c.weight),
                                                                    QString::number(c.nweights),
                                                                    QString::number(c.colour),
                                                                    QString::number(c.shift),
                                                                    hex(c.reserved)}
                                                            .join(',');
    }
    for (size_t i = 0; i < s.points.size(); ++i) {
        const Point& q = s.points[i];
        out << QStringLiteral("point %1=").arg(i + 1) +
                   QStringList{num(q.x), num(q.y), QString::number(q.curve), QString::number(q.no),
                               hex(q.mark + q.indicator + q.reserved)}
                       .join(',');
    }
    for (size_t i = 0; i < s.weights.size(); ++i) {
        const Weight& w = s.weights[i];
        out << QStringLiteral("weight %1=").arg(i + 1) +
                   QStringList{QString::number(w.point), QString::number(w.curve), num(w.x), num(w.w)}.join(
                       ',');
    }
    for (size_t i = 0; i < s.comments.size(); ++i)
        out << QStringLiteral("comment %1=").arg(i + 1) + hex(s.comments[i]);
    for (size_t i = 0; i < s.tunings.size(); ++i)
        out << QStringLiteral("tuning %1=").arg(i + 1) + hex(s.tunings[i]);
    out << "rest=" + hex(s.rest);
    return out;
}

// The curve of record r (1-based) by the curves' counts; 0 past them.
int curveof(const Set& s, int64_t r) {
    // Running end of the curves so far. With 4, 5 and 3 points the ends are 4, 9 and 12, so record
    // 4 gives curve 1, record 5 gives curve 2 and record 13 gives 0. An empty curve leaves the end
    // where it was and is passed over.
    int64_t end = 0;
    for (size_t c = 0; c < s.curves.size(); ++c)
        if (r <= (end += s.curves[c].npoints)) return int(c + 1);
    return 0;
}
int32_t firstrecord(const Set& s, int c) {
    // With 4, 5 and 3 points, curve 3 starts at 1 + 4 + 5 = 10. For an empty curve this is the
    // record where its first point would go.
    int32_t f = 1;
    for (int k = 1; k < c; ++k) f += s.curves[size_t(k - 1)].npoints;
    return f;
}

// Records from..from + count - 1 gone: each point renumbered in its curve,
// each weight of a record gone dropped from its curve's count, each later
// weight lowered by the records gone before it.
void removerecords(Set& s, int32_t from, int32_t count) {
    for (int32_t r = from; r < from + count; ++r) s.curves[size_t(curveof(s, r) - 1)].npoints -= 1;
    s.points.erase(s.points.begin() + (from - 1), s.points.begin() + (from - 1 + count));
    int32_t no = 0;
    int last = 0;
    // curveof works from the counts, so they must already be lowered here. The number restarts at
    // 1 when the curve changes, and the whole set is renumbered, not just the curve that lost
    // points; this also replaces the wrong numbers that the misnumbered set starts with.
    for (size_t i = 0; i < s.points.size(); ++i) {
        const int c = curveof(s, int64_t(i) + 1);
        no = c == last ? no + 1 : 1;
        last = c;
        s.points[i].curve = int16_t(c);
        s.points[i].no = no;
    }
    // Each weight is judged by its old record number, in one go. With weights on 2, 4, 5, 7 and 9
    // and record 7 removed, 2, 4 and 5 stay, 7 is dropped with one off curve 2's count, and 9
    // becomes 8.
    std::vector<Weight> kept;
    for (Weight w : s.weights) {
        if (w.point >= from && w.point < from + count) {
            s.curves[size_t(w.curve - 1)].nweights -= 1;
            continue;
        }
        if (w.point >= from + count) w.point -= count;
        kept.push_back(w);
    }
    s.weights = kept;
}

// Curve c gone with its points and weights; the later points keep their
// numbers in their curves, which move down one.
void removecurve(Set& s, int c) {
    // Both values are taken before anything is erased: the start depends on the counts of the
    // curves before c, and the size is needed again below to lower the later weights, when the
    // curve record is already gone.
    const int32_t f = firstrecord(s, c), p = s.curves[size_t(c - 1)].npoints;
    s.points.erase(s.points.begin() + (f - 1), s.points.begin() + (f - 1 + p));
    for (Point& q : s.points)
        if (q.curve > c) q.curve -= 1;
    s.curves.erase(s.curves.begin() + (c - 1));
    s.p.ncurves -= 1;
    std::vector<Weight> kept;
    for (Weight w : s.weights) {
        if (w.curve == c) continue;
        // Only weights of later curves move, by the whole size of the curve removed. Without curve
        // 1 and its 4 points, the weights of curve 2 go from records 5, 7 and 9 to 1, 3 and 5;
        // without curve 2, those of curve 1 stay on 2 and 4.
        if (w.curve > c) w.curve -= 1, w.point -= p;
        kept.push_back(w);
    }
    s.weights = kept;
}

// A point put in as record at of curve c: the later points of c numbered one
// on, every weight from record at on one record on.
void insertrecord(Set& s, int32_t at, int c, Point q) {
    q.curve = int16_t(c);
    // The curve has to be given, because a record number at a boundary fits two curves: with 4
    // points in curve 1, record 5 is either its new fifth point or a new first point of curve 2.
    // Here at 5 with c 1 gives number 5, and at 6 with c 2 gives 6 - 5 + 1 = 2.
    q.no = at - firstrecord(s, c) + 1;
    // Done before the new point is put in; afterwards it would meet the same test and be numbered
    // one too high itself.
    for (Point& o : s.points)
        if (o.curve == c && o.no >= q.no) o.no += 1;
    s.points.insert(s.points.begin() + (at - 1), q);
    s.curves[size_t(c - 1)].npoints += 1;
    // A weight on the record at this place belongs to the point being pushed on, so it moves too.
    // With at 5 the weights on 5, 7 and 9 go to 6, 8 and 10; with at 6 the one on 5 stays.
    for (Weight& w : s.weights)
        if (w.point >= at) w.point += 1;
}

QByteArray name(const QByteArray& t) {
    // Padded to the 40 bytes of the field, as read gives it back; the hex form in lines would
    // differ otherwise.
    return t.leftJustified(40, ' ');
}

Point point(double x, double y) {
    Point q;
    q.x = x, q.y = y;
    return q;
}

// Curve 1: 4 points, weights on points 2 and 4; curve 2: 5 points, weights
// on 1, 3 and 5; curve 3: 3 points, no weight. Comments and a tuning.
Set weighted(bool sharedx = false, std::vector<int> counts = {4, 5, 3}) {
    Set s;
    // Point numbers within each curve. A number past the curve's count is simply not met: with
    // counts of 3, 3 and 3 the weights fall on records 2, 4 and 6. Curves after the third use the
    // empty list.
    const std::vector<std::vector<int>> weightedpoints = {{2, 4}, {1, 3, 5}, {}};
    int32_t record = 0;
    for (size_t c = 0; c < counts.size(); ++c) {
        Curve k;
        k.npoints = counts[c];
        k.name = name("courbe " + QByteArray::number(int(c + 1)));
        k.weight = 1.5f + float(c);
        k.colour = int16_t(c + 2);
        k.shift = int32_t(c);
        s.curves.push_back(k);
        for (int i = 1; i <= counts[c]; ++i) {
            ++record;
            // The coordinates are multiples of 0.25 and the weights multiples of 0.5, which float
            // and double hold exactly. The narrowing to float in the weight records loses nothing,
            // so the comparison can ask for equality without a tolerance.
            Point q = point(0.5 * i + 10.0 * double(c), 1.25 * i - double(c));
            q.curve = int16_t(c + 1);
            q.no = i;
            s.points.push_back(q);
            for (int w : weightedpoints[c < weightedpoints.size() ? c : 2])
                if (w == i) {
                    s.weights.push_back({record, int16_t(c + 1), float(q.x), 0.5f * float(record)});
                    s.curves.back().nweights += 1;
                }
        }
    }
    if (sharedx) {
        // Curve 2's point 4 weighted too, at the abscissa of its point 3.
        s.points[7].x = s.points[6].x;
        // Put in before the weight of record 9, so the records stay in order: 2, 4, 5, 7, 8, 9.
        // The fixed indexes fit the default counts of 4, 5 and 3 alone. Records 7 and 8 then share
        // the abscissa 11.5, with weights 3.5 and 9.5 to tell them apart.
        s.weights.insert(s.weights.begin() + 4, {8, 2, float(s.points[7].x), 9.5f});
        s.curves[1].nweights += 1;
    }
    s.p.ncurves = int16_t(s.curves.size());
    for (int k = 1; k <= 25; ++k) {
        // 1 + 70 + 10 + 1 bytes, the 82 of a plain comment record.
        QByteArray c = " " + QByteArray("ligne ").append(QByteArray::number(k)).leftJustified(70, ' ') +
                       QByteArray("cat").append(QByteArray::number(k)).leftJustified(10, ' ') + " ";
        s.comments.push_back(c);
    }
    QByteArray t;
    // 2 + 2 + 2 + 9 x 4 + 4 bytes, the 46 of a tuning record.
    put(t, int16_t(1024)), put(t, int16_t(10));
    t += "po";
    for (int k = 0; k < 9; ++k) put(t, 0.5f * float(k));
    t += "    ";
    s.tunings.push_back(t);
    return s;
}

class Weights : public MaintTest {
  protected:
    QTimer closer;
    Weights() {
        testsupport::ensurecomponent();
        // The checker's pages are let go as soon as they are shown.
        closer.setInterval(0);
        // With an interval of 0 this runs whenever the event loop has nothing else to do,
        // including a loop started inside the checker while it waits on a page. Without it such a
        // wait would have nobody to end it.
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (graphform->isVisible()) graphform->hideForm();
        });
        closer.start();
        core::state().fontname = QStringLiteral("Courier");
        core::state().fontsize = 10;
    }
    // Writes the bytes into the test folder, then opens them through the shared state as a user's
    // choice would. The paths and names must be set before openregroup is called. A refused
    // opening is recorded as a failure but does not stop the caller.
    QString open(const QString& name, const QByteArray& bytes) {
        const QString p = testsupport::writefile(dir.path(), name, bytes);
        auto& s = core::state();
        s.curfile = s.curfolder = s.chosenpath = p;
        s.titlefile = QFileInfo(p).fileName();
        s.curfilename = QFileInfo(p).completeBaseName();
        s.lockdeclined = QStringLiteral("n");
        core::openregroup();
        EXPECT_EQ(s.openresult, QStringLiteral("o"));
        return p;
    }
    // The anomalies and validated lines of the checker's weight test on the
    // set at path; -1 when the test wrote no block.
    std::pair<int, int> weighttest(const QString& path) {
        // The saved file is in the test folder already, so this writes its own bytes back over it
        // and then opens it. The test thus sees what was saved, not what the command left in
        // memory.
        open(QFileInfo(path).fileName(), rt::readFile(path));
        QStringList unexpected;
        // The former handler is kept and put back once the module returns. A question not foreseen
        // is abandoned and noted, so that it ends as a readable failure instead of being given a
        // made-up answer.
        auto old = rt::consoleSeam().set([&](const rt::ConsoleRequest& r) -> ConsoleReply {
            if (r.text.contains(QStringLiteral("fin du module")) ||
                r.text.contains(QStringLiteral("Confirmez vous les lignes affichées")))
                return ConsoleReply::answer(QString());
            unexpected << r.text;
            return ConsoleReply::abandon();
        });
        maintenance::detectionmodule();
        rt::consoleSeam().set(std::move(old));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
        std::pair<int, int> found{-1, -1};
        auto count = [](const QString& t) { return t.section(QLatin1Char('='), -1).trimmed().toInt(); };
        for (int r = 1; r < 200; ++r) {
            const QString t = maintenance::rowtext(r);
            if (t.startsWith(QStringLiteral("nombre de lignes de pondération en anomalie"))) {
                found.first = count(t);
                // The count of validated lines is taken from the row just below that of the
                // anomalies. The search goes on after a match, so when the block appears more than
                // once the last one counts.
                found.second = count(maintenance::rowtext(r + 1));
            }
        }
        core::regroupement();
        return found;
    }
};

ConsoleReply say(const char* t) {
    return ConsoleReply::answer(QString::fromUtf8(t));
}

void console(std::initializer_list<std::pair<QString, ConsoleReply>> turns,
             const std::function<void()>& run) {
    // The script is in place for this call alone. A question left over is a failure too, since a
    // command that gave up early might otherwise leave a set that happens to look right.
    Console c(rt::consoleSeam());
    for (const auto& [text, reply] : turns) c.expect(text, reply);
    run();
    if (!c.done()) ADD_FAILURE() << "a console question was not asked";
}

} // namespace

TEST_F(Weights, EveryCommandThatMovesPointsKeepsEachWeightOnItsPoint) {
    using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;
    using Files = rt::Script<rt::FileRequest, rt::FileReply>;
    auto typed = [](const char* t) { return rt::PromptReply::answer(QString::fromUtf8(t)); };
    auto addition = [&](std::vector<std::pair<int, const char*>> turns) {
        // Captures turns by value: the row runs this long after addition has returned, when its
        // parameter no longer exists. The question texts are looked up by message number and
        // matched on their first 25 characters.
        return [turns] {
            Console c(rt::consoleSeam());
            c.expect(QString(), say("")); // the introduction
            for (const auto& [n, t] : turns) c.expect(msg(int16_t(n)).left(25), say(t));
            maintenance::progajout(QString());
            if (!c.done()) ADD_FAILURE() << "an addition question was not asked";
        };
    };
    // A second set for the merge: its second curve weighted.
    Set other;
    for (int c = 1; c <= 2; ++c) {
        Curve k;
        k.npoints = 3;
        k.name = name("autre " + QByteArray::number(c));
        other.curves.push_back(k);
        for (int i = 1; i <= 3; ++i) {
            Point q = point(100.0 * c + i, double(i));
            q.curve = int16_t(c), q.no = i;
            other.points.push_back(q);
        }
    }
    // Records 5 and 6 of this set are points 2 and 3 of its second curve, hence the abscissas 202
    // and 203. The first curve has no weight, so a merge that counted weights per curve from the
    // start of the file would put them elsewhere.
    other.weights = {{5, 2, 202.0f, 7.0f}, {6, 2, 203.0f, 8.0f}};
    other.curves[1].nweights = 2;
    other.p.ncurves = 2;
    other.p.title = QByteArray("Autre").leftJustified(50, ' ');
    other.comments.assign(25, QByteArray(82, ' '));
    QString merged;

    // Curve 1's last point and curve 2's last, both weighted, numbered
    // wrong: the checker's test 3 marks them.
    auto misnumbered = [] {
        Set s = weighted();
        s.points[3].no = 99;
        s.points[8].no = 99;
        return s;
    };
    // The checker, its repair eliminating the records marked.
    auto eliminate = [] {
        // Answered strictly in this order: a question is compared with the front entry alone. One
        // that comes out of turn is abandoned and reported, as are the entries still waiting at
        // the end. The line confirmation may come any number of times and takes no turn.
        std::deque<std::pair<QString, QString>> turns = {
            {QStringLiteral("voulez-vous éliminer les records en anomalie"), QStringLiteral("1")},
            {msg(26), QStringLiteral("n")},
            {QStringLiteral("fin du module"), QString()}};
        QStringList unexpected;
        auto old = rt::consoleSeam().set([&](const rt::ConsoleRequest& r) -> ConsoleReply {
            if (!turns.empty() && r.text.contains(turns.front().first)) {
                const QString a = turns.front().second;
                turns.pop_front();
                return ConsoleReply::answer(a);
            }
            if (r.text.contains(QStringLiteral("Confirmez vous les lignes affichées")))
                return ConsoleReply::answer(QString());
            unexpected << r.text;
            return ConsoleReply::abandon();
        });
        maintenance::detectionmodule();
        rt::consoleSeam().set(std::move(old));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(turns.empty()) << "never asked: " << turns.front().first.toStdString();
    };

    struct Row {
        const char* name;
        // The loop saves before to a file and opens it, calls run, and applies expect to a fresh
        // copy of before. expect therefore states the command's rule in terms of the original
        // record numbers, apart from the command's own code.
        Set before;
        std::function<void()> run;
        std::function<void(Set&)> expect;
        // A weight record the grid's deletion of a weight left stale behind
        // the live ones, on a record the row deletes.
        bool stale = false;
        // Index into before.weights. In the default set index 3 is the weight of record 7 and
        // index 4 that of record 9.
        size_t staleweight = 3; // the weight the stale record copies
    };
    const std::vector<Row> rows = {
        {"deletion of a weighted record", weighted(),
         [&] {
             console({{"supprimer une courbe (2)", say("1")},
                      {"combien de fiches", say("1")},
                      {"partir de quelle fiche", say("7")},
                      {"confirmez-vous", say("o")},
                      {"le nombre d'enregistrements prévu", say("")}},
                     maintenance::suppression);
         },
         [](Set& s) { removerecords(s, 7, 1); }},
        {"deletion of a weighted record behind a stale weight record", weighted(),
         [&] {
             console({{"supprimer une courbe (2)", say("1")},
                      {"combien de fiches", say("1")},
                      {"partir de quelle fiche", say("7")},
                      {"confirmez-vous", say("o")},
                      {"le nombre d'enregistrements prévu", say("")}},
                     maintenance::suppression);
         },
         [](Set& s) { removerecords(s, 7, 1); }, true},
        {"deletion of a weighted record whose next point has its abscissa", weighted(true),
         [&] {
             // Record 8 has the same abscissa as the record removed and becomes record 7. Its
             // weight of 9.5 must stay and the 3.5 must go; the abscissa alone could not tell
             // which is which, so the record number has to decide.
             console({{"supprimer une courbe (2)", say("1")},
                      {"combien de fiches", say("1")},
                      {"partir de quelle fiche", say("7")},
                      {"confirmez-vous", say("o")},
                      {"le nombre d'enregistrements prévu", say("")}},
                     maintenance::suppression);
         },
         [](Set& s) { removerecords(s, 7, 1); }},
        {"the checker's elimination of the records in anomaly", misnumbered(), eliminate,
         [](Set& s) {
             // The later record goes first, so that 4 still names the same point. Of the weights
             // on 2, 4, 5, 7 and 9, those left are on 2, 4 and 6, with one weight fewer in each of
             // the first two curves.
             removerecords(s, 9, 1);
             removerecords(s, 4, 1);
         }},
        // The stale record copies the weight of record 9, which goes.
        {"the checker's elimination behind a stale weight record", misnumbered(), eliminate,
         [](Set& s) {
             removerecords(s, 9, 1);
             removerecords(s, 4, 1);
         },
         true, 4},
        {"deletion of records over the end of a curve", weighted(),
         [&] {
             // Takes curve 1's last point and curve 2's first two, leaving 3 points in each curve.
             // The weights on 4 and 5 go with their records, one from each curve, and those on 7
             // and 9 move to 4 and 6.
             console({{"supprimer une courbe (2)", say("1")},
                      {"combien de fiches", say("3")},
                      {"partir de quelle fiche", say("4")},
                      {"confirmez-vous", say("o")},
                      {"le nombre d'enregistrements prévu", say("")}},
                     maintenance::suppression);
         },
         [](Set& s) { removerecords(s, 4, 3); }},
        {"deletion of the first curve", weighted(),
         [&] {
             console({{"supprimer une courbe", say("2")},
                      {"numéro de la courbe", say("1")},
                      {"confirmez-vous la suppression", say("oui")}},
                     maintenance::suppression);
         },
         [](Set& s) { removecurve(s, 1); }},
        {"deletion of the middle curve", weighted(),
         [&] {
             console({{"supprimer une courbe", say("2")},
                      {"numéro de la courbe", say("2")},
                      {"confirmez-vous la suppression", say("oui")}},
                     maintenance::suppression);
         },
         [](Set& s) { removecurve(s, 2); }},
        {"swap of x and y", weighted(true), [] { maintenance::symxy(); },
         [](Set& s) {
             // The points are exchanged first, because the next line copies each weight's new
             // abscissa from its point. Records 7 and 8 shared 11.5 and now have 2.75 and 4, so a
             // weight matched by abscissa could end on the wrong one.
             for (Point& q : s.points) std::swap(q.x, q.y);
             for (Weight& w : s.weights) w.x = float(s.points[size_t(w.point - 1)].x);
         }},
        {"a point appended to the first curve", weighted(),
         addition({{696, "1"}, {40, "1"}, {34, "7.5"}, {35, "-2"}, {680, "n"}, {681, "n"}, {682, ""}}),
         [](Set& s) { insertrecord(s, 5, 1, point(7.5, -2)); }},
        {"a point inserted at record 6", weighted(),
         addition({{696, "2"},
                   {1087, "1"},
                   {683, "6"},
                   {287, "o"},
                   {34, "5.25"},
                   {35, "1"},
                   {51, ""},
                   {692, "n"},
                   {693, ""}}),
         [](Set& s) { insertrecord(s, 6, 2, point(5.25, 1)); }},
        {"a curve added", weighted(),
         addition({{696, "3"},
                   {669, "1"},
                   {34, "1"},
                   {35, "2"},
                   {34, "3"},
                   {35, "4"},
                   {672, "n"},
                   {673, "2.5"},
                   {676, "neuve"}}),
         [](Set& s) {
             Curve k;
             k.npoints = 2;
             k.name = name("neuve");
             k.weight = 2.5f;
             s.curves.push_back(k);
             for (int i = 1; i <= 2; ++i) {
                 // Gives (1, 2) and (3, 4), the coordinates typed above. The new curve comes last,
                 // so no existing record number changes and the weights stay as they are.
                 Point q = point(2 * i - 1, 2 * i);
                 q.curve = 4, q.no = i;
                 s.points.push_back(q);
             }
             s.p.ncurves = 4;
             // The dates flag is expected in capitals after this command, "N" for the "n" of the
             // set before.
             s.p.dates = s.p.dates.toUpper();
         }},
        {"multi-curve arithmetic into a new curve",
         [] {
             Set s = weighted(false, {3, 3, 3});
             // Gives the three curves the same abscissas 0.5, 1 and 1.5. The weight records carry
             // a copy of the abscissa and have to be brought into line, or the starting set would
             // contradict itself.
             for (Point& q : s.points) q.x = 0.5 * q.no;
             for (Weight& w : s.weights) w.x = float(s.points[size_t(w.point - 1)].x);
             return s;
         }(),
         [&] {
             Console c(rt::consoleSeam());
             for (const char* t : {"1", "c1-c2", "0", ""}) c.expect(QString(), say(t));
             Prompt prompts(rt::promptSeam());
             prompts.expect(msg(1331), typed("1"));
             replies.insert(replies.begin(), {{msg(764).left(30), rt::btnNo}, {msg(989), rt::btnYes}});
             maintenance::traitementmulti();
         },
         [](Set& s) {
             Curve k;
             k.npoints = 3;
             k.name = name("addition on courbe : c1, c2");
             s.curves.push_back(k);
             for (int i = 0; i < 3; ++i) {
                 // Copies curve 2's point, with its abscissa and number, and adds curve 1's
                 // ordinate: the first point gets 0.25 + 1.25 = 1.5. The new curve has no weights
                 // although both its sources have some.
                 Point q = s.points[size_t(3 + i)];
                 q.y += s.points[size_t(i)].y;
                 q.curve = 4;
                 s.points.push_back(q);
             }
             s.p.ncurves = 4;
         }},
        {"merge with a set whose second curve is weighted", weighted(),
         [&] {
             const QString b = testsupport::writefile(dir.path(), QStringLiteral("autre.xy"), write(other));
             // Tells the loop below to read this file as the result instead of the set that was
             // opened.
             merged = dir.path() + QStringLiteral("/fusion.xy");
             Console c(rt::consoleSeam());
             Prompt prompts(rt::promptSeam());
             Files files(rt::fileSeam());
             files.expect(QStringLiteral("open"), rt::FileReply::choose(b));
             c.expect(msg(345).left(20), ConsoleReply::answer(QString()));
             prompts.expect(QStringLiteral("No other file"), typed("oui"));
             c.expect(msg(348).left(20), ConsoleReply::answer(QString()));
             files.expect(QStringLiteral("save"), rt::FileReply::choose(merged));
             // Typed in the order the merge asks: the two 5s, 80 and 25 come back in the expected
             // parameters as sigy and sigx, cols and lines, and the last answer as the title.
             for (const char* a : {"5", "5", "80", "25", "Fusion"}) prompts.expect(QString(), typed(a));
             maintenance::fusion();
         },
         [&](Set& s) {
             // Taken before the second set's points are added. It is 12 here, so the weights on
             // records 5 and 6 are expected on 17 and 18, and their curve 2 becomes curve 5.
             const int32_t before = int32_t(s.points.size());
             for (const Curve& k : other.curves) s.curves.push_back(k);
             for (Point q : other.points) {
                 q.curve = int16_t(q.curve + 3);
                 s.points.push_back(q);
             }
             for (Weight w : other.weights) {
                 w.point += before;
                 w.curve = int16_t(w.curve + 3);
                 s.weights.push_back(w);
             }
             // A new set's parameters: those asked, the others from the last set.
             Param p = other.p;
             p.ncurves = 5;
             p.weighting = "O", p.chx = "n", p.chy = "n";
             p.sigy = p.sigx = 5, p.cols = 80, p.lines = 25,
             p.title = QByteArray("Fusion").leftJustified(50, ' ');
             p.nonnum = 0;
             p.dateopt = 0; // no dates
             s.p = p;
             s.comments.assign(25, QByteArray(82, ' '));
             s.tunings.clear();
         }},
    };

    int k = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ++k;
        // The abort flag is shared state. It is put back here and again once the command has run,
        // so that a stop left standing by one row reaches neither its save nor the next row.
        core::state().abortflag = QStringLiteral("N");
        replies.clear();
        boxes.clear();
        const QString p = open(QStringLiteral("poids%1.xy").arg(k), write(row.before));
        replies.push_back({msg(755).left(20), rt::btnYes});
        replies.push_back({msg(23).left(20), rt::btnNo});
        merged.clear();
        if (row.stale) {
            auto& st = core::state();
            QByteArray w = rt::readFile(st.curfile6);
            const Weight& gone = row.before.weights[row.staleweight];
            // Adds one more weight record behind the live ones, field by field in file order, 14
            // bytes. The curves' weight counts are left alone; staleweights tells the program that
            // the last record is not live.
            put(w, gone.point), put(w, gone.curve), put(w, gone.x), put(w, gone.w);
            testsupport::writefile(QFileInfo(st.curfile6).absolutePath(), QFileInfo(st.curfile6).fileName(),
                                   w);
            st.staleweights = 1;
        }
        row.run();
        core::state().abortflag = QStringLiteral("N");
        // The commands change the working files of the open set, so the save has to come before
        // the file is read back.
        core::savedataset();
        const QString result = merged.isEmpty() ? p : merged;
        const QByteArray saved = rt::readFile(result);
        core::regroupement();
        Set want = row.before;
        row.expect(want);
        const QStringList got = lines(read(saved)), expected = lines(want);
        // Field by field, by name: a record missing or too many shows as itself.
        auto byname = [](const QStringList& l) {
            QMap<QString, QString> m;
            for (const QString& f : l)
                m.insert(f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1));
            return m;
        };
        const QMap<QString, QString> g = byname(got), e = byname(expected);
        QStringList diff;
        // Names from both sides, so a record that one side lacks is listed as "(none)" instead of
        // being passed over.
        QStringList names = g.keys() + e.keys();
        names.removeDuplicates();
        for (const QString& n : names)
            if (g.value(n, QStringLiteral("(none)")) != e.value(n, QStringLiteral("(none)")))
                diff << n + ": got " + g.value(n, QStringLiteral("(none)")) + ", want " +
                            e.value(n, QStringLiteral("(none)"));
        EXPECT_TRUE(diff.isEmpty()) << diff.join(QLatin1Char('\n')).toStdString() << "\n"
                                    << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(shown(1112)) << "the weight companion disagrees with the weight count";
        // Opens the result anew, so it has to come after the bytes were read and the set was
        // closed. If the checker wrote no weight block both numbers are -1, and the two
        // expectations below fail.
        const auto [anomalies, validated] = weighttest(result);
        EXPECT_EQ(anomalies, 0);
        EXPECT_EQ(validated, int(want.weights.size()));
        // Handles left open by one row would otherwise still be held when the next opens its own
        // set.
        rt::fileCloseAll();
    }
}
