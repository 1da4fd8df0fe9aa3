/*
 * Turns the data-filter field of a set into a combination code by asking in the console. The
 * filter descriptions are read from the comment file into the shared filterlines and joined into
 * one question, and the place of the answer in the offered list gives the code. An answer outside
 * the list repeats the question with a reminder in front, while an abort or "annul" leaves with 0.
 */
#include "zelmcurvano/acquisition/filterchoice.h"

#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/services.h"

namespace acquisition {

namespace {

// The flags in parambuf choose between two record layouts with their own lengths, so parambuf must
// already describe the open comment file. The record read stays in the matching shared buffer.
QString commenttext(int16_t k) {
    auto& s = core::state();
    if (core::extendedcomments(s.parambuf.optflags)) {
        s.commentbufx =
            core::CommentRecX::decode(rt::fileGet(core::setfile_comments, k, core::commentRecXLen));
        return s.commentbufx.line;
    }
    s.commentbuf = core::CommentRec::decode(rt::fileGet(core::setfile_comments, k, core::commentRecLen));
    return s.commentbuf.line;
}

// Swaps pointer shape 11 for shape 0 while the question stands. The destructor puts 11 back on
// whichever return is taken, but only if it was found at the start.
struct PointerBack {
    bool changed = false;
    PointerBack() {
        if (output::drz_getmousepointer(0, 0) == 11) {
            output::drz_mousepointer(0, 0, 0);
            changed = true;
        }
    }
    ~PointerBack() {
        if (changed) output::drz_mousepointer(0, 0, 11);
    }
};

} // namespace

int16_t filterchoice(QString& datafilter) {
    PointerBack pointer;
    QString t = datafilter;
    if (!core::isnumber(t) || rt::CDbl(t) <= 1) return 1;

    auto& a = state();
    const bool two = datafilter == QLatin1String("2"), three = datafilter == QLatin1String("3");
    const QString nl = core::crlf;
    QString question;
    QStringList offered;
    if (two || three) {
        const int count = two ? 2 : 3;
        a.filterlines.assign(count + 1, QString());
        question = core::msg(996) + nl;
        for (int i = 1; i <= count; ++i) {
            a.filterlines[i] = commenttext(static_cast<int16_t>(26 - i));
            question += a.filterlines[i] + nl;
        }
        question += core::msg(997);
        if (two) {
            question += QStringLiteral(" '1','2', '12'");
            offered = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12")};
        } else {
            question += QStringLiteral(" '1','2','3', '12','13','23','123'");
            offered = {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("12"), QStringLiteral("3"),
                       QStringLiteral("13"), QStringLiteral("23"), QStringLiteral("123")};
        }
    } else {
        a.filterlines.assign(4, QString());
    }

    auto& m = messages::state();
    for (;;) {
        messages::resetf3();
        m.msgtext = messages::addmsg(1, question);
        m.needanswer = QStringLiteral("o");
        m.f3richview = QStringLiteral("o");
        messages::f3turn();
        if (core::isswitch(1)) {
            services::finimg();
            return 0;
        }
        if (m.answer == QLatin1String("annul")) return 0;
        // With a field such as "4" the question is empty and whatever is answered gives 0.
        if (!two && !three) return 0;
        // The codes follow the order of the offered answers.
        static const int16_t codes[] = {1, 2, 3, 4, 5, 6, 7};
        // The list is ordered so that a code is the sum of 1, 2 and 4 for filters 1, 2 and 3: "13"
        // stands at index 4 and gives 5 = 1 + 4. The list for two filters is the start of the
        // longer one, so both share the table.
        const auto at = offered.indexOf(m.answer);
        if (at >= 0) return codes[at];
        question = core::msg(998) + (three ? nl : QString()) + question;
    }
}

} // namespace acquisition
