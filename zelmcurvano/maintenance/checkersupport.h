#pragma once
// Small helpers shared by the checker's tests: the state of one run, the
// pages, the questions, the guarded writes and the area dialogue.
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/showmsg.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace maintenance::check {

// Thrown to end the command at once ("leave"): no closing message, no count.
struct Leave {};

using core::msg;
QString num(int64_t v);

// The state of one run.
struct Run {
    QString pointsagree;
    int readonlyshown = 0;
    int writerefused = 0;
    int comreclen = 82;
    int16_t l2 = 0;  // the row variable test 2 hands to test 3
    int16_t r3 = 10; // the first row of test 3's block
    int64_t anomalies = 0;
    std::vector<int64_t> bycurve; // records by the curve number they carry
    int16_t listrow = 0;          // the last listing row of test 3's repair, 0 without
    int16_t t4 = 17;              // the first row of test 4's block
    int16_t e4 = 0;               // 1 when test 4 wrote its inapplicable line
    int16_t r5 = 0;               // the first row of test 5's block, 0 when skipped
    int16_t r6 = 0, r7 = 0;       // the first rows of tests 6 and 7, 0 when skipped
    int16_t test6 = 0;            // 1 when test 6 ended with a confirmation or a deletion
    std::vector<QByteArray> area; // the comment records 1..25 as read (index 0 unused)
    int16_t r8 = 0;               // the first row of test 8's block
    QByteArray points;            // the point area as test 3 left it, for test 4
    bool pointskept = false;      // points holds it (no repair changed the area since)
};

void leaveif(int16_t sw);
// Shows rows first..last as a page and waits for ok; released runs once
// the page is let go, before the stop switches are tested.
void showpage(int16_t first, int16_t last, const std::function<void()>& released = {});
// Shows a page without waiting, for the console question that follows.
void showpagenowait(int16_t first, int16_t last);
// The checker's yes/no question; an empty answer is no whatever the console's default.
bool consolequestion(const QString& question, int16_t ending = 62);
// A data file whose attributes are exactly read-only (1) or read-only and archive (33).
bool readonlyfile();

// Runs one write step: a refusal (error 75) is remembered and the write
// skipped; any other error goes to the command's error handling.
template <class F> bool guardedwrite(Run& run, F&& write) {
    try {
        write();
        return true;
    } catch (const rt::Error& e) {
        if (e.number() != 75) throw;
        // Told once, so the user knows the repairs and marks were not stored.
        if (!run.writerefused && !run.readonlyshown) {
            core::showmsg(0, msg(1312), 48, QStringLiteral("information"));
            run.readonlyshown = 1;
        }
        run.writerefused = 1;
        return false;
    }
}

// count bytes of the data file from 1-based position pos; what lies past
// its end reads as blanks.
QByteArray readdatafile(int64_t pos, int64_t count);

// The outcome of the area confirmation dialogue.
struct Verdict {
    enum Kind { Cancel, Confirm, Interval } kind = Cancel;
    int16_t a = 0, b = 0;
    bool all = false;
};

// An interval "a-b" with 1 <= a, b <= n; false when the answer is not one.
bool parseinterval(const QString& answer, int n, int16_t& a, int16_t& b);
// The question already in msgtext is asked; an empty answer confirms.
Verdict areadialogue(int n);

// The tests in their order.
void test1(Run& run);
void test2(Run& run);
void test3(Run& run);
void test4(Run& run);
void test5(Run& run);
void test6(Run& run);
void test7(Run& run);
void test8(Run& run);

} // namespace maintenance::check
