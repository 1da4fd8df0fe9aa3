/*
 * Fills the bellows line tables from an open text file, one record at a time. The parsers store
 * what they find in the shared state and return a word for each record, and the readers keep the
 * last word, because the end of the file decides which question the user gets. A reading ends in
 * one of three ways: accepted, status 500 for a retry, or the command ended. The caller must size
 * linetab and reset the parser's counters before linesfileread, whereas coordfileread prepares its
 * own tables.
 */
#include "zelmcurvano/bellows/readers.h"

#include "runtime/numfile.h"
#include "zelmcurvano/bellows/lineparse.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"

namespace bellows {

namespace {

using core::msg;

constexpr int32_t maxmoves = 32766;

// Ends the command on the user's refusal or a fatal value. The status stays 0 in that case, so
// callers have to look at abortflag to tell it from success.
void endcommand() {
    core::state().cmdcount += 1;
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
}

bool askyes(const QString& text, const QString& title) {
    // 4 + 64 asks for Yes and No buttons with the information icon, and 6 is the answer Yes. Any
    // other answer counts as No.
    return core::showmsg(1, text, 4 + 64, title) == 6;
}

QString information() {
    return QStringLiteral("information");
}

// The box that stops a reading on a coordinate out of range.
void outofrange(const QString& word, const QString& prefix) {
    // Drops the five letters of "badst", so "badstx2" leaves "x2" for the message.
    const QString which = word.mid(5); // "x1", "y2", "z", ...
    const QString reason = prefix + which + QStringLiteral(" out of range");
    core::showmsg(1, msg(1197) + core::crlf + reason, 48, msg(92));
    endcommand();
}

} // namespace

void linesfileread(int16_t fileno, int16_t nlines, int16_t& status) {
    State& s = state();
    status = 0;
    int16_t beyond = 0, accepted = 0;
    QString last;
    while (!rt::fileEOF(fileno)) {
        const QString record = rt::fileLineInput(fileno).toLower();
        const QString word = linerecordparse(record, nlines, beyond, accepted);
        // Set after the parser has run, so the parser sees 0 during the first record only.
        s.recordsread = 1;
        if (core::isswitch(1)) {
            core::finmodule();
            return;
        }
        // Neutral records count as ok and so cover a bad record before them: "junk" followed by "*
        // end" ends as ok.
        const bool neutral =
            word == QLatin1String("com") || word == QLatin1String("leer") || word == QLatin1String("col");
        last = neutral ? QStringLiteral("ok") : word;
        if (word.startsWith(QLatin1String("badst"))) break;
    }
    s.bordermode = s.nbbordertags == 0 ? 2 : 1;
    if (s.bordermode == 2) {
        // only the lines stored can be told main or secondary
        const int n = std::min<int>({nlines, accepted, static_cast<int>(s.linetab.size()) - 1});
        bool secondaryseen = false;
        for (int i = 1; i <= n; ++i) {
            LineRec& li = s.linetab[i];
            // Counts the coordinates of line i found among the end points of earlier lines, x with
            // x and y with y, and the matches may come from different lines. Two are enough to
            // make it secondary: 0:0&10:7 after 0:0&10:0 shares x1, x2 and y1, which gives 3. The
            // first line has nothing before it and is always main.
            int count = 0;
            for (int j = 1; j < i; ++j) {
                const LineRec& lj = s.linetab[j];
                if (nearequal(li.x1, lj.x2) || nearequal(li.x1, lj.x1)) ++count;
                if (nearequal(li.x2, lj.x2) || nearequal(li.x2, lj.x1)) ++count;
                if (nearequal(li.y1, lj.y2) || nearequal(li.y1, lj.y1)) ++count;
                if (nearequal(li.y2, lj.y2) || nearequal(li.y2, lj.y1)) ++count;
                if (count == 4) break;
            }
            if (count >= 2) {
                li.mainflag = 0;
                secondaryseen = true;
            } else {
                li.mainflag = 1;
                if (secondaryseen) core::showmsg(0, msg(1402), 64, msg(98));
            }
        }
    }
    // Tested first, since with no line stored the questions about surplus or missing lines would
    // make no sense.
    if (accepted == 0) {
        if (askyes(msg(1377) + msg(196), information()))
            status = 500;
        else
            endcommand();
        return;
    }
    if (last.startsWith(QLatin1String("badst"))) {
        outofrange(last, QStringLiteral("coordonnée "));
        return;
    }
    if (last.startsWith(QLatin1String("bad")) && beyond > 0) {
        if (askyes(msg(1300) + msg(196), information()))
            status = 500;
        else
            endcommand();
        return;
    }
    if (last == QLatin1String("ok") && beyond > 0) {
        // Here Yes goes on with the first nlines pairs and No asks for a retry. In the questions
        // with 196 it is Yes that retries and No that ends the command.
        if (!askyes(msg(1300) + msg(287), information())) status = 500;
        return;
    }
    if (accepted < nlines) {
        if (!askyes(msg(1301) + msg(101), information())) endcommand();
    }
}

int32_t coordfileread(int16_t fileno, int16_t& status) {
    State& s = state();
    status = 0;
    // Sized in full before reading, with one entry more because points start at 1. They are cut to
    // the real count at the end.
    s.gcodex.assign(maxmoves + 1, 0.f);
    s.gcodey.assign(maxmoves + 1, 0.f);
    s.gcodecount = 0;
    QString last;
    while (!rt::fileEOF(fileno)) {
        const QString word = gcodeparse(rt::fileLineInput(fileno).toLower());
        if (core::isswitch(1)) {
            core::finmodule();
            return 0;
        }
        const bool neutral =
            word == QLatin1String("com") || word == QLatin1String("leer") || word == QLatin1String("n/a");
        last = neutral ? QStringLiteral("ok") : word;
        if (word.startsWith(QLatin1String("badst"))) break;
    }
    if (last.startsWith(QLatin1String("badst"))) {
        outofrange(last, QStringLiteral("coordonnée "));
        return 0;
    }
    // A bad last record rejects the whole file here, even without surplus moves. An empty file
    // asks nothing and returns 0 with status 0.
    if (last.startsWith(QLatin1String("bad"))) {
        if (askyes(msg(1300) + msg(196), information()))
            status = 500;
        else
            endcommand();
        return 0;
    }
    int32_t n = s.gcodecount;
    if (n > maxmoves) {
        // more moves than the tables hold: keep the first ones, as for surplus pairs
        if (!askyes(msg(1300) + msg(287), information())) {
            status = 500;
            return 0;
        }
        n = maxmoves;
        s.gcodecount = n;
    } else {
        s.gcodex.resize(n + 1);
        s.gcodey.resize(n + 1);
    }
    return n;
}

} // namespace bellows
