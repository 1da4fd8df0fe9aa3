/*
 * Merges two to twenty curve sets into one new .xy file, which then becomes the open set. choose
 * gathers the sources in memory, from files through readmergefile or from the open set through
 * readopenset, and settles the path of the result. build checks that the sets agree, composes the
 * complete file with composemerge, writes it and only then lets go of the set that was open. The
 * order of the sources decides the numbering, since curves and weighted points are renumbered
 * behind those of the earlier sources. fusion wraps both in a loop, so that a cancel or a
 * malformed source can start the merge over.
 */
#include "zelmcurvano/maintenance/FUSIONZ.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/backup.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/report.h"
#include "zelmcurvano/maintenance/setrecords.h"
#include "zelmcurvano/maintenance/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/series/newset.h"
#include "zelmcurvano/services/choosers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace maintenance {

namespace {

// mergenames is given one element more than this, as its element 0 stays unused.
constexpr int maxSources = 20;
// The curve number is a 2-byte integer and the point number a 4-byte one right behind it;
// composemerge overwrites both in the copied records.
constexpr int pointCurveAt = 16, pointNumberAt = 18; // fields of the point record
constexpr int weightCurveAt = 4;                     // point index at 0, curve at 4

using core::msg;

void print(const QString& line) {
    output::drz_print(11, 0, line, 0, 0);
}

// Curves count from 1, and the point count is the first field of the record. It is returned as
// stored, possibly negative; the callers turn a negative count into 0.
int32_t npointsof(const QByteArray& curves, int c) {
    return rt::getI32(curves, (c - 1) * core::curveRecLen);
}

// The sum is 64-bit because several 32-bit counts can exceed 32 bits together. Negative counts are
// taken as 0 here and in composemerge alike; the two must agree, since one sizes the point area
// and the other walks it.
int64_t totalpoints(const QByteArray& curves, int n) {
    int64_t p = 0;
    for (int c = 1; c <= n; ++c) p += std::max<int32_t>(0, npointsof(curves, c));
    return p;
}

// bytes [at, at + len) of b, zeros past its end; sets short when cut.
QByteArray slice(const QByteArray& b, int64_t at, int64_t len, bool& cut) {
    // With 100 bytes in b, at 90 and len 20, the result is the last 10 bytes followed by 10 zeros,
    // and cut becomes true. cut is never set back to false, so one flag can gather the outcome of
    // several calls.
    QByteArray out = b.mid(at, len);
    if (out.size() < len) {
        cut = true;
        out.append(QByteArray(len - out.size(), '\0'));
    }
    return out;
}

// Takes "O" and "o" as yes; an empty value or any other text counts as no.
bool yes(const QString& v) {
    return v.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The hook is empty until it is assigned through this reference, and writemerged calls it only
// when it is set.
std::function<void(const char*)>& mergefaulthook() {
    static std::function<void(const char*)> hook;
    return hook;
}

// Takes the file apart by computed offsets: parameter record, curves, points and weights, with a
// two-byte mark between the parts. The marks up to "C3" are stepped over without being compared.
// Parameters, curves and points that are too short are filled with zeros and mark the source
// malformed instead of failing, so the later steps can go by the counts.
MergeSource readmergefile(const QString& path) {
    MergeSource m;
    m.path = path;
    m.name = QFileInfo(path).fileName();
    const QByteArray b = rt::readFile(path);
    bool cut = false;
    m.param = core::ParamRec::decode(slice(b, 0, core::paramRecLen, cut));
    m.ncurves = std::max<int16_t>(0, m.param.nbcurves);
    // A count above the limit is taken as damage: the source goes on without curves, and the
    // tables are not sized by that number.
    if (m.ncurves > core::maxCurves) {
        m.ncurves = 0;
        cut = true;
    }
    const int64_t curvesat = core::paramRecLen + 2;
    m.curves = slice(b, curvesat, int64_t(m.ncurves) * core::curveRecLen, cut);
    const int64_t p = totalpoints(m.curves, m.ncurves);
    const int64_t pointsat = curvesat + int64_t(m.ncurves) * core::curveRecLen + 2;
    m.points = slice(b, pointsat, p * core::pointRecLen, cut);
    // The weights run from "C3" to "D4"; the curve records' counts say where
    // "D4" should be, a scan finds it otherwise.
    const int64_t weightsat = pointsat + p * core::pointRecLen + 2;
    int64_t w = 0;
    for (int c = 1; c <= m.ncurves; ++c) w += std::max<int32_t>(0, rt::getI32(m.curves, (c - 1) * 62 + 48));
    // k counts whole weight records from the start of the weights, so the mark is looked for on
    // record boundaries only.
    auto isd4 = [&](int64_t k) { return b.mid(weightsat + k * core::weightRecLen, 2) == "D4"; };
    // If the curve records announce 3 and 2 weights, the mark is expected behind 5 records. When
    // it is not there, the search begins again at record 0 and the first hit decides the number of
    // weights.
    if (!isd4(w)) {
        w = 0;
        while (weightsat + w * core::weightRecLen + 2 <= b.size() && !isd4(w)) ++w;
        if (!isd4(w)) cut = true;
    }
    m.weights = b.mid(weightsat, w * core::weightRecLen);
    // Without a mark the search stops where the file has no room left for one, and the last record
    // before that point may be incomplete; only whole records are kept.
    m.weights.truncate(m.weights.size() / core::weightRecLen * core::weightRecLen);
    m.malformed = cut || b.size() < core::paramRecLen;
    return m;
}

// Takes the set from its companions, so that edits no save has written yet are merged too; curfile
// gives just the path and the name.
MergeSource readopenset() {
    const auto& s = core::state();
    const Companions c = readcompanions();
    MergeSource m;
    m.path = s.curfile;
    m.name = QFileInfo(s.curfile).fileName();
    m.param = core::ParamRec::decode(c.param);
    m.ncurves = std::max<int16_t>(0, m.param.nbcurves);
    bool cut = false;
    m.curves = slice(c.curves, 0, int64_t(m.ncurves) * core::curveRecLen, cut);
    m.points = readpoints(1, int32_t(totalpoints(m.curves, m.ncurves)));
    // What a save would write: the live records ahead of the stale ones.
    if (c.hasweights && yes(s.weighted))
        m.weights = c.weights.left(int64_t(std::max(0, s.nbweights)) * core::weightRecLen);
    // For the open set a short curve table is the one sign of damage looked at. The weights stay
    // empty when the set is not weighted.
    m.malformed = cut;
    return m;
}

// Answers false when there are no sources or when their date letters differ, and out is then
// untouched, as it is assigned after the loop. On success six fields are set and the rest of out
// keeps its values.
bool mergeparams(const std::vector<MergeSource>& sources, core::ParamRec& out) {
    if (sources.empty()) return false;
    const QString dates = sources.front().param.dates;
    bool chx = true, chy = true, weighted = false;
    int16_t colour = 0;
    for (const MergeSource& m : sources) {
        if (m.param.dates.compare(dates, Qt::CaseInsensitive) != 0) return false;
        // One "N" among the sources is enough to make the result "n". Colour and weighting go the
        // other way: one source that has them turns them on for the merged set.
        if (m.param.chvarx.toUpper() == QLatin1String("N")) chx = false;
        if (m.param.chvary.toUpper() == QLatin1String("N")) chy = false;
        if (m.param.colouropt == 1) colour = 1;
        if (yes(m.param.weighting)) weighted = true;
    }
    // The list below is an order of preference: sources with 3 and 1 give 1, and a 2 in any source
    // wins. Without dates, or when no source has one of the four values, the result stays 0.
    int16_t dateopt = 0;
    if (yes(dates))
        for (int16_t want : {2, 1, 3, 4})
            if (std::any_of(sources.begin(), sources.end(),
                            [&](const MergeSource& m) { return m.param.dateopt == want; })) {
                dateopt = want;
                break;
            }
    out.chvarx = chx ? QStringLiteral("o") : QStringLiteral("n");
    out.chvary = chy ? QStringLiteral("o") : QStringLiteral("n");
    out.colouropt = colour;
    out.weighting = weighted ? QStringLiteral("O") : QStringLiteral("n");
    out.dateopt = dateopt;
    out.nonumpts = 0;
    return true;
}

// Returns the complete bytes of the merged file and gives its number of points in points. param is
// a copy, so the curve count set here does not reach the caller's record.
QByteArray composemerge(const std::vector<MergeSource>& sources, core::ParamRec param, int32_t& points) {
    int64_t ncurves = 0, npoints = 0, nweights = 0;
    for (const MergeSource& m : sources) {
        ncurves += m.ncurves;
        npoints += m.points.size() / core::pointRecLen;
        nweights += m.weights.size() / core::weightRecLen;
    }
    // Tested on the 64-bit sums, before they are narrowed to the 16-bit curve number and the
    // 32-bit point total.
    if (ncurves > core::maxCurves || npoints > INT32_MAX) rt::raise(rt::errOverflow);
    param.nbcurves = int16_t(ncurves);
    // The length follows the flags of param, so the comment records have the format that the
    // parameter record in front of them announces.
    const bool ext = core::extendedcomments(param.optflags);
    const int commentlen = ext ? core::commentRecXLen : core::commentRecLen;
    QByteArray out;
    out.reserve(core::xyfilelength(int(ncurves), npoints, nweights, commentlen, 0));
    out += param.encode();
    out += "A1";
    for (const MergeSource& m : sources) out += m.curves;
    out += "B2";
    // Points: the records as stored, only the curve and point numbers changed.
    const qsizetype pointsat = out.size();
    out.resize(pointsat + npoints * core::pointRecLen);
    char* dst = out.data() + pointsat;
    int16_t k = 0;
    std::vector<int32_t> before; // points of the earlier sources, per source
    before.reserve(sources.size());
    int32_t running = 0;
    for (const MergeSource& m : sources) {
        // Sources of 5 and 4 points give 0 and 5 here: the amounts by which the point indexes of
        // their weights are raised further down.
        before.push_back(running);
        const char* src = m.points.constData();
        int64_t at = 0;
        for (int c = 1; c <= m.ncurves; ++c) {
            // k runs on across the sources while i starts at 1 in each curve. After a source of 2
            // curves, curve 1 of the next one becomes curve 3, with its points still numbered from
            // 1.
            ++k;
            const int32_t n = std::max<int32_t>(0, npointsof(m.curves, c));
            // The copy goes by the curve counts, so the points of a source must hold at least as
            // many records as these add up to; the zero filling in readmergefile keeps this true
            // for a cut file.
            std::memcpy(dst, src + at, size_t(n) * core::pointRecLen);
            for (int32_t i = 1; i <= n; ++i) {
                char* r = dst + int64_t(i - 1) * core::pointRecLen;
                std::memcpy(r + pointCurveAt, &k, 2); // little-endian host, as the records
                std::memcpy(r + pointNumberAt, &i, 4);
            }
            dst += int64_t(n) * core::pointRecLen;
            at += int64_t(n) * core::pointRecLen;
            running += n;
        }
    }
    points = running;
    out += "C3";
    // Weights grouped by merged curve in their stored order (a counting sort
    // per set); a record naming no curve of its set is dropped.
    // A weight's point is its record number in its whole set: the records
    // of the earlier sources come before it in the merged set.
    int16_t first = 0;
    size_t j = 0;
    for (const MergeSource& m : sources) {
        const int32_t raise = before[j++];
        const int64_t count = m.weights.size() / core::weightRecLen;
        const char* src = m.weights.constData();
        auto curveof = [&](int64_t i) {
            int16_t c;
            std::memcpy(&c, src + i * core::weightRecLen + weightCurveAt, 2);
            return c;
        };
        // Curve c is counted at c + 1, so that after the running sum start[c] is the first slot of
        // curve c and the last element the number of weights kept. For 2 curves and weights of
        // curves 2, 1, 2 the sums are 0, 0, 1, 3: curve 1 gets slot 0, curve 2 slots 1 and 2.
        std::vector<int64_t> start(size_t(m.ncurves) + 2, 0);
        for (int64_t i = 0; i < count; ++i)
            if (const int16_t c = curveof(i); c >= 1 && c <= m.ncurves) ++start[size_t(c) + 1];
        for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        const qsizetype at = out.size();
        out.resize(at + start.back() * core::weightRecLen);
        // Taken after the resize, which may move the buffer.
        char* base = out.data() + at;
        for (int64_t i = 0; i < count; ++i) {
            const int16_t c = curveof(i);
            if (c < 1 || c > m.ncurves) continue;
            // Each record takes the next free slot of its curve, which keeps the stored order
            // within the curve.
            char* r = base + start[size_t(c)]++ * core::weightRecLen;
            std::memcpy(r, src + i * core::weightRecLen, core::weightRecLen);
            // With 2 curves and 5 points before this source, a weight for its curve 1 and point 3
            // becomes one for curve 3 and point 8. Fields are read and written with memcpy because
            // they need not be aligned in the record.
            const int16_t merged = int16_t(first + c);
            int32_t point;
            std::memcpy(&point, r, 4);
            point += raise;
            std::memcpy(r, &point, 4);
            std::memcpy(r + weightCurveAt, &merged, 2);
        }
        // Raised even when the source has no weights, so that the curve numbers stay in step with
        // those given to the points.
        first = int16_t(first + m.ncurves);
    }
    out += "D4";
    // The comment records are blank: no comments of the sources are carried into the merged set.
    out += QByteArray(int64_t(core::commentCount) * commentlen, ' ');
    out += "E5";
    return out;
}

void writemerged(const QString& path, const QByteArray& bytes) {
    // Both calls come before the file is touched, so a hook that throws at either stage leaves the
    // result unwritten.
    if (mergefaulthook()) mergefaulthook()("write");
    if (mergefaulthook()) mergefaulthook()("rename");
    // The one routine that puts a file in place checks write, sync, close and rename.
    rt::replaceFile(path, bytes);
}

void dokil() {
    auto& st = state();
    // Empty names and files already gone are passed over. When a removal fails the user chooses
    // between going on with the next file and stopping; mergecleaned is set in both cases.
    for (const QString& p : st.mergemembers) {
        if (p.isEmpty() || !QFileInfo::exists(p)) continue;
        if (QFile::remove(p)) continue;
        // Built for its description only, and not thrown.
        const rt::Error e(rt::errPermissionDenied);
        if (core::showmsg(1, e.description() + QStringLiteral(". ") + msg(101), 36, msg(98)) != rt::btnYes)
            break;
    }
    core::state().mergecleaned = QStringLiteral("O");
}

namespace {

// Go passes on to the next step, End finishes the command, and Restart drops the sources gathered
// so far and begins with none.
enum class Next { Go, End, Restart };

// Lets go of the set open in this instance: saved first when it changed; its
// workspace kept for the next open to offer back when the save failed,
// removed otherwise.
void letgoofset() {
    auto& s = core::state();
    // Makes a second call harmless: choose may already have let the set go when build gets here.
    if (s.curfile.isEmpty()) return;
    core::closefile(0);
    // Asked twice, before and after the save: a mark that is still set afterwards is how a failed
    // save shows.
    auto changed = [&s] {
        return s.datamodified != 0 ||
               std::any_of(s.modtable.begin(), s.modtable.end(), [](bool b) { return b; });
    };
    // The set's own file gets what the user did to it before the merge; only
    // what no save could write stays behind for the next open to offer back.
    if (changed()) core::savedataset();
    if (changed()) {
        core::lockcountout();
        core::detachworkspace();
        // Only the names are forgotten here, so the state no longer points to the workspace that
        // was set aside.
        for (QString* p : {&s.curfile2, &s.curfile3, &s.curfile4, &s.curfile5, &s.curfile6, &s.tuningfile})
            p->clear();
    } else {
        core::releaseset();
    }
    s.modtable.fill(false);
    s.datamodified = 0;
    s.curfile.clear();
}

void page(const std::vector<MergeSource>& chosen, bool prompt) {
    output::drz_cls(11, 0);
    print(QString());
    print(QString());
    print(msg(342));
    print(msg(343));
    // The first page of a merge comes without the list. Later ones name the sources so far and
    // give the number of the next: with 2 chosen, 3 is shown.
    if (prompt) {
        for (const MergeSource& m : chosen) print(msg(988) + m.name);
        const QString tab(QChar(9));
        print(msg(346) + tab + QString::number(chosen.size() + 1) + tab + msg(347));
    }
    output::state().printkeymode = QStringLiteral("ena");
}

// The common file dialog; the chosen path, empty when cancelled.
QString filedialog(const rt::FileRequest& req) {
    auto& s = core::state();
    // Set just for the time the dialog is open.
    s.dialogbusy = QStringLiteral("o");
    const rt::FileReply reply = rt::fileSeam().ask(req);
    s.dialogbusy.clear();
    return reply.cancelled ? QString() : reply.path;
}

void abandon() {
    auto& s = core::state();
    s.cmdcount += 1;
    s.abortflag = QStringLiteral("O");
    core::finmodule();
}

// Step 3: a source file chosen and read; Go with it in out.
Next choosesource(MergeSource& out) {
    auto& s = core::state();
    for (;;) {
        core::closefile(0);
        rt::FileRequest req;
        req.kind = rt::FileRequest::Open;
        req.filter = services::dialogfilter(9);
        req.filterIndex = 3;
        req.defaultExt = QStringLiteral("xy");
        const QString path = filedialog(req);
        if (core::isswitch(1)) return Next::End;
        // Tested here as well, because a name typed in the dialog need not follow its filter.
        const bool xy = path.endsWith(QLatin1String(".xy"), Qt::CaseInsensitive);
        // An empty file is refused like no file; it is the user's, so it stays.
        if (path.isEmpty() || !xy || !QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
            if (core::showmsg(1, msg(17), 33, msg(118)) == rt::btnOK) continue;
            s.cmdcount += 1;
            core::finmodule();
            return Next::End;
        }
        // A malformed file is still handed back with Go; choose asks the user about it.
        out = readmergefile(path);
        return Next::Go;
    }
}

// Step 1 to 6: the sources in order and the result's path.
Next choose(std::vector<MergeSource>& sources, QString& result) {
    auto& s = core::state();
    auto& st = state();
    auto& m = messages::state();
    sources.clear();
    maintenance::reportsurface();
    page(sources, false);
    output::showmodal(1, 0, 0);
    if (core::isswitch(2)) return Next::End;
    // Reset on each entry, since a restart calls choose again and the names and paths of the
    // dropped attempt would otherwise stay in the lists.
    st.mergesets = 0;
    st.mergenames.assign(maxSources + 1, QString());
    s.mergepaths.clear();
    st.mergemembers.assign(6, QString());
    st.maxweights = 0;
    core::showmsg(0, msg(344), 64, msg(37));
    bool first = true;
    if (!s.curfile.isEmpty()) {
        // On yes the open set becomes source 1 and stays in place until build has written the
        // result. Otherwise it is saved if changed and let go before a file is chosen.
        if (core::showmsg(1, msg(755) + s.curfile, 36, msg(756)) == rt::btnYes) {
            sources.push_back(readopenset());
            first = false;
        } else {
            bool changed = false;
            for (int k = 1; k <= 15; ++k) changed = changed || s.modtable[size_t(k)];
            if (changed)
                core::savedataset();
            else
                core::resetmark();
            letgoofset();
        }
    }
    for (;;) {
        if (first) {
            MergeSource src;
            const Next n = choosesource(src);
            if (n != Next::Go) return n;
            sources.push_back(src);
            first = false;
        }
        // The reference holds only until the push_back at the end of this pass, which may move the
        // elements; the next pass takes a new one.
        MergeSource& last = sources.back();
        // Yes starts the whole choice over. Any other answer keeps the source, with zeros where
        // its data was cut.
        if (last.malformed) {
            const QString t = msg(350) + QString::number(sources.size()) + msg(351);
            if (core::showmsg(1, t, 36, msg(58)) == rt::btnYes) return Next::Restart;
        }
        st.mergesets = int16_t(sources.size());
        st.mergenames[size_t(st.mergesets)] = last.name;
        s.mergepaths << last.path;
        s.mergecurrent = st.mergesets;
        for (int c = 1; c <= last.ncurves; ++c)
            st.maxweights =
                int16_t(std::max<int32_t>(st.maxweights, rt::getI32(last.curves, (c - 1) * 62 + 48)));
        // One source is no merge, so the second is fetched without a question. From two on the
        // user is asked, and at twenty the loop ends by itself.
        bool another = sources.size() < 2;
        while (!another) {
            if (sources.size() >= size_t(maxSources)) break;
            messages::resetf3();
            // 345 carries its own "(by default no)".
            m.msgtext = messages::addmsg(1, core::getmsg(345, 1));
            m.needanswer = QStringLiteral("n");
            m.defanswer.clear();
            m.f3showcancel = QStringLiteral("N");
            messages::f3turn();
            m.f3showcancel.clear();
            if (core::isswitch(1)) {
                s.cmdcount += 1;
                core::finmodule();
                return Next::End;
            }
            m.keptanswer = m.answer;
            if (m.answer == QLatin1String("o") || m.answer == QLatin1String("O")) {
                another = true;
                break;
            }
            // Declining another file has to be confirmed; without the confirmation the loop puts
            // the question again.
            const QString proposed = QStringLiteral("oui/yes");
            const QString a = messages::inputdlg(
                QStringLiteral("pas d'autre fichier/No other file. ") + msg(287), msg(102), proposed, 0, 0);
            if (core::isswitch(3)) return Next::End;
            // The proposed answer is a yes in both languages, though its
            // first letter is the French one.
            if (a == proposed || messages::yesno(a, QString()) == QLatin1String("O")) break;
        }
        if (!another) break;
        page(sources, true);
        output::showmodal(1, 0, 0);
        if (core::isswitch(2)) return Next::End;
        MergeSource src;
        const Next n = choosesource(src);
        if (n != Next::Go) return n;
        sources.push_back(src);
    }
    // Step 6: the result's name.
    messages::resetf3();
    m.msgtext = messages::addmsg(1, msg(348) + msg(349) + QStringLiteral("\r\n") + msg(779) +
                                        QStringLiteral("\r\n") + msg(778));
    m.needanswer = QStringLiteral("n");
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    if (core::isswitch(1)) return Next::End;
    for (;;) {
        rt::FileRequest req;
        req.kind = rt::FileRequest::Save;
        req.filter = QStringLiteral("data file (*.xy)|*.xy");
        req.defaultExt = QStringLiteral("xy");
        req.flags = 2; // prompt before overwriting
        // Cancelling here is raised as an error that fusion catches; the user may then start the
        // whole merge again, with the sources to be chosen anew.
        const QString path = filedialog(req);
        // No path is the dialog's cancel.
        if (path.isEmpty()) rt::raise(rt::errCancel);
        QFileInfo fi(path);
        QString base = fi.fileName();
        // The extension is taken off and put back in small letters: "A.XY" gives the base "A" and
        // the target "A.xy". A bare ".xy" leaves an empty base and is refused.
        if (base.endsWith(QLatin1String(".xy"), Qt::CaseInsensitive)) base.chop(3);
        if (base.isEmpty()) {
            core::showmsg(0, msg(39), 32, msg(118));
            continue;
        }
        st.newbasename = s.mergename = base;
        st.newfolder = fi.absolutePath() + QLatin1Char('/');
        const QString target = st.newfolder + base + QStringLiteral(".xy");
        // The result must not overwrite one of the sets it is made from.
        const QString canon = QFileInfo(target).canonicalFilePath();
        // Absolute paths catch the same name, canonical ones the same file reached through a link.
        // canonicalFilePath is empty for a file that does not exist, so an empty canon must not be
        // compared.
        bool clash = false;
        for (const MergeSource& src : sources)
            clash = clash || QFileInfo(src.path).absoluteFilePath() == QFileInfo(target).absoluteFilePath() ||
                    (!canon.isEmpty() && QFileInfo(src.path).canonicalFilePath() == canon);
        if (clash) {
            core::showmsg(0, msg(39), 32, msg(118));
            continue;
        }
        // The verdict comes back in namerefused; a refused name opens the file dialog again.
        services::checkfname();
        if (s.namerefused == QLatin1String("O")) continue;
        result = target;
        break;
    }
    return Next::Go;
}

// Part two: compatibility, parameters, writing; the result becomes the current set.
void build(const std::vector<MergeSource>& sources, const QString& result) {
    auto& s = core::state();
    auto& st = state();
    core::ParamRec merged;
    if (!mergeparams(sources, merged)) {
        core::showmsg(0, msg(352), 16, msg(353));
        s.cmdcount += 1;
        core::finmodule();
        return;
    }
    // The last source's record is the starting point that newfileparams works from. The settings
    // merged from all sources are laid over the outcome afterwards, so they win over both.
    s.parambuf = sources.back().param;
    series::newfileparams(0, 0, 0, 0);
    if (core::isswitch(1)) return;
    core::ParamRec p = s.parambuf;
    p.chvarx = merged.chvarx;
    p.chvary = merged.chvary;
    p.colouropt = merged.colouropt;
    p.weighting = merged.weighting;
    p.dateopt = merged.dateopt;
    p.nonumpts = 0;
    int32_t points = 0;
    const QByteArray bytes = composemerge(sources, p, points);
    // Written before anything is removed or let go: if this throws, the former set is still in
    // place and dokil has deleted nothing.
    writemerged(result, bytes);
    dokil();
    st.mergedpoints = points;
    // The former set (kept as the first source) is let go only now that the result is written.
    letgoofset();
    // These must follow letgoofset, which clears curfile.
    s.curfile = s.chosenpath = result;
    s.curfolder = result;
    s.curfilename = st.newbasename;
    s.titlefile = QFileInfo(result).fileName();
    s.lockdeclined = QStringLiteral("n");
    // The other id is meant for the opening alone, so the former one is kept and put back right
    // after it.
    const QString keepid = s.modid;
    s.modid = QStringLiteral("fusionresult"); // the result is opened like any chosen set
    core::openregroup();
    s.modid = keepid;
    core::closefile(0);
    st.mergedresult = QStringLiteral("O");
    // Read from the composed bytes, because the curve count was set in composemerge's own copy and
    // p still has the old one.
    s.nbcourbes = core::ParamRec::decode(bytes.left(core::paramRecLen)).nbcurves;
}

} // namespace

void fusion() {
    auto& s = core::state();
    // Only a cancel answered with yes goes round again; the other paths return. The sources and
    // the result path are declared inside, so a new round starts with them empty.
    for (;;) {
        try {
            s.modid = QStringLiteral("fusion");
            s.cmdcount = 1;
            s.mergeid = QStringLiteral("fusion");
            // The sources are read where they lie: nothing of the merge's own
            // lies beside them for the regrouping to remove.
            s.mergecleaned = QStringLiteral("O");
            Next n = Next::Restart;
            std::vector<MergeSource> sources;
            QString result;
            while (n == Next::Restart) n = choose(sources, result);
            if (n == Next::End) return;
            build(sources, result);
            return;
        } catch (const rt::Error& e) {
            core::closefile(0);
            // Declining the new start falls through to abandon, as do the other errors once they
            // have been reported with the place where they arose.
            if (e.number() == 380 || e.number() == rt::errCancel) {
                if (core::showmsg(1, e.description() + QStringLiteral(".") + msg(196), 36, msg(98)) ==
                    rt::btnYes)
                    continue;
            } else {
                core::seterrwhere();
                core::showmsg(
                    0, e.description() + QLatin1Char(' ') + s.errwhere + QStringLiteral(". ") + msg(698), 16,
                    msg(98));
            }
            abandon();
            return;
        }
    }
}

} // namespace maintenance
