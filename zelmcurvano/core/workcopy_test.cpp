// The working copy made by the first point write: the copy the set's file
// would give with the records written over it, byte for byte, wherever the
// records fall and whether or not they could be written.
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <cerrno>

using namespace testsupport;

namespace {

class WorkCopy : public DataSetTest {
  protected:
    // Three curves of five points with weights, comments, tunings and
    // filter marks and indicators on some points.
    QByteArray setbytes() const {
        XyLayout l = makelayout(3, 5, true, false, 2);
        l.comments = {"first line", "", "third line"};
        QByteArray b = buildxy(l);
        for (int k : {2, 7, 13}) {
            b[qsizetype(points + 30 * (k - 1) + 22)] = '3';
            b[qsizetype(points + 30 * (k - 1) + 23)] = 'p';
        }
        return b;
    }
    QString openset(const QByteArray& bytes) {
        const QString p = write(QStringLiteral("mesures.xy"), bytes);
        choose(p);
        core::openregroup();
        EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
        return p;
    }
    static QByteArray records(int from, int count) {
        QByteArray r;
        for (int k = 0; k < count; ++k) r += pointrecord(100 + from + k, -from - k, int16_t(9), from + k);
        return r;
    }
    // What a copy of the whole file with the records then written at their place holds.
    static QByteArray overwritten(QByteArray file, int k, const QByteArray& recs) {
        const qsizetype at = points + 30 * (k - 1);
        if (file.size() < at + recs.size()) file.append(QByteArray(at + recs.size() - file.size(), '\0'));
        file.replace(at, recs.size(), recs);
        return file;
    }
    static constexpr qsizetype points = 105 + 62 * 3; // 0-based offset of point record 1
};

} // namespace

TEST_F(WorkCopy, TheFirstWriteGivesTheWholeCopyWithTheRecordsInPlace) {
    const QByteArray bytes = setbytes();
    const int P = 15;
    const qsizetype filerecords = (bytes.size() - points) / 30;
    // Where the first write falls: every point, the first, the middle, the
    // last, across the end of the point area, and past the end of the file.
    const struct {
        int k, count;
    } cases[] = {{1, P}, {1, 1}, {6, 3}, {P, 1}, {P, 2}, {int(filerecords) + 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k << " count " << c.count);
        model::reset();
        core::setsectionmarks();
        const QString p = openset(bytes);
        // File #1, open on the set, is reopened on the copy.
        ASSERT_EQ(core::opendataset(1, QStringLiteral("100000"), 0), 0);
        const QByteArray first = records(c.k, c.count);
        core::putpoints(c.k, first);
        EXPECT_TRUE(core::state().modtable[1]);
        EXPECT_EQ(rt::fileOpenPath(1), core::state().workcopy);
        QByteArray expected = overwritten(bytes, c.k, first);
        EXPECT_EQ(readbytes(core::state().workcopy), expected);
        EXPECT_EQ(readbytes(p), bytes) << "the set's own file is never written";
        // A later write goes into the copy made.
        const QByteArray second = records(3, 2);
        core::putpoints(3, second);
        expected = overwritten(expected, 3, second);
        EXPECT_EQ(readbytes(core::state().workcopy), expected);
        EXPECT_EQ(core::getpoints(3, 2), second);
        core::closefile(0);
        core::regroupement();
        if (c.k + c.count - 1 <= P) {
            EXPECT_EQ(readbytes(p), expected) << "the saved set holds every record written";
        }
    }
}

TEST_F(WorkCopy, AFirstWriteThatFailsLeavesTheCopyAsTheSetAndRaises) {
    const QByteArray bytes = setbytes();
    const QString p = openset(bytes);
    int calls = 0;
    core::pointwritefaulthook() = [&](qsizetype) { return ++calls == 1 ? ENOSPC : 0; };
    EXPECT_THROW(core::putpoints(1, records(1, 15)), rt::Error);
    EXPECT_FALSE(core::state().modtable[1]);
    ASSERT_FALSE(core::state().workcopy.isEmpty());
    EXPECT_EQ(readbytes(core::state().workcopy), bytes);
    EXPECT_EQ(core::getpoints(1, 15), bytes.mid(points, 15 * 30));
    // The next write goes into that copy and reaches the set with the save.
    core::putpoints(4, records(4, 1));
    core::pointwritefaulthook() = nullptr;
    EXPECT_EQ(calls, 2);
    core::regroupement();
    EXPECT_EQ(readbytes(p), overwritten(bytes, 4, records(4, 1)));
}
