/*
 * Encodes which of three filters a point passed as a sum of the weights 1, 2 and 4, and carries
 * that sum as a digit mark, a letter or a label. The weights, the keep option and the warning flag
 * are shared state, so setfilterweights must run before marks or letters are computed. Unexpected
 * old values raise filterwarn, and the mark and letter updates then call a replaceable hook. The
 * last function stores a filter's description in the comment file and adjusts the parameter record
 * to it.
 */
#include "zelmcurvano/acquisition/filtermarks.h"

#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/services/services.h"

namespace acquisition {

namespace {

// Nothing here lowers filterwarn, so while it stays 1 each later call of filtermark or
// anchorletter runs the hook again, even when its own input was good.
void anomalyshown() {
    if (core::state().filterwarn == 1 && filteranomalyhook()) filteranomalyhook()();
}

// The range is tested before the cast, since converting a double that does not fit is undefined.
// Text without a leading number counts as 0, so a blank mark means that no filter was passed yet.
int16_t markvalue(const QString& mark) {
    const double v = rt::Val(mark);
    return (v >= -32768 && v <= 32767) ? static_cast<int16_t>(v) : int16_t{-1};
}

bool extended() {
    return core::extendedcomments(core::state().parambuf.optflags);
}

// Leaves the whole record in the shared buffer. putcommentline writes that same buffer back, so
// the last record read decides which flags and label are written.
QString commentline(int16_t k) {
    auto& s = core::state();
    if (extended()) {
        s.commentbufx =
            core::CommentRecX::decode(rt::fileGet(core::setfile_comments, k, core::commentRecXLen));
        return s.commentbufx.line;
    }
    s.commentbuf = core::CommentRec::decode(rt::fileGet(core::setfile_comments, k, core::commentRecLen));
    return s.commentbuf.line;
}

// Writes the buffer just read back as record k with a new line (cut to the
// field width); the flags and the label stay.
void putcommentline(int16_t k, const QString& line) {
    auto& s = core::state();
    if (extended()) {
        s.commentbufx.line = line.left(200);
        rt::filePut(core::setfile_comments, k, s.commentbufx.encode());
    } else {
        s.commentbuf.line = line.left(70);
        rt::filePut(core::setfile_comments, k, s.commentbuf.encode());
    }
}

bool blank(const QString& line) {
    return rt::Trim(line).isEmpty();
}

QString msgtext(int n) {
    return core::msg(static_cast<int16_t>(n));
}

} // namespace

// Returns a reference to one static function, so an assignment through it replaces the hook for
// the rest of the run.
std::function<void()>& filteranomalyhook() {
    static std::function<void()> hook = [] {
        int16_t m = 992;
        services::waitbox(m);
    };
    return hook;
}

void setfilterweights() {
    state().filterweights = {0, 1, 2, 4};
}

// Old marks above 3 are refused because they already contain the weight 4. With old mark '3' and n
// = 3 the sum is 4 + 3 = 7, the largest possible, so the result is a single digit.
char markbyte(char oldmark, int16_t n, const QString& keep, bool& anomaly) {
    anomaly = false;
    if (keep != QLatin1String("n")) return '1';
    const int16_t v = markvalue(QString(QLatin1Char(oldmark)));
    if (v < 0 || v > 3 || n < 0 || n > 3) {
        anomaly = true;
        return ' ';
    }
    return static_cast<char>('0' + (state().filterweights[n] + v) % 10);
}

// Unlike markbyte, a refused mark comes back as an empty string, not as a blank.
QString filtermark(const QString& oldmark, int16_t n) {
    QString out;
    if (state().filterkeep == QLatin1String("n")) {
        const int16_t v = markvalue(oldmark);
        if (v >= 0 && v <= 3 && n >= 0 && n <= 3) {
            out = QString::number(state().filterweights[n] + v).right(1);
        } else {
            core::state().filterwarn = 1;
        }
    } else {
        out = QStringLiteral("1");
    }
    anomalyshown();
    return out;
}

void anchorletter(int16_t n) {
    auto& field = core::state().parambuf.anchorpos;
    const int16_t w = (n >= 0 && n <= 3) ? state().filterweights[n] : int16_t{0};
    if (state().filterkeep == QLatin1String("n")) {
        const int c = field.isEmpty() ? 0 : field.at(0).unicode();
        // An empty field, a blank, '*', '+' or '-' holds no combination yet, so the letter starts
        // from 96, the code before 'a': filter 3 gives 96 + 4 = 'd'.
        if (c == 0 || c == 32 || c == 42 || c == 43 || c == 45) {
            // Letters 'a' to 'c' stand for combinations 1 to 3 and take the weight on top: 'b'
            // with filter 3 gives 98 + 4 = 'f'.
            field = QChar(96 + w);
        } else if (c >= 97 && c <= 99) {
            field = QChar(c + w);
        } else {
            core::state().filterwarn = 1;
            field = QChar(48 + w);
        }
    } else {
        field = QStringLiteral("a");
    }
    anomalyshown();
}

int16_t filterlevel(const QString& mark) {
    const int16_t v = markvalue(mark);
    if (v == 1) return 1;
    if (v == 2 || v == 3) return 2;
    if (v >= 4 && v <= 7) return 3;
    return 0;
}

// Digits are settled without building a string; other characters go through the text version so
// that both overloads agree.
int16_t filterlevel(char mark) {
    switch (mark) {
    case '1': return 1;
    case '2':
    case '3': return 2;
    case '4':
    case '5':
    case '6':
    case '7': return 3;
    default: return mark >= '0' && mark <= '9' ? 0 : filterlevel(QString(QLatin1Char(mark)));
    }
}

QString filtercode(int16_t code) {
    static const char* const labels[] = {"(0)", "(1)", "(2)", "(1,2)", "(3)", "(1,3)", "(2,3)", "(1,2,3)"};
    if (code < 0 || code > 7) return QString();
    return QString::fromLatin1(labels[code]);
}

int16_t filterletter(const QString& letter) {
    const int c = letter.isEmpty() ? 0 : letter.at(0).unicode();
    if (c == 0 || c == 32) return 0;
    if (c - 96 >= 1 && c - 96 <= 7) return static_cast<int16_t>(c - 96);
    // Only the flag is raised here; the hook is not called.
    core::state().filterwarn = 1;
    return 0;
}

// For codes up to 7 the three shifts together test whether any common bit is left. With p = 6 and
// k = 3 the common part is 2: union passes, intersection fails because 2 is not 3. With k = 0
// union passes nothing and intersection everything.
int16_t filterpass(int16_t p, int16_t k) {
    const auto s = static_cast<uint16_t>(p & k);
    const QString& mode = core::state().filtmode;
    if (mode.isEmpty() || mode == QLatin1String("union"))
        return (s >> 2) == 1 || (s >> 1) == 1 || s == 1 ? 1 : 0;
    return s == static_cast<uint16_t>(k) ? 1 : 0;
}

// The search text leaves out the first letters, so "Filter : 2" is recognized as well as "filter :
// 2".
bool describesfilter(const QString& line, int16_t i) {
    return line.contains(QStringLiteral("lter : ") + QString::number(i));
}

void filtercomment(int16_t n) {
    if (n < 1 || n > 3) return;
    const int16_t own = static_cast<int16_t>(26 - n);
    const QString line = commentline(own);
    if (!blank(line) && !describesfilter(line, n)) {
        // A user comment: it goes to the first free line below, never lost
        // without the user's word.
        int16_t free = 0;
        for (int16_t k = static_cast<int16_t>(own - 1); k >= 1 && free == 0; --k)
            if (blank(commentline(k))) free = k;
        if (free > 0) {
            // The search left another record in the buffer. Reading the own record again lets the
            // moved comment keep its own flags and label.
            commentline(own);
            putcommentline(free, line);
        } else {
            const bool fr = core::french();
            const QString ask =
                fr ? QStringLiteral("Aucune ligne de commentaire n'est libre : le commentaire de la ligne %1 "
                                    "\"%2\" sera remplacé par la description du filtre. Voulez-vous le "
                                    "remplacer ?")
                   : QStringLiteral("No comment line is free: the comment of line %1 \"%2\" would be "
                                    "replaced by the description of the filter. Do you want to replace it ?");
            // Any reply but 6 returns before either file is written.
            if (core::showmsg(1, ask.arg(own).arg(rt::Trim(line)), 36, msgtext(991)) != 6) return;
        }
        // The own record must be back in the buffer, since the search may have ended on another
        // one.
        commentline(own);
    }
    putcommentline(own, state().filtertext);
    auto& p = core::state().parambuf;
    // Only ever lowers the count: for filter 2 a count of 25 becomes 23, while 10 stays 10.
    if (p.nblines > 25 - n) p.nblines = static_cast<int16_t>(25 - n);
    rt::filePut(core::setfile_params, 1, p.encode());
}

} // namespace acquisition
