/*
 * Runs the deseasonalising command from its source question to its forecasts. run() clears the
 * module's state and then takes the series from a file, the grid's set or the keyboard, asks for
 * the model, shows the report and draws the trend before the tests and forecasts. The phases pass
 * data on through state() (nbval, periodicite, valeurs, modele), so their order matters. Input
 * phases answer with a Go value and later ones with a bool, and core::isswitch is tested after the
 * dialogs and pages to leave early. The remaining functions choose the save path and build the
 * bytes of saved sets.
 */
#include "zelmcurvano/deseason/command.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbmath.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/fileerrors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/settings.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/typedvalue.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/deseason/decompose.h"
#include "zelmcurvano/deseason/state.h"
#include "zelmcurvano/graphwin/state.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/regression/dualtargets.h"
#include "zelmcurvano/regression/state.h"
#include "zelmcurvano/regression/tables.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"
#include "zelmcurvano/services/viewer.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace deseason {

namespace {

using core::msg;
// Any answer other than the Yes button counts as no.
bool yes(int text, int style, int title) {
    return core::showmsg(1, msg(text), static_cast<int16_t>(style), msg(title)) == rt::btnYes;
}
void notice(int text, int style, int title) {
    core::showmsg(0, msg(text), static_cast<int16_t>(style), msg(title));
}
// The index must not be negative: converted to size_t, -1 would become a huge subscript.
size_t z(int i) {
    return static_cast<size_t>(i);
}
// Just under the largest single, so a value that passes a range check against it converts to
// single without overflow.
constexpr float singlemax = 3.4028230607370965e+38f;
constexpr int16_t maxsaved = 4094; // the largest .tms set the file layer opens

// Where a phase leaves the run.
enum class Go { On, Return, Period, File, Source };

// "Return" after counting the run and closing the module.
Go endcounted() {
    core::state().cmdcount += 1;
    core::finmodule();
    return Go::Return;
}

// Null when window 1 does not exist or has no such button, so callers test the result before they
// use it.
QPushButton* okbutton() {
    forms::Form* f = messages::existingWindow(1);
    return f ? f->findChild<QPushButton*>(QStringLiteral("commande1")) : nullptr;
}

// nbval and periodicite must be set before this call. The year count comes first because
// dimarrays() takes no arguments and works from the state; numrec then points at the first value
// for the reading that follows.
void dims() {
    State& s = state();
    s.nbannees = yearsof(s.nbval, s.periodicite);
    dimarrays();
    s.numrec = 1;
}

// The values per year for a periodicity letter, or 0 for an unknown one. Only capitals match, so
// callers convert the letter to upper case first.
int16_t periodof(const QString& letter) {
    if (letter == QLatin1String("T")) return 4;
    if (letter == QLatin1String("M")) return 12;
    if (letter == QLatin1String("S")) return 52;
    return 0;
}

// The periodicity question of a file or the grid.
Go askperiod() {
    for (;;) {
        // The proposed "0" is no valid letter: accepting it unchanged brings the refusal and the
        // question again.
        const QString a = messages::inputdlg(msg(301), msg(302), QStringLiteral("0"), 0, 0).toUpper();
        if (core::isswitch(3)) return Go::Return;
        if (a.isEmpty()) {
            if (yes(101, 36, 99)) continue;
            return endcounted();
        }
        if (periodof(a) == 0) {
            notice(278, 16, 118);
            continue;
        }
        // Only the letter is stored here; fromfile() derives periodicite from it, as it does for a
        // letter read from a .tms header.
        state().lettreper = a;
        return Go::On;
    }
}

bool confirmyears() {
    const State& s = state();
    const float y = yearsof(s.nbval, s.periodicite);
    // The cast drops the fraction of the year count, so the user confirms whole years only.
    const QString q = msg(304) + QString::number(static_cast<int>(y)) + msg(305);
    if (core::showmsg(1, q, 36, QStringLiteral("confirmation")) == rt::btnYes) return true;
    notice(306, 64, 98);
    // On false both callers go back to the periodicity question, even for a .tms file whose letter
    // came from its header.
    return false;
}

// The set's files read directly: the .xy file at its byte positions, or the
// two companions the file layer made for a .tms set.
struct Source {
    bool tms = false;
    QByteArray xy; // the .xy file
    int16_t nbcourbes = 0;
};

Go choosefile(Source& src, bool grid) {
    State& s = state();
    core::State& c = core::state();
    for (bool first = true;; first = false) {
        // On the first pass for the grid the current file is taken as it stands; the chooser opens
        // only if that file turns out to be unusable.
        if (!(grid && first)) {
            services::choosedataset();
            if (core::isswitch(1)) return Go::Return;
            // A file the layer refused (it said why): the choice again.
            if (c.openresult == QLatin1String("n")) continue;
        }
        core::closefile(0);
        // The kind comes from the file's own tag, as the file layer read it.
        src.tms = !(grid && first) && c.setkind == QLatin1String("deseas");
        if (src.tms) {
            s.sourcetms = QStringLiteral("o");
            // curfolder holds a path without its extension, not a folder. The file there is the
            // 12-byte header companion, with the letter at byte 5 and the number of values at
            // bytes 6 and 7, as tmsbytes() lays them out.
            const QByteArray head = rt::readFile(c.curfolder);
            if (head.size() < 12) rt::raise(rt::errBadRecordLength);
            s.lettreper = QString::fromLatin1(head.mid(5, 1)).toUpper();
            s.nbval = rt::getI16(head, 6);
            if (periodof(s.lettreper) == 0) {
                notice(303, 16, 285);
                continue;
            }
            return Go::On;
        }
        s.sourcetms.clear();
        src.xy = rt::readFile(c.curfile);
        // The curve count is read only when the 101-byte parameter record is complete; a shorter
        // file gets 0 and is refused below.
        const int16_t nb = src.xy.size() >= 101 ? rt::getI16(src.xy, 5) : int16_t{0};
        // The parameter record is followed by 2 marker bytes and 62 bytes per curve: one curve
        // needs at least 165 bytes, three need 289. Taking at least one curve keeps a zero or
        // negative count from lowering that limit.
        if (src.xy.size() < 101 + 2 + 62 * int64_t{std::max<int16_t>(nb, 1)} || nb < 1) {
            if (core::showmsg(1, msg(298), 17, msg(58)) == rt::btnOK) {
                // The grid's set has been refused, so from here on the user chooses a file.
                grid = false;
                continue;
            }
            c.cmdcount += 1;
            return Go::Return;
        }
        src.nbcourbes = nb;
        c.nbcourbes = nb;
        return Go::On;
    }
}

// The curve of a .xy set: its number, the points before it, its length.
Go choosecurve(const Source& src) {
    State& s = state();
    core::State& c = core::state();
    const int16_t nb = src.nbcourbes;
    // A set with a single curve needs no question.
    s.numcourbe = 1;
    if (nb > 1) {
        for (;;) {
            QString a = messages::inputdlg(msg(299) + QString::number(nb) + QStringLiteral(" )"), msg(300),
                                           QStringLiteral("1"), 0, 0);
            if (core::isswitch(3)) return Go::Return;
            if (a.isEmpty()) {
                if (yes(101, 36, 98)) continue;
                return endcounted();
            }
            if (!core::isnumber(a)) {
                notice(274, 32, 118);
                continue;
            }
            const double v = core::typedvalue(a);
            // The size is checked before CInt, which raises an overflow beyond 16 bits. A value
            // too large becomes 0 and gets the ordinary out-of-range notice; 2.5 rounds to curve
            // 2.
            const int16_t k = std::fabs(v) < 32767 ? rt::CInt(v) : int16_t{0};
            if (k < 1 || k > nb) {
                notice(236, 48, 118);
                continue;
            }
            s.numcourbe = k;
            break;
        }
    }
    // Curve records start at byte 103, after the parameter record and its marker: curve 1 at 103,
    // curve 2 at 165.
    auto curve = [&](int k) { return core::CurveRec::decode(src.xy.mid(103 + 62 * (k - 1), 62)); };
    s.decalage = 0;
    if (static_cast<int>(c.curvepts.size()) < nb + 1) c.curvepts.resize(z(nb) + 1, 0);
    // The points of all curves lie one after another in the file, so the lengths of the earlier
    // curves add up to the offset: with 10 and 20 points before it, curve 3 has decalage 30.
    for (int k = 1; k < s.numcourbe; ++k) {
        c.curvepts[z(k)] = curve(k).npoints;
        s.decalage += curve(k).npoints;
    }
    const int32_t np = curve(s.numcourbe).npoints;
    // A series is counted in 16 bits: a longer curve is refused, not run on.
    if (np > 32767 || np < 0) rt::raise(rt::errOverflow);
    s.nbval = static_cast<int16_t>(np);
    return Go::On;
}

// Fills valeurs from index 1. dims() must have run, since it sizes the arrays and sets numrec,
// which advances here with each value.
void readseries(const Source& src) {
    State& s = state();
    core::State& c = core::state();
    if (src.tms) {
        // The values companion has one 8-byte slot per value, with the single in its first four
        // bytes: value 3 is read at byte 16.
        const QByteArray vals = rt::readFile(c.curfile2);
        for (int k = 1; k <= s.nbval; ++k, ++s.numrec) {
            if (vals.size() < 8 * k) rt::raise(rt::errPastEndOfFile);
            s.valeurs[z(k)] = rt::getF32(vals, 8 * (k - 1));
        }
        return;
    }
    int16_t nb = src.nbcourbes;
    for (int k = 1; k <= s.nbval; ++k, ++s.numrec) {
        // Point numbers run through the whole file: with 30 points before the curve, its first
        // value is point 31.
        int32_t index = s.decalage + s.numrec;
        // pointpos() counts bytes from 1 and the byte array from 0.
        const int64_t pos = core::pointpos(nb, index) - 1;
        if (src.xy.size() < pos + 30) rt::raise(rt::errPastEndOfFile);
        s.valeurs[z(k)] = core::PointRec::decode(src.xy.mid(pos, 30)).y;
    }
}

// Step 10: the length against the periodicity.
Go checklength() {
    const State& s = state();
    const int n = s.nbval, p = s.periodicite;
    // Only the values from p / 2 + 1 to n - p / 2 have half a period on either side, and more than
    // one of them is needed. For p = 4, n = 5 leaves only value 3 and is refused, while n = 6
    // leaves two and passes; for p = 12 the shortest series has 14 values.
    if (p / 2 + 1 >= n - p / 2) {
        if (core::showmsg(1, msg(706), 33, msg(98)) == rt::btnOK) {
            // The periodicity of a .tms file belongs to the file, so asking for another one makes
            // no sense and the run ends.
            if (s.sourcetms == QLatin1String("o")) {
                notice(707, 64, 37);
                return endcounted();
            }
            return Go::Period;
        }
        return endcounted();
    }
    // Less than two years of monthly or weekly values, say 20 months, only brings a warning; the
    // user may go on or give another periodicity.
    if (static_cast<double>(n) / p < 2 && (p == 12 || p == 52) && s.sourcetms != QLatin1String("o")) {
        if (core::showmsg(1, msg(708), 65, msg(37)) != rt::btnOK) return Go::Period;
    }
    return Go::On;
}

// The series of a file or of the grid's set.
Go fromfile(bool grid) {
    State& s = state();
    Source src;
    for (;;) {
        Go g = choosefile(src, grid);
        if (g != Go::On) return g;
        grid = false;
        if (!src.tms) {
            g = choosecurve(src);
            if (g != Go::On) return g;
        }
        // A .tms header has already supplied the letter, so the first question is skipped for it.
        // Every later round asks, as the user has just turned down that periodicity.
        bool ask = !src.tms;
        for (;;) {
            if (ask) {
                g = askperiod();
                if (g != Go::On) return g;
            }
            ask = true;
            s.periodicite = periodof(s.lettreper);
            if (!confirmyears()) continue;
            // The arrays are sized anew in each round because the number of years changes with the
            // periodicity; the values are then read again into them.
            dims();
            readseries(src);
            g = checklength();
            if (g == Go::Period) continue;
            return g;
        }
    }
}

void writefile(const QString& path, const QByteArray& bytes) {
    rt::replaceFile(path, bytes);
}

// Keyboard entry, with its saving; Go::Source for the source question again.
Go fromkeyboard() {
    State& s = state();
    core::State& c = core::state();
    s.sauvegarde = QStringLiteral("n");
    s.fichstd.clear();
    if (yes(307, 36, 308)) {
        s.sauvegarde = QStringLiteral("o");
        core::closefile(0);
        // This only chooses the path and sets the names; the files are written after the last
        // value has been typed.
        statsaveas();
        // The flag is cleared before leaving, so that it does not send a later attempt back to the
        // source question.
        if (s.saveretry == QLatin1String("O")) {
            s.saveretry.clear();
            return Go::Source;
        }
        if (core::isswitch(1)) return Go::Return;
        s.nomfic = c.curfilename;
        s.fichstd = yes(311, 36, 312) ? QStringLiteral("o") : QStringLiteral("n");
        // The values companion has the same path as the header companion plus a final W.
        s.nomvaleurs = c.curfolder + QLatin1Char('W');
    }
    for (;;) {
        // Periodicity.
        for (;;) {
            const QString a = messages::inputdlg(msg(301), msg(289), QStringLiteral("0"), 0, 0).toUpper();
            if (core::isswitch(3)) return Go::Return;
            // Here the proposed "0" counts as no answer and brings the question about leaving,
            // whereas askperiod() refuses it as a wrong letter.
            if (a.isEmpty() || a == QLatin1String("0")) {
                if (yes(313, 36, 118)) continue;
                return endcounted();
            }
            if (periodof(a) == 0) {
                notice(278, 48, 118);
                continue;
            }
            s.lettreper = a;
            s.periodicite = periodof(a);
            break;
        }
        // Number of values.
        for (;;) {
            QString a = messages::inputdlg(msg(314), msg(289), QString(), 0, 0);
            if (core::isswitch(3)) return Go::Return;
            if (a.isEmpty()) {
                if (yes(97, 36, 99)) continue;
                return endcounted();
            }
            bool ok = false;
            // An error raised while the text is checked is treated as a refused number, so a
            // typing slip does not end the run.
            try {
                ok = core::checknum(a, 2, 32767) == QLatin1String("ok");
            } catch (const rt::Error&) { ok = false; }
            // A saved set must stay one the file layer can open again.
            if (ok && s.sauvegarde == QLatin1String("o") && core::typedvalue(a) > maxsaved) ok = false;
            if (!ok) {
                if (yes(337, 36, 98)) continue;
                core::finmodule();
                return Go::Return;
            }
            s.nbval = static_cast<int16_t>(core::typedvalue(a));
            break;
        }
        // After a no, both the periodicity and the number of values are asked again.
        if (!confirmyears()) continue;
        s.sourcetms.clear();
        dims();
        const int n = s.nbval;
        for (int k = 1; k <= n; ++k) {
            for (;;) {
                QString a = messages::inputdlg(msg(315) + QStringLiteral("  ") + QString::number(k) +
                                                   QStringLiteral("sur/on") + QString::number(n),
                                               msg(96), QString(), 0, 0);
                if (core::isswitch(3)) return Go::Return;
                if (a.isEmpty()) {
                    if (yes(97, 36, 99)) continue;
                    return endcounted();
                }
                // The text must be a number before its range is tested, and the range is that of a
                // single, so the CSng below cannot overflow.
                if (!core::isnumber(a) || core::checkrange(a, -singlemax, singlemax) != QLatin1String("ok")) {
                    if (yes(8, 36, 118)) continue;
                    return endcounted();
                }
                s.valeurs[z(k)] = rt::CSng(core::typedvalue(a));
                break;
            }
            s.numrec += 1;
        }
        if (s.sauvegarde == QLatin1String("o")) {
            // Written whole once every value is in, each file put in place
            // as a new file: a failure leaves no half-written one.
            std::vector<double> v(s.valeurs.begin() + 1, s.valeurs.end());
            // The optional .xy set goes beside the .tms file under the same base name.
            const QString xypath =
                QFileInfo(c.curfile).absolutePath() + QLatin1Char('/') + s.nomfic + QStringLiteral(".xy");
            try {
                const QByteArray tms = tmsbytes(s.lettreper, v);
                // Three files come from the same bytes: the whole set, its first 12 bytes as
                // header, and everything from byte 13 as values, which leaves out the blank at
                // byte 12. For 10 values they are 93, 12 and 80 bytes long.
                writefile(c.curfile, tms);
                writefile(c.curfolder, tms.left(12));
                writefile(s.nomvaleurs, tms.mid(13));
                if (s.fichstd == QLatin1String("o"))
                    writefile(xypath, stdsetbytes(s.nomfic,
                                                  QStringLiteral("années 1 à ") +
                                                      QString::number(static_cast<int>(s.nbannees)),
                                                  v));
            } catch (const rt::Error& e) {
                core::fileerrdecision(e, c.curfile, QStringLiteral("b"));
                c.fileerrflag = QStringLiteral("O");
                return Go::Return;
            }
            // The state now describes the new set as the current one, with its values companion as
            // second file.
            c.setkind = QStringLiteral("deseas");
            c.curfile2 = s.nomvaleurs;
            if (c.modtable.size() > 13)
                c.modtable[core::modmark_tmsheader] = false, c.modtable[core::modmark_tmsvalues] = false;
            if (s.fichstd == QLatin1String("o")) notice(316, 64, 37);
        }
        const Go g = checklength();
        // A new periodicity restarts the whole entry, including the number and every value.
        if (g == Go::Period) continue;
        return g;
    }
}

// The model-choice screen and question; false when the run ends.
bool choosemodel() {
    State& s = state();
    core::State& c = core::state();
    s.nbdonnees = s.nbval;
    const double largest = yearextremes();
    QPushButton* b = okbutton();
    // largest divides the heights of the chart below, so for zero the chart is left out and a
    // notice stands in its place.
    if (largest == 0) {
        notice(317, 64, 98);
        services::graphokbutton();
    } else {
        services::screenres();
        output::drz_cls(11, 0);
        regression::dualshow(3);
        output::drz_drawwidth(11, 0, 1);
        regression::dualscale(0, 0, c.scrwidth, c.scrheight);
        notice(318, 64, 319);
        // The axis lies 80 above the bottom and the largest value is drawn 400 above the axis: on
        // a 480-high screen the axis is at 400 and that value at 0.
        s.hecr = c.scrheight, s.lecr = c.scrwidth, s.yorig = s.hecr - 80;
        const int32_t kept = output::drz_getforecolor(11, 0);
        output::drz_forecolor(11, 0, 0xC080FF);
        output::drz_print(11, 0, msg(1165), 0, 0);
        output::drz_forecolor(11, 0, kept);
        const int years = static_cast<int>(s.nbannees);
        // Each year is one line from its minimum at x 60 to its maximum at x 500, all to the same
        // scale.
        for (int y = 1; y <= years; ++y)
            output::drz_line(11, 0, 60, static_cast<float>(s.yorig - s.anmin[z(y)] * 400 / largest), 500,
                             static_cast<float>(s.yorig - s.anmax[z(y)] * 400 / largest), 0, 0, 3, QString());
        output::drz_drawwidth(11, 0, 2);
        // An earlier text report may have hidden the OK this page waits on.
        if ((b = services::graphokbutton())) {
            regression::placeinscale(b, rt::CSng(0.8 * c.scrwidth), static_cast<float>(s.yorig));
        }
        regression::showgraph();
        if (core::isswitch(2)) return false;
    }
    for (;;) {
        s.modele = messages::inputdlg(msg(320), msg(319), QStringLiteral("+"), 0, 0);
        if (core::isswitch(3)) return false;
        if (s.modele.isEmpty()) {
            if (yes(101, 36, 98)) continue;
            endcounted();
            return false;
        }
        bool ok = s.modele == QLatin1String("+") || s.modele == QLatin1String("*");
        if (!ok) {
            notice(278, 16, 118);
            continue;
        }
        // The logarithms of the multiplicative model need values above 0:
        // the refusal says so and names the first value that is not.
        int bad = 0;
        // The loop stops at the first value that is not above 0. Written as a negated comparison,
        // the test also catches a value that is not a number.
        if (s.modele == QLatin1String("*"))
            for (int k = 1; k <= s.nbval && !bad; ++k)
                if (!(s.valeurs[z(k)] > 0)) bad = k;
        if (bad) {
            const QString why = core::tr2("la méthode multiplicative (*) prend le logarithme des valeurs, "
                                          "qui doivent toutes être supérieures à 0 : valeur %1 = %2",
                                          "the multiplicating method (*) takes the logarithm of the "
                                          "values, which must all be greater than 0 : value %1 = %2")
                                    .arg(bad)
                                    .arg(s.valeurs[z(bad)]);
            core::showmsg(0, msg(278) + core::crlf + why, 16, msg(118));
            continue;
        }
        break;
    }
    // This comes after the check and only once per run; the later phases use valeurs as it stands
    // after this call.
    if (s.modele == QLatin1String("*")) logvalues();
    return true;
}

// Null when window 5 is missing or of another type; report() then still computes its pages but
// shows no text.
services::ViewerWindow* viewer() {
    return dynamic_cast<services::ViewerWindow*>(messages::defaultWindow(5));
}

// The report in the viewer, then the tables; false when the run ends.
bool report() {
    core::State& c = core::state();
    output::drz_cls(11, 0);
    services::ViewerWindow* v = viewer();
    if (v) {
        v->setWindowTitle(msg(321));
        v->Texte1->setPlainText(QString());
    }
    const Report r = makereport();
    output::state().viewpages = r.pages;
    if (v) v->Texte1->setPlainText(r.text);
    notice(331, 64, 37);
    if (v) {
        // The cursor goes back to the start so that the reader begins at the top of the report.
        QTextCursor cur = v->Texte1->textCursor();
        cur.setPosition(0);
        v->Texte1->setTextCursor(cur);
    }
    // An installed hook takes the place of the modal window, which would otherwise wait for a
    // user.
    if (showviewerhook()) {
        showviewerhook()();
    } else if (v) {
        // Qt applies modality only when a window is shown, so a visible viewer is hidden first.
        v->hide();
        output::showmodal(5, 0, 0);
    }
    if (core::isswitch(2)) return false;
    regression::readtables();
    if (c.runstatus == QLatin1String("echec")) {
        if (core::showmsg(1, msg(270), 36, msg(271)) == rt::btnYes) {
            // With "n" here the run goes on through the trend drawing, but run() leaves out the
            // tests and the forecasts that follow them.
            regression::state().usetables = QStringLiteral("n");
        } else {
            endcounted();
            return false;
        }
    }
    return true;
}

// The y factor of one series over 1..N.
double yfactor(float hecr, double lo, double hi) {
    double d;
    if (lo >= 0)
        d = hi;
    else if (hi <= 0)
        d = std::fabs(lo);
    else
        d = std::fabs(lo) + std::fabs(hi);
    // A series of zeros has no extent; any factor draws it on the axis row.
    return d > 0 ? (hecr - 120) / d : 1.0;
}

// Draws points 1 to n, each joined to the one before. ex, ey, yorig and largeur must be set first;
// the width switches to 1 for each joining line and is back at largeur for the next point.
void plotseries(const std::function<double(int)>& y, int32_t colour) {
    State& s = state();
    const int n = s.nbval;
    float px = 0, py = 0;
    output::drz_drawwidth(11, 0, s.largeur);
    for (int i = 1; i <= n; ++i) {
        const float x = static_cast<float>(15 + i * s.ex), yy = static_cast<float>(s.yorig - y(i) * s.ey);
        output::drz_pset(11, 0, x, yy, 0, 0, colour);
        if (i > 1) {
            output::drz_drawwidth(11, 0, 1);
            output::drz_line(11, 0, px, py, x, yy, 0, 0, colour, QString());
            output::drz_drawwidth(11, 0, s.largeur);
        }
        px = x, py = yy;
    }
}

void printat(float x, float y, const QString& text) {
    output::drz_currentx(11, 0, x, 0, 0);
    output::drz_currenty(11, 0, y, 0, 0);
    output::drz_print(11, 0, text, 1, 0);
}

// The series and the trend on the graph window; false when the run ends.
bool trend() {
    State& s = state();
    core::State& c = core::state();
    const regression::State& g = regression::state();
    const int n = s.nbval;
    const bool add = s.modele == QLatin1String("+");
    // The fit comes first, since the extremes below are read from trendtab and the second page
    // needs its coefficients.
    trendfit();
    s.hecr = c.scrheight, s.lecr = c.scrwidth;
    // The search starts from value 1, which exists because checklength() has refused series that
    // are too short.
    double vlo = s.valeurs[1], vhi = vlo, dlo = s.trendtab.at(1, 2), dhi = dlo;
    for (int i = 1; i <= n; ++i) {
        vlo = std::min(vlo, s.valeurs[z(i)]), vhi = std::max(vhi, s.valeurs[z(i)]);
        dlo = std::min(dlo, s.trendtab.at(i, 2)), dhi = std::max(dhi, s.trendtab.at(i, 2));
    }
    // The last point falls at 15 + n * ex, that is at lecr - 60, whatever the number of values.
    s.ex = (s.lecr - 75) / static_cast<double>(n);
    // The smaller factor serves both curves, so the taller one fits and the two can be compared on
    // one scale.
    s.ey = std::min(yfactor(s.hecr, vlo, vhi), yfactor(s.hecr, dlo, dhi));
    s.xmin = 1, s.xmax = static_cast<float>(n);
    s.ymin = static_cast<float>(std::min(vlo, dlo)), s.ymax = static_cast<float>(std::max(vhi, dhi));

    output::drz_cls(11, 0);
    regression::dualshow(3);
    output::drz_drawwidth(11, 0, 1);
    regression::dualscaleh(s.hecr + 20);
    regression::dualscalew(s.lecr + 25);
    output::drz_line(11, 0, 15, 1, 15, s.hecr, 0, 0, 0, QString());
    if (s.ymin >= 0) {
        s.yorig = s.hecr - 100;
        output::drz_line(11, 0, 1, s.hecr - 100, s.lecr, s.hecr - 100, 0, 0, 0, QString());
    } else if (s.ymax <= 0) {
        s.yorig = 5;
        output::drz_line(11, 0, 1, 5, s.lecr, 5, 0, 0, 0, QString());
    } else {
        const float lo = std::fabs(s.ymin), hi = std::fabs(s.ymax);
        // With both signs the axis divides the height in the ratio of the extremes: for hecr 480,
        // ymin -20 and ymax 80 it lies at 430 - 430 * 20 / 100 = 344.
        s.yorig = (s.hecr - 50) - (s.hecr - 50) * lo / (lo + hi);
        output::drz_line(11, 0, 1, s.yorig, s.lecr, s.yorig, 0, 0, 0, QString());
    }
    constexpr int32_t lightred = 0x5555FF; // colour 12 of the classic palette
    plotseries([&](int i) { return s.valeurs[z(i)]; }, lightred);
    plotseries([&](int i) { return s.trendtab.at(i, 2); }, 0);
    const int32_t kept = output::drz_getforecolor(11, 0);
    const float row = s.hecr - 80;
    output::drz_forecolor(11, 0, lightred);
    printat(add ? 100 : 50, row, msg(add ? 332 : 334));
    output::drz_forecolor(11, 0, 0);
    printat(add ? 300 : 250, row, msg(add ? 333 : 335));
    output::drz_forecolor(11, 0, kept);
    if (QPushButton* b = okbutton()) {
        // placeinscale() sets both coordinates; the old x is put back so that only the height
        // follows the axis.
        const int x = b->x();
        regression::placeinscale(b, 0, static_cast<float>(s.yorig));
        b->move(x, b->y());
    }
    regression::showgraph();
    if (core::isswitch(2)) return false;

    // The second page adds the fitted points and the line to the first drawing without clearing
    // it, and so needs the same ex, ey and yorig.
    for (int i = 1; i <= n; ++i)
        output::drz_pset(11, 0, static_cast<float>(15 + i * s.ex),
                         static_cast<float>(s.yorig - g.regfit[z(i)] * s.ey), 0, 0, kept);
    // From here ymin and ymax no longer hold the extremes of the data but the heights of the line
    // at its two ends.
    s.ymin = static_cast<float>(s.xmin * s.trenda + s.trendb);
    s.ymax = static_cast<float>(s.xmax * s.trenda + s.trendb);
    output::drz_line(11, 0, static_cast<float>(15 + s.xmin * s.ex),
                     static_cast<float>(s.yorig - s.ymin * s.ey), static_cast<float>(15 + s.xmax * s.ex),
                     static_cast<float>(s.yorig - s.ymax * s.ey), 0, 0, 0, QString());
    regression::dualshow(4);
    const float rows = c.scrheight / 16.0f;
    // The scale changes to character cells of 8 by 16 for the captions, so everything in graph
    // units must be drawn before this: a height of 480 gives 30 rows, with the title on row 27.
    regression::dualscale(0, 0, c.scrwidth / 8.0f, rows);
    output::drz_fontbold(11, 0, 1);
    printat(3, rows - 3, c.curfilename + QString(10, ' ') + msg(336));
    const auto f3 = [](double v) { return rt::Format(v, QStringLiteral("0.000")); };
    printat(3, rows - 4, QStringLiteral("a: ") + f3(s.trenda));
    printat(20, rows - 4, QStringLiteral("b: ") + f3(s.trendb));
    printat(40, rows - 4, QStringLiteral("r: ") + f3(s.trendr));
    regression::showgraph();
    output::drz_fontbold(11, 0, 0);
    return !core::isswitch(2);
}

// The table value at df, or nothing beyond the loaded rows.
std::optional<float> tablevalue(const regression::Grid<float>& t, int row, int col) {
    // The row must lie within the array and also within the rows actually loaded, counted in
    // tabdims[0]; otherwise the caller gets no value instead of a stale or empty cell.
    if (row < 1 || row >= t.rows || col >= t.cols || row > regression::state().tabdims[0])
        return std::nullopt;
    return t.at(row, col);
}

void deasforecastbody(std::optional<float> tstud);

// The trend tests; false when the command is left at once.
bool deseastests() {
    State& s = state();
    core::State& c = core::state();
    regression::State& g = regression::state();
    const QString level = messages::inputdlg(msg(251), msg(252), QStringLiteral("5%"), 0, 0);
    if (core::isswitch(3)) return false;
    // An empty answer followed by yes goes on with the tests; followed by anything else it skips
    // them but still returns true, so run() closes normally.
    if (level.isEmpty() && !yes(101, 36, 99)) {
        c.cmdcount += 1;
        return true;
    }
    output::drz_cls(11, 0);
    output::drz_print(11, 0, msg(253), 0, 0);
    // The line has two coefficients, so 24 values leave 22 degrees of freedom.
    const int df = s.nbdonnees - 2;
    std::optional<float> t = tablevalue(g.studtab, df, 2), lo = tablevalue(g.chi2tab, df, 2),
                         hi = tablevalue(g.chi2tab, df, 3);
    std::optional<float> f;
    // In this table the degrees of freedom select the column, not the row.
    if (df >= 1 && g.fishtab.rows > 1 && df < g.fishtab.cols) f = g.fishtab.at(1, df);
    // The user may go on without the missing values: they stay empty and are handed on as such to
    // the printed lines and the forecasts.
    if (!t || !lo || !hi) {
        if (!yes(256, 36, 37)) return false;
    }
    if (t) g.tstud = *t;
    if (lo) g.chilo = *lo, g.chihi = *hi;
    if (f) g.ffish = *f;
    for (const QString& line : testlines(t, lo, hi, f)) output::drz_print(11, 0, line, 0, 0);
    regression::showgraph();
    if (core::isswitch(2)) return false;
    deasforecastbody(t);
    return true;
}

// Pages of the forecasts: false when the user left with the abort switch.
bool showpage() {
    regression::showgraph();
    return !core::isswitch(2);
}

// A whole number 1..32767 typed for a request: 1 taken, 0 back to the
// first question, -1 the procedure left.
int askwhole(const QString& prompt, const QString& title, int32_t& out) {
    for (;;) {
        QString a = messages::inputdlg(prompt, title, QString(), 0, 0);
        if (core::isswitch(3)) return -1;
        if (a.isEmpty()) {
            if (yes(97, 36, 99)) continue;
            return 0;
        }
        if (!regression::wholein(a, 1, 32767)) {
            if (yes(337, 36, 98)) continue;
            // The module is closed here, so a caller that gets -1 has only to return.
            core::finmodule();
            return -1;
        }
        out = static_cast<int32_t>(core::typedvalue(a));
        return 1;
    }
}

void deasforecastbody(std::optional<float> tstud) {
    State& s = state();
    core::State& c = core::state();
    regression::State& g = regression::state();
    const bool mult = s.modele != QLatin1String("+");
    for (;;) {
        // Step 1.
        output::drz_cls(11, 0);
        c.cmdcount += 1;
        if (!yes(258, 36, 259)) {
            c.cmdcount += 1;
            return;
        }
        // Leaving this loop leads back to the first question, and going round it asks for another
        // kind of forecast. The inner loops set back to get out through both levels.
        for (bool back = false; !back;) {
            int16_t kind = 0;
            // kind stays 0 until an answer settles it: a wrong one either becomes kind 1 on a yes
            // or brings the question again.
            while (kind == 0) {
                const QString a = messages::inputdlg(msg(260), msg(259), QStringLiteral("1"), 0, 0);
                if (core::isswitch(3)) return;
                if (a.isEmpty()) {
                    if (yes(101, 36, 98)) continue;
                    c.cmdcount += 1;
                    return;
                }
                if (a == QLatin1String("1") || a == QLatin1String("2") || a == QLatin1String("3"))
                    kind = static_cast<int16_t>(a.toInt());
                else if (yes(261, 36, 98))
                    kind = 1;
            }
            output::drz_cls(11, 0);
            int32_t count = 0;
            int r = askwhole(msg(262), msg(266), count);
            if (r < 0) return;
            if (r == 0) break;
            // Lists are used from index 1, so they need one slot more than the number of
            // forecasts.
            const size_t sz = z(count) + 1;
            int lines = 1;
            if (kind != 3) {
                s.fcper.assign(sz, 0), s.fcseason.assign(sz, 0), s.fcliss.assign(sz, 0),
                    s.fcsais.assign(sz, 0);
                g.fcmin.assign(sz, 0), g.fcmax.assign(sz, 0), s.fcampliss.assign(sz, 0);
                g.fcmeanmin.assign(sz, 0), g.fcmeanmax.assign(sz, 0);
                // All periods are collected before the first line is printed, so giving up
                // half-way leaves no partial page.
                for (int i = 1; i <= count && !back; ++i) {
                    int32_t p = 0;
                    r = askwhole(msg(338) + QStringLiteral("  ") + msg(339) + ' ' + QString::number(i),
                                 msg(266), p);
                    if (r < 0) return;
                    if (r == 0) back = true;
                    s.fcper[z(i)] = static_cast<int16_t>(p);
                    s.fcseason[z(i)] = static_cast<float>(seasonof(p));
                }
                if (back) break;
                for (int i = 1; i <= count; ++i) {
                    // A full page is shown before the screen is cleared for the next one, or its
                    // lines would be lost unread.
                    if (lines > 22) {
                        if (!showpage()) return;
                        output::drz_cls(11, 0);
                        lines = 1;
                    }
                    for (const QString& l : forecastlines(i, s.fcper[z(i)], tstud))
                        output::drz_print(11, 0, l, 0, 0);
                    output::drz_print(11, 0, QString(), 0, 0);
                    lines += 1;
                }
                if (!showpage()) return;
            } else {
                // Each column is one forecast: row 1 holds the period, row 2 the typed value and
                // row 3 its corrected value.
                g.fccouples.dim(3, count);
                s.fcseason.assign(sz, 0), g.fcmin.assign(sz, 0), g.fcmax.assign(sz, 0);
                for (int i = 1; i <= count && !back; ++i) {
                    int32_t p = 0;
                    r = askwhole(msg(338), msg(266), p);
                    if (r < 0) return;
                    if (r == 0) {
                        back = true;
                        break;
                    }
                    // A single holds every whole number up to 32767 exactly, so the period reads
                    // back unchanged when the lines are printed.
                    g.fccouples.at(1, i) = static_cast<float>(p);
                    const int k = seasonof(p);
                    s.fcseason[z(i)] = static_cast<float>(k);
                    const QString prompt = msg(340) + ' ' + QString::number(k) +
                                           QStringLiteral(" correction ") +
                                           rt::Format(s.compsais[z(k)], QStringLiteral("0.###"));
                    for (;;) {
                        QString a = messages::inputdlg(prompt, msg(341), QString(), 0, 0);
                        if (core::isswitch(3)) return;
                        if (a.isEmpty()) {
                            if (yes(97, 36, 99)) continue;
                            back = true;
                            break;
                        }
                        // Any real value of the series' range; above 0 for the logarithms of "*".
                        const float lo = mult ? 1.401298464324817e-45f : -singlemax;
                        // For the multiplicative model the lower limit is the smallest positive
                        // single, so zero is refused as well as negative values.
                        if (core::checkrange(a, lo, singlemax) != QLatin1String("ok")) {
                            if (yes(337, 36, 98)) continue;
                            core::finmodule();
                            return;
                        }
                        QString t = a;
                        core::isnumber(t);
                        g.fccouples.at(2, i) = rt::CSng(core::typedvalue(t));
                        g.fccouples.at(3, i) = correctedvalue(p, g.fccouples.at(2, i));
                        break;
                    }
                }
                if (back) break;
                for (int i = 1; i <= count; ++i) {
                    if (lines > 22) {
                        if (!showpage()) return;
                        output::drz_cls(11, 0);
                        lines = 1;
                    }
                    const int32_t p = static_cast<int32_t>(g.fccouples.at(1, i));
                    output::drz_print(11, 0, coupleline(p, g.fccouples.at(2, i), tstud), 0, 0);
                    lines += 1;
                }
                if (!showpage()) return;
            }
            // Yes returns to the choice of kind, with the first question left out.
            if (!yes(263, 36, 259)) return;
        }
    }
}

void run() {
    State& s = state();
    core::State& c = core::state();
    // Every run starts from an empty state, so nothing typed or computed in an earlier one is
    // carried over.
    s = State{};
    c.procname = QStringLiteral("deseason");
    graphwin::state().graphresize = QStringLiteral("o"); // statwin
    c.modid = QStringLiteral("statistic3");
    // Going on without the tables holds for one run only.
    regression::state().usetables.clear();
    output::apersudb();
    // The viewer's pages are emptied now, since the run may end before report() fills them.
    output::state().viewpages.assign(4, QString());
    s.largeur = 3;
    output::drz_autoredraw(11, 0, -1);
    services::applyfont(3, 1);
    regression::dualshow(1);
    if (QPushButton* b = okbutton()) forms::setDefaultButton(b);
    notice(296, 64, 37);

    const bool grid = c.callctx == QLatin1String("grille");
    Go g = Go::Source;
    // Source comes back only when the user cancels the save dialog and wants another try, and the
    // question of file or keyboard is then put again.
    while (g == Go::Source) {
        if (grid || yes(297, 36, 506))
            g = fromfile(grid);
        else
            g = fromkeyboard();
    }
    if (g != Go::On) return;
    if (!choosemodel()) return;
    if (!report()) return;
    if (!trend()) return;
    if (regression::state().usetables != QLatin1String("n") && !deseastests()) {
        // Only switch 2 leaves at this point; a false result for another reason still goes through
        // the closing steps.
        if (core::isswitch(2)) return;
    }
    if (QPushButton* b = okbutton()) forms::setDefaultButton(b, false);
    core::finmodule();
    int16_t one = 1;
    messages::unloadform(one);
}

} // namespace

// Holds one function for the whole program, empty until someone sets it; while it is set, report()
// calls it instead of opening the viewer.
std::function<void()>& showviewerhook() {
    static std::function<void()> hook;
    return hook;
}

// Layout: five zeros, the letter at byte 5, the count at 6, the tag at 8, a blank at 12, then 8
// bytes per value from byte 13. The single fills the first half of its slot and the rest stays
// zero, so 24 values make 205 bytes.
QByteArray tmsbytes(const QString& letter, const std::vector<double>& values) {
    QByteArray b(13 + 8 * static_cast<int>(values.size()), '\0');
    rt::putText(b, 0, 5, QStringLiteral("00000"));
    rt::putText(b, 5, 1, letter);
    // The count is stored in 16 bits; the entry limits a set to be saved to maxsaved values, well
    // within that.
    rt::putI16(b, 6, static_cast<int16_t>(values.size()));
    rt::putText(b, 8, 4, QStringLiteral("deas"));
    b[12] = ' ';
    for (size_t k = 0; k < values.size(); ++k)
        rt::putF32(b, 13 + 8 * static_cast<int>(k), rt::CSng(values[k]));
    return b;
}

// Builds a one-curve .xy set in the order choosefile() and readseries() rely on: parameters, curve
// record, points, comments, with a marker after each block. A changed record length would shift
// every position they compute.
QByteArray stdsetbytes(const QString& title, const QString& curvename, const std::vector<double>& values) {
    core::ParamRec p;
    p.nbcurves = 1;
    p.sigy = 5, p.sigx = 5, p.nblines = 25, p.nbcols = 80;
    p.title = title;
    core::CurveRec cr;
    cr.npoints = static_cast<int32_t>(values.size());
    cr.name = curvename;
    cr.weight = 1;
    QByteArray b = p.encode() + "A1" + cr.encode() + "B2";
    for (size_t k = 0; k < values.size(); ++k) {
        core::PointRec pt;
        // x is simply the rank of the value, 1 to n, because the series has no dates of its own.
        pt.x = static_cast<double>(k + 1), pt.y = rt::CSng(values[k]);
        pt.curve = 1, pt.point = static_cast<int32_t>(k + 1);
        b += pt.encode();
    }
    b += "C3D4";
    const core::CommentRec blank;
    // Blank comment records are written in full number, so the block keeps its fixed length.
    for (int k = 0; k < core::commentCount; ++k) b += blank.encode();
    return b + "E5";
}

void statsaveas() {
    core::State& c = core::state();
    State& s = state();
    rt::FileRequest req;
    req.kind = rt::FileRequest::Save;
    req.initDir = core::getdir(0);
    // The calling module decides the file type; another modid leaves the request without filter or
    // extension.
    if (c.modid == QLatin1String("statistic1"))
        req.filter = QStringLiteral("data file (*.lin)|*.lin"), req.defaultExt = QStringLiteral("lin");
    else if (c.modid == QLatin1String("statistic3"))
        req.filter = QStringLiteral("data file (*.tms)|*.tms"), req.defaultExt = QStringLiteral("tms");
    req.flags = 2;
    c.dialogbusy = QStringLiteral("o");
    const rt::FileReply reply = rt::fileSeam().ask(req);
    c.dialogbusy.clear();
    c.curfile = reply.path;
    c.titlefile = QFileInfo(c.curfile).fileName();
    // An empty path means that the dialog was cancelled. Yes asks for a retry through saveretry,
    // which the caller reads and clears; otherwise the run is cancelled and the names below are
    // not set.
    if (c.curfile.isEmpty()) {
        if (yes(9, 36, 118))
            s.saveretry = QStringLiteral("O");
        else
            core::annulrun();
        return;
    }
    // Four characters are cut for a dot and a three-letter extension: "stock.tms" gives the name
    // "stock", and the same cut on the full path gives the base of the companion files.
    c.curfilename = c.titlefile.left(c.titlefile.size() - 4);
    c.curfolder = c.curfile.left(c.curfile.size() - 4);
    // The file is not written yet: its folder is what the setting keeps.
    const QString folder = QFileInfo(c.curfile).absolutePath();
    if (QFileInfo(folder).isDir()) core::savedir(folder, 0);
}

void deseason() {
    core::runwhole(run);
}

} // namespace deseason
