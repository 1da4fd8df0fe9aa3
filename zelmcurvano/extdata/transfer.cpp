#include "zelmcurvano/extdata/transfer.h"

#include "runtime/codec.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"
#include "zelmcurvano/acquisition/dates.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/valuecheck.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/extdata/datefmt.h"
#include "zelmcurvano/extdata/feuille10.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/fielddesc.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/maintenance/addstate.h"
#include "zelmcurvano/maintenance/dates.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/scales/weights.h"
#include "zelmcurvano/series/suitecom.h"

#include "forms/form.h"
#include "zelmcurvano/model/dataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace extdata {

namespace {

using core::msg;
bool is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

constexpr int16_t styleInfo = 0x40, styleCritical = 0x10;

QString withcrlf(std::initializer_list<QString> lines) {
    QString t;
    for (const QString& l : lines) {
        if (!t.isEmpty()) t += QStringLiteral("\r\n");
        t += l;
    }
    return t;
}

// Messages 159 and 161: the figures questions, composed here, ending with
// the value the axis holds now.
QString figuresquestion(bool x, int32_t current) {
    const bool en = core::state().lang == QLatin1String("A");
    const QString axis = en ? (x ? QStringLiteral("X") : QStringLiteral("Y"))
                            : (x ? QStringLiteral("X") : QStringLiteral("Y"));
    if (en)
        return withcrlf({QStringLiteral("number of significant figures on scale ") + axis +
                             QStringLiteral(" (from 2 to 7) ? "),
                         QStringLiteral("(The number of figures includes integer and decimal part,"),
                         QStringLiteral("By default the later is with 2 figures."),
                         QStringLiteral("You can modify this value by entering a value with the format a+b"),
                         QStringLiteral("where b is the number of decimal figures and a+b between 2 and 7 "
                                        "ex.: 3+2,5+2,6+1,5+0...),"),
                         QStringLiteral("current value = ") + QString::number(current)});
    return withcrlf(
        {QStringLiteral("nombre de chiffres significatifs \u00e9chelle ") + axis +
             QStringLiteral(" (2 \u00e0 7). "),
         QStringLiteral("(Le nombre de chiffres inclut la partie enti\u00e8re et d\u00e9cimale,"),
         QStringLiteral("par d\u00e9faut celle-ci est \u00e0 2 chiffres."),
         QStringLiteral("Vous pouvez modifier cette valeur en entrant un chiffre sous la forme a+b"),
         QStringLiteral("ou b est le nombre de chiffres d\u00e9cimaux et a+b compris entre 2 et 7 "
                        "ex.: 3+2,5+2,6+1,5+0...) ?,"),
         QStringLiteral("valeur actuelle= ") + QString::number(current)});
}

// Messages 128/131 and 129/132: the size questions' second lines and their refusals.
QString sizeline(bool cols) {
    const bool en = core::state().lang == QLatin1String("A");
    if (cols)
        return en ? QStringLiteral("full screen=80 columns -maximum ; current value = ")
                  : QStringLiteral("(plein \u00e9cran 80 - maximum), valeur actuelle=");
    return en ? QStringLiteral("(full screen 25 lines - maximum) ; current value =")
              : QStringLiteral("(plein \u00e9cran 25 - maximum), valeur actuelle=");
}
QString sizerefusal(bool cols) {
    const bool en = core::state().lang == QLatin1String("A");
    if (cols)
        return en ? QStringLiteral(
                        "You must enter a number equal to or lesser than 80 and equal to or greater "
                        "than 20, click on 'ok'")
                  : QStringLiteral("vous devez entrer un nombre inf\u00e9rieur ou \u00e9gal \u00e0 80, "
                                   "sup\u00e9rieur ou \u00e9gal \u00e0 20, cliquez sur 'ok'");
    return en ? QStringLiteral(
                    "You must enter a number equal to or lesser than 25, equal to or greater than 5, "
                    "click on 'ok'")
              : QStringLiteral("vous devez entrer un nombre inf\u00e9rieur ou \u00e9gal \u00e0 25, "
                               "sup\u00e9rieur ou \u00e9gal \u00e0 5, cliquez sur 'ok'");
}

// Message 1159 for the point at offset.
QString baddatetext(int32_t offset) {
    if (core::state().lang == QLatin1String("A"))
        return QStringLiteral("The date of the record ") + QString::number(offset) +
               QStringLiteral(
                   " is false and will be replaced by 0.\r\nPlease check the data before launching "
                   "the plotting.\r\nEnter '*' to avoid this message from now on.");
    return QStringLiteral("La date de l'enregistrement ") + QString::number(offset) +
           QStringLiteral(
               " est erron\u00e9e et sera remplac\u00e9e par 0.\r\nVeuillez consulter les donn\u00e9es "
               "avant de lancer le trac\u00e9.\r\nEntrez '*' pour ne plus afficher ce message.");
}

enum class Turn { answered, annul, left };

// The first level of dir that does not exist yet (dir itself when only it
// is missing); empty when dir exists.
QString firstmissing(const QString& dir) {
    QString top;
    for (QString d = dir; !d.isEmpty() && !QFileInfo(d).exists();) {
        top = d;
        const QString up = QFileInfo(d).absolutePath();
        if (up == d) break;
        d = up;
    }
    return top;
}

// A set the user closed before its save is not written: its workspace goes
// with everything in it, the program is left with no set, and the folders
// made for it go while they hold nothing else.
void abandonnewset(const QString& dir, const QString& made) {
    auto& c = core::state();
    core::closefile(0);
    if (!c.lockname.isEmpty()) core::lockcountout();
    core::dropworkspace();
    for (QString* p : {&c.curfile, &c.curfile2, &c.curfile3, &c.curfile4, &c.curfolder}) p->clear();
    c.modtable = {};
    c.datamodified = 0;
    c.nbcoord = 0;
    if (made.isEmpty()) return;
    for (QString d = dir; d.startsWith(made) && QDir().rmdir(d) && d != made;)
        d = QFileInfo(d).absolutePath();
}

// The point records of an import without dates, curve after curve, each at
// its final place: a block of blank records is filled from a page's run of
// values at a time and written whole (the records PointWriter makes, with
// far less work a point). t ends at the number of records written.
void writepoints(int16_t n, int32_t& t) {
    auto& im = state().import;
    constexpr int32_t block = 8192;
    const QByteArray blank = core::PointRec{}.encode();
    QByteArray records;
    records.reserve(qsizetype(block) * core::pointRecLen);
    for (int32_t j = 0; j < block; ++j) records.append(blank);
    int32_t used = 0, first = t + 1;
    auto flush = [&] {
        if (used == 0) return;
        int16_t curves = n;
        rt::filePut(core::setfile_main, core::pointpos(curves, first),
                    used == block ? records : records.first(qsizetype(used) * core::pointRecLen));
        core::setmodif(core::setfile_main, true);
        first += used;
        used = 0;
    };
    for (int16_t cv = 1; cv <= n; ++cv) {
        int16_t page = 1;
        output::drz_mousepointer(0, 0, 11);
        const int32_t count = im.curvepoints[size_t(cv)];
        for (int32_t k = 1; k <= count;) {
            int32_t offset = k;
            if (k > importPage) scales::pageidx(page, k, offset);
            const int32_t run = std::min({count - k + 1, importPage - offset + 1, block - used});
            const double* xy = &im.ptnew.at(0, offset, page, cv);
            (void)im.ptnew.at(0, offset + run - 1, page, cv); // the run fits its page
            char* d = records.data() + qsizetype(used) * core::pointRecLen;
            for (int32_t j = 0; j < run; ++j, d += core::pointRecLen) {
                qToLittleEndian(xy[3 * j + 1], d);
                qToLittleEndian(xy[3 * j + 2], d + 8);
                qToLittleEndian(cv, d + 16);
                qToLittleEndian(int32_t(k + j), d + 18);
            }
            used += run;
            k += run;
            t += run;
            core::state().nbcoord = t;
            if (used == block) flush();
        }
    }
    flush();
}

// One question of the pattern: lines, an optional default, the show.
Turn ask(Asker who, const QStringList& lines, const QString* dflt) {
    askprint(who, lines, dflt);
    if (!askshow(who)) return Turn::left;
    if (messages::state().answer == QLatin1String("annul")) return Turn::annul;
    return Turn::answered;
}

} // namespace

AskWindow askwindow(Asker who) {
    return who == Asker::feuille4 ? AskWindow{4, 41, 42, 43} : AskWindow{10, 101, 102, 103};
}

void setanswerbox(Asker who, const QString& text) {
    if (who == Asker::feuille4) return f4settext(text);
    // The window shows its state's box: set there, or the last answer stays in it.
    state().odbc.texte1 = text;
    mirror10();
}

void askprint(Asker who, const QStringList& lines, const QString* dflt) {
    const AskWindow w = askwindow(who);
    const bool f4 = who == Asker::feuille4;
    // The ADO browser's picture shows the lines its own questions print: the
    // transfer's go there too, on the picture cleared of them.
    auto print = [&](const QString& l) { f4 ? f4print(l, w.question) : print10(1, l); };
    setanswerbox(who, QString());
    f4 ? f4clear(w.question) : cls10(1);
    for (const QString& l : lines) print(l);
    if (dflt) {
        messages::state().defanswer = *dflt;
        print(msg(728) + QLatin1Char(' ') + *dflt);
    }
}

bool askshow(Asker who, int16_t wait) {
    int16_t form = askwindow(who).form;
    if (who == Asker::feuille4) {
        f4show(wait);
    } else {
        if (forms::Form* f = messages::defaultWindow(form)) f->load();
        mirror10();
        output::showmodal(form, 0, wait);
    }
    if (core::isswitch(2)) {
        messages::unloadform(form);
        return false;
    }
    return true;
}

void annulnote() {
    core::showmsg(0, msg(29), styleInfo, msg(99));
}

bool wholeanswer(QString text, int32_t& value) {
    if (text.trimmed().isEmpty() || !core::isnumber(text)) return false;
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    const double w = ok ? v : text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(w) || std::fabs(w) > 2e9) return false;
    value = int32_t(std::nearbyint(w)); // the default rounding mode: halves to even
    return true;
}

TransferEnd transferrecords(Asker who) {
    auto& c = core::state();
    auto& im = state().import;
    auto& m = messages::state();
    const int16_t n = c.nbcourbes;

    // 1-2. Folder and existence check. The process's folder never changes:
    // the set's path is built whole.
    // The set's name, taken once: a folder asked again must not stack on it.
    const QString name = who == Asker::feuille4 ? core::namepart(c.curfile) : c.curfile;
    // The folder offered is the user's: the one the file dialogs last used,
    // else the documents folder; the program's own working folder is no
    // place for the user's sets.
    QString offered = c.getdirlast;
    if (offered.isEmpty() || !QFileInfo(offered).isDir())
        offered = QFileInfo(QDir::homePath() + QStringLiteral("/Documents")).isDir()
                      ? QDir::homePath() + QStringLiteral("/Documents")
                      : QDir::homePath();
    QString dir, made;
    for (;;) {
        const QString folder =
            messages::inputdlg(msg(874), msg(875), QDir::toNativeSeparators(offered), 0, 0).trimmed();
        if (core::isswitch(3) || core::isswitch(1)) return TransferEnd::left;
        if (folder.isEmpty()) continue;
        dir = QDir::cleanPath(QDir(folder).absolutePath());
        // Folders made for a set that is then given up are taken back.
        made = firstmissing(dir);
        if (!QFileInfo(dir).isDir()) {
            // One missing level is made here; a deeper missing path is the
            // "path not found" case, made level by level.
            const bool onelevel = QFileInfo(QFileInfo(dir).absolutePath()).isDir();
            if (who == Asker::feuille4 && onelevel) {
                if (core::mkdirsafe(dir) != 0) continue;
            } else if (!mkdirtree(dir)) {
                continue;
            }
        }
        c.curfile = dir + QLatin1Char('/') + name;
        c.curfolder = who == Asker::feuille4 ? c.curfile.left(c.curfile.size() - 3) : c.curfile;
        c.curfile2 = c.curfolder + QLatin1Char('2');
        c.curfile3 = c.curfolder + QLatin1Char('3');
        c.curfile4 = c.curfolder + QLatin1Char('4');
        // An existing set is never replaced unasked, whichever browser leads.
        if (core::fileexists(c.curfile)) {
            const int16_t b = core::showmsg(1, msg(1446), 0x12, msg(92));
            if (b == rt::btnAbort) {
                int16_t f = who == Asker::feuille4 ? 4 : 10;
                messages::unloadform(f);
                return TransferEnd::left;
            }
            if (b == rt::btnRetry) continue;
        }
        break;
    }

    // 3. The set's files, in a workspace of their own until the save. From
    // here on, a window closed at any question gives the import up whole.
    auto leave = [&] {
        abandonnewset(dir, made);
        return TransferEnd::left;
    };
    core::closefile(0);
    c.commentlen = is(c.extcomments, "1") ? core::commentRecXLen : core::commentRecLen;
    core::opennewworkspace();
    core::opendataset(0, QStringLiteral("111100"), c.commentlen);
    if (core::isswitch(4)) return leave();
    std::vector<QString> names(size_t(n) + 1);
    std::vector<float> weights(size_t(n) + 1, 0.f);

    // 4. Dates: asked only when the x values came as text holding a date
    // separator; dates typed as dates arrive as day serials already.
    auto& a = model::dataset();
    a.optdates = QStringLiteral("n");
    const bool datetexts = n >= 1 && !im.xtexts[1].empty() && maintenance::datesep(im.xtexts[1][0]) == 1;
    while (datetexts) {
        const Turn t = ask(who, {msg(425)}, nullptr);
        if (t == Turn::left) return leave();
        if (t == Turn::annul) {
            annulnote();
            continue;
        }
        a.optdates = m.answer.toUpper();
        if (is(a.optdates, "O")) acquisition::makedatearrays();
        break;
    }
    const bool dates = is(a.optdates, "O");

    // 5. Point records, one write each at its final place.
    core::showmsg(0, msg(461), styleInfo, msg(11));
    if (dates) probedateformat();
    int32_t t = 0;
    // Each record goes to its final place; consecutive ones leave in blocks.
    series::PointWriter out(n);
    if (!dates) writepoints(n, t);
    for (int16_t cv = 1; cv <= n && dates; ++cv) {
        int16_t page = 1;
        output::drz_mousepointer(0, 0, 11);
        for (int32_t k = 1; k <= im.curvepoints[size_t(cv)]; ++k) {
            int32_t offset = k;
            if (k > importPage) scales::pageidx(page, k, offset);
            if (dates) {
                c.curcourbe = cv;
                c.curoffset = offset;
                im.curpage = page;
                maintenance::addstate().baddateoffset = 0;
                const auto& xs = im.xtexts[size_t(cv)];
                importdate(size_t(k - 1) < xs.size() ? xs[size_t(k - 1)] : QString());
                if (maintenance::addstate().baddateoffset == offset && offset != 0 &&
                    who == Asker::feuille4 && !is(im.baddatequiet, "o")) {
                    askprint(who, {baddatetext(offset)});
                    out.flush();
                    output::drz_mousepointer(0, 0, 0);
                    if (!askshow(who)) return leave();
                    if (m.answer == QLatin1String("*")) im.baddatequiet = QStringLiteral("o");
                    output::drz_mousepointer(0, 0, 11);
                }
            }
            t += 1;
            const double* xy = &im.ptnew.at(0, offset, page, cv);
            out.put(t, xy[1], xy[2], cv, k);
            c.nbcoord = t;
        }
    }
    out.flush();
    if (t > 0) core::setmodif(core::setfile_main, true);
    output::drz_mousepointer(0, 0, 0);

    // 6-13. Layout questions.
    QString optchvarx, optchvary, optweight, title;
    int32_t figx = 5, figy = 5, cols = 75, lines = 20;
    enum Step { ShiftX, ShiftY, FigX, FigY, Cols, Lines, Title, Weight, Done } step = ShiftX;
    const QString no = QStringLiteral("n");
    while (step != Done) {
        switch (step) {
        case ShiftX: {
            const Turn r = ask(who, {msg(465)}, &no);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) {
                annulnote();
                break;
            }
            optchvarx = m.answer.toUpper();
            if (optchvarx == QLatin1String("O")) im.shiftupdate = QStringLiteral("O");
            step = ShiftY;
            break;
        }
        case ShiftY: {
            const Turn r = ask(who, {msg(466)}, &no);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) {
                annulnote();
                step = ShiftX;
                break;
            }
            optchvary = m.answer.toUpper();
            step = dates ? FigY : FigX;
            break;
        }
        case FigX:
        case FigY: {
            const QString five = QStringLiteral("5");
            const Turn r = ask(who, {figuresquestion(step == FigX, step == FigX ? figx : figy)}, &five);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) {
                annulnote();
                step = ShiftX;
                break;
            }
            int32_t v = 0;
            if (!wholeanswer(m.answer, v)) break;
            if (v < 2 || v > 7) {
                core::showmsg(0, msg(236), styleCritical, msg(98));
                break;
            }
            (step == FigX ? figx : figy) = v;
            step = step == FigX ? FigY : Cols;
            break;
        }
        case Cols:
        case Lines: {
            const bool isc = step == Cols;
            const QString d = isc ? QStringLiteral("75") : QStringLiteral("20");
            const Turn r = ask(who, {msg(isc ? 127 : 130), sizeline(isc)}, &d);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) {
                annulnote();
                step = Cols;
                break;
            }
            int32_t v = 0;
            if (!wholeanswer(m.answer, v)) break;
            if (isc ? (v < 20 || v > 80) : (v < 5 || v > 25)) {
                askprint(who, {sizerefusal(isc)});
                break;
            }
            (isc ? cols : lines) = v;
            step = isc ? Lines : Title;
            break;
        }
        case Title: {
            const QString d = msg(754) + im.tablename;
            const Turn r = ask(who, {msg(133)}, &d);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) break; // asked again, without message 29
            title = m.answer;
            step = Weight;
            break;
        }
        case Weight: {
            const Turn r = ask(who, {msg(137)}, &no);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) {
                annulnote();
                break;
            }
            optweight = m.answer;
            step = Done;
            break;
        }
        case Done: break;
        }
    }

    // 14. Parameter record: a new set's record, nothing kept from an earlier
    // set (no grid status), its extended-comments flag matching file 4.
    series::newsetrecord(n);
    core::ParamRec& p = c.parambuf;
    p.chvarx = optchvarx.left(1);
    p.chvary = optchvary.left(1);
    p.weighting = optweight.left(1);
    p.dates = a.optdates.left(1);
    p.dateopt = 0;
    p.sigy = int16_t(figy);
    p.sigx = int16_t(figx);
    p.nblines = int16_t(lines);
    p.nbcols = int16_t(cols);
    p.title = title.left(50).leftJustified(50, QLatin1Char(' '));
    p.chvarxupd = im.shiftupdate.left(1).isEmpty() ? QStringLiteral(" ") : im.shiftupdate.left(1);
    p.nonumpts = 0;
    rt::filePut(core::setfile_params, 1, p.encode());

    // 15-16. Curve names and weights.
    for (int16_t cv = 1; cv <= n;) {
        const QString d = msg(577) + QLatin1Char(' ') + QString::number(cv);
        const Turn r = ask(who, {msg(288) + QLatin1Char(' ') + QString::number(cv)}, &d);
        if (r == Turn::left) return leave();
        if (r == Turn::annul) {
            annulnote();
            continue;
        }
        names[size_t(cv)] = m.answer;
        ++cv;
    }
    if (is(optweight, "O")) {
        for (int16_t cv = 1; cv <= n;) {
            const Turn r = ask(who, {msg(140) + QLatin1Char(' ') + QString::number(cv)}, nullptr);
            if (r == Turn::left) return leave();
            if (r == Turn::annul) {
                annulnote();
                continue;
            }
            QString text = m.answer;
            if (text.trimmed().isEmpty() || !core::isnumber(text)) continue;
            weights[size_t(cv)] = float(QLocale().toDouble(text.trimmed()));
            ++cv;
        }
    }

    // 17-18. Curve and comment records.
    for (int16_t cv = 1; cv <= n; ++cv) {
        core::CurveRec cr;
        cr.npoints = im.curvepoints[size_t(cv)];
        cr.name = names[size_t(cv)].left(40).leftJustified(40, QLatin1Char(' '));
        cr.weight = weights[size_t(cv)];
        rt::filePut(core::setfile_curves, cv, cr.encode());
    }
    core::writeblankcomments();

    // 19. Save.
    core::setmodif(core::setfile_curves, true);
    core::setmodif(core::setfile_params, true);
    core::setmodif(core::setfile_comments, true);
    core::savedataset();
    core::closefile(0);
    if (!c.datamodified) core::dropworkspace();

    // 20. End.
    askprint(who, {msg(467)});
    output::state().replotflag = QStringLiteral("o"); // rescaleflag
    return TransferEnd::done;
}

} // namespace extdata
