/*
 * Runs the steps around a pattern's geometry: it derives line equations and lengths, lists and
 * checks the lines page by page, and writes the lines file. The file stays open between two
 * generator calls: firstlinesblock opens it and writes block 1, and finishframes later writes
 * block 2 and closes it. The number, work path and final path are kept in the shared state
 * meanwhile, and an empty linesworkpath means that no file is pending. Writing goes to a ".part"
 * file, which takes the chosen name only after a successful close.
 */
#include "zelmcurvano/bellows/patternrun.h"

#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/bellows/borders.h"
#include "zelmcurvano/bellows/filedialogs.h"
#include "zelmcurvano/bellows/geometry.h"
#include "zelmcurvano/bellows/numtext.h"
#include "zelmcurvano/bellows/state.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/listedit/report.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/services/services.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <cstdio>

namespace bellows {

namespace {

constexpr int16_t picture = 11; // the graph window's picture

void print(const QString& text) {
    output::drz_print(picture, 0, text, 0, 0);
}

using core::msg;

// The common ending for an abandoned question, a cancelled dialog and a failed open; the answer
// "annul" does not come through here.
void giveup(int16_t& status) {
    core::state().cmdcount += 1;
    status = 9;
    core::finmodule();
}

} // namespace

// The hook is returned by reference so that a test can assign it; while it is empty, headerfigures
// reads the system clock.
std::function<std::pair<QString, QString>()>& clocktexts() {
    static std::function<std::pair<QString, QString>()> hook;
    return hook;
}

HeaderFigures headerfigures() {
    const State& s = state();
    HeaderFigures h;
    h.wff = s.figs.wff;
    h.wrf = s.figs.wrf;
    h.hrf = s.figs.hrf;
    h.diagonal = s.figs.diagonal;
    h.cenlentop = s.figs.cenlentop;
    h.cenlensid = s.figs.cenlensid;
    h.cornlentopfrm = s.figs.cornlentopfrm;
    h.cornlensidfrm = s.figs.cornlensidfrm;
    h.cameraname = s.cameradesc;
    h.shapeword = s.shapeword;
    if (clocktexts()) {
        std::tie(h.datetext, h.timetext) = clocktexts()();
    } else {
        // The clock is read once for both texts, so date and time cannot fall on different sides
        // of midnight.
        const QDateTime now = QDateTime::currentDateTime();
        h.datetext = QLocale::system().toString(now.date(), QLocale::ShortFormat);
        h.timetext = now.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return h;
}

void lineequations(int16_t nlines) {
    auto& tab = state().linetab;
    for (int16_t i = 1; i <= nlines; ++i) {
        float a = 0, b = 0;
        if (linethrough(i, a, b) == 1) {
            tab[i].slope = a;
            tab[i].intercept = b;
            tab[i].eqtext =
                QStringLiteral("y=") + rt::CStrSingle(a) + QStringLiteral("* x + ") + rt::CStrSingle(b);
        } else {
            // Without an equation the numbers are zeroed and the text says so, so eqtext is what
            // tells this case from a true zero slope.
            tab[i].slope = 0;
            tab[i].intercept = 0;
            tab[i].eqtext = QStringLiteral("indéterminé/undefined");
        }
        LineRec& l = tab[i];
        // The length is set whether or not the line has an equation, as the listing checks every
        // line against it.
        l.length = dist(l.x1, l.y1, l.x2, l.y2);
    }
}

bool listlines(int16_t nfold, int16_t nlines, const QStringList& figurelines,
               const std::function<LineRef(int)>& reference, const ListStyle& style) {
    output::drz_cls(picture, 0);
    for (const QString& l : figurelines) print(l);
    // The figure lines already fill part of the first page: the overlap model passes 11, so
    // counting starts at 11.
    int16_t counter = static_cast<int16_t>(figurelines.size());
    const QString heading = QString(20, QLatin1Char(' ')) + msg(1417);
    for (int16_t i = 1; i <= nlines; ++i) {
        const LineRec& l = state().linetab[i];
        const QString n = QString::number(i);
        print(msg(1420) + n + style.pointsep + decformat(l.x1, 4) + QStringLiteral(" , ") +
              decformat(l.y1, 4) + QStringLiteral(" ; ") + decformat(l.x2, 4) + QStringLiteral(" , ") +
              decformat(l.y2, 4));
        print(msg(295) + QStringLiteral(" of line : ") + n + style.eqsep + l.eqtext);
        const LineRef r = reference(i);
        // The difference is narrowed to single precision once, and both the colour and the work
        // log use that value.
        const float d = rt::CSng(l.length - r.value);
        if (r.check) {
            output::drz_forecolor(picture, 0, nearequal(d, 0) ? 0xFF0000 : 0xFF);
            print(r.checktext.isEmpty() ? msg(1421) + r.kind + decformat(l.length, 4) +
                                              QStringLiteral(" ; ") + decformat(r.value, 4)
                                        : r.checktext);
            // Back to black, or the next entry's point and equation lines would take the colour of
            // this check.
            output::drz_forecolor(picture, 0, 0);
            counter += style.checkstep;
        }
        if (r.check && r.log) {
            if (r.logdiff)
                core::traceprint(9, r.logprefix + n + QStringLiteral(" : ") + decformat(d, 4));
            else
                core::traceprint(9, r.logprefix + n + QStringLiteral(" : ") + decformat(l.length, 4) +
                                        QStringLiteral(" ; ") + decformat(r.value, 4));
        }
        // Together with the 1 added at the end of the loop this counts the printed lines. With the
        // overlap steps of 2, 2 and 1, a checked entry counts 4 (points, equation, check, blank)
        // and an unchecked one 3.
        counter += i <= nfold ? style.foldstep : style.edgestep;
        print(QString());
        int16_t pagesize = 20;
        counter = listedit::pagepause(counter, pagesize, heading);
        // The switch is read straight after the pause, before the next line is printed.
        if (core::isswitch(1)) {
            // pagepause has already ended the display when the user abandoned there
            if (counter != 0) services::finimg();
            return false;
        }
        counter += 1;
    }
    return true;
}

bool openlinesfile(const QString& model, int16_t& status) {
    State& s = state();
    auto& m = messages::state();
    messages::resetf3();
    m.msgtext = messages::addmsg(1, msg(1415));
    m.needanswer = QStringLiteral("n");
    // Set for this one question only and cleared right after it, ahead of every return.
    m.f3showcancel = QStringLiteral("N");
    messages::f3turn();
    m.f3showcancel.clear();
    if (core::isswitch(1)) {
        giveup(status);
        return false;
    }
    if (m.answer == QLatin1String("annul")) {
        core::showmsg(0, msg(21), 64, msg(99));
        status = 1508;
        return false;
    }
    s.linesdefname = linesdefname(model, s.cameradesc);
    // only the overlap model keeps the folder chosen as its start folder
    QString folder = s.linesfolder;
    // The dialog works on a copy of the folder, so for the other models a new choice of folder
    // does not reach the state.
    s.linesfilepath = linessave(QStringLiteral("belines"), s.linesdefname, folder);
    if (model == QLatin1String("overlap")) s.linesfolder = folder;
    if (s.linesfilepath.isEmpty() || core::isswitch(1)) {
        giveup(status);
        return false;
    }
    // The file is written under a work name and put in place once complete,
    // so that an abandoned pattern never leaves half a file behind.
    s.linesworkpath = s.linesfilepath + QStringLiteral(".part");
    s.linesfileno = static_cast<int16_t>(rt::FreeFile());
    if (core::popen(0, s.linesworkpath, s.linesfileno, QStringLiteral("o"), 0, 0) != 0) {
        // Whatever the failed open left behind is removed, and the cleared path tells
        // droplinesfile and finishframes that there is no file.
        QFile::remove(s.linesworkpath);
        s.linesworkpath.clear();
        giveup(status);
        return false;
    }
    for (const QString& l : linesheaderlines(model, headerfigures())) rt::filePrint(s.linesfileno, l);
    return true;
}

void writelinesblock(const QString& model, int block, int16_t nfold, int16_t nlines) {
    State& s = state();
    const QStringList names = linesentrynames(model);
    s.lineheads.assign(nlines + 1, QString());
    s.linepairs.assign(nlines + 1, QString());
    for (const QString& l : linesblockhead(block)) rt::filePrint(s.linesfileno, l);
    for (int16_t i = 1; i <= nlines; ++i) {
        // The names count from 0 and the lines from 1; value gives an empty name when the list is
        // shorter than nlines.
        s.lineheads[i] = linesentryheader(names.value(i - 1), block);
        s.linepairs[i] = pointpairline(s.linetab[i]);
        QString tag;
        if (block == 1 && model == QLatin1String("overlap"))
            tag = i <= 4   ? anglebracket(QStringLiteral("bord"))
                  : i <= 6 ? anglebracket(QStringLiteral("bordinf"))
                           : QString(); // the overlap strips carry no border
        else if (block == 1 && i <= nfold)
            tag = foldtag(model, i, nfold);
        rt::filePrint(s.linesfileno, s.lineheads[i]);
        rt::filePrint(s.linesfileno,
                      tag.isEmpty() ? s.linepairs[i] : s.linepairs[i] + QLatin1Char(' ') + tag);
    }
}

bool closelinesfile() {
    State& s = state();
    const QString work = s.linesworkpath;
    // Cleared before anything can fail, so a later droplinesfile does nothing; the local copy
    // still names the file to move or remove.
    s.linesworkpath.clear();
    try {
        core::closefile(s.linesfileno);
        // The close comes first, so that the file is complete when it takes the chosen name.
        if (!work.isEmpty()) rt::putInPlace(work, s.linesfilepath);
    } catch (const rt::Error&) {
        QFile::remove(work);
        core::showmsg(0, msg(1303) + QStringLiteral(" ") + s.linesfilepath, 16, msg(98));
        return false;
    }
    core::showmsg(0, msg(1413) + s.linesfilepath + QStringLiteral("\r\n") + msg(1414), 64,
                  QStringLiteral("information"));
    return true;
}

void droplinesfile() {
    State& s = state();
    // With no file pending there is nothing to drop, so a repeated call has no effect.
    if (s.linesworkpath.isEmpty()) return;
    // The number may since belong to another file, so it is closed only while it still refers to
    // the work path.
    if (s.linesfileno > 0 && rt::fileOpenPath(s.linesfileno) == s.linesworkpath)
        core::closefile(s.linesfileno);
    QFile::remove(s.linesworkpath);
    s.linesworkpath.clear();
}

bool firstlinesblock(const QString& model, int16_t nfold, int16_t nlines, int16_t& status) {
    if (!openlinesfile(model, status)) return false;
    try {
        writelinesblock(model, 1, nfold, nlines);
    } catch (const rt::Error&) {
        // The half-written work file is removed before the error goes on to the caller.
        droplinesfile();
        throw;
    }
    return true;
}

void finishframes(const QString& model, int16_t nfold, int16_t nlines, const QStringList& figurelines,
                  const std::function<LineRef(int)>& reference, const ListStyle& style, int16_t& status) {
    if (!listlines(nfold, nlines, figurelines, reference, style)) {
        droplinesfile();
        status = 9;
        return;
    }
    const State& s = state();
    // Tested after the listing, so the lines are still shown when no file is open; only the
    // writing is left out.
    if (s.linesworkpath.isEmpty() || !rt::fileIsOpen(s.linesfileno)) {
        status = 9;
        return;
    }
    try {
        writelinesblock(model, 2, nfold, nlines);
    } catch (const rt::Error&) {
        droplinesfile();
        throw;
    }
    if (!closelinesfile()) status = 9;
}

} // namespace bellows
