/*
 * Takes the user from the question of colour to a printer or file that is ready to draw on, and
 * measures the page for the graph code. printask asks for colour and calls prnsetup, which shows
 * the print dialog suited to modid, or hands over to prnsetupcdl when noprndlg is "O". Each answer
 * passes through askdialog, which stores it in the shared state, and prntofile later reads the
 * stored answer to decide whether a file is needed. A cancelled dialog travels as an errCancel
 * error up to the set-up procedure. prncaps checks the printer's abilities and measures the page,
 * and prnow prints a date line.
 */
#include "zelmcurvano/output/printsel.h"
#include "forms/form.h"

#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/surfprep.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/output/wrappers.h"

#include "forms/controls.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace output {

namespace {

const QString info = QStringLiteral("information");

// Lives in the shared state, so prntofile and prndlgobj see the latest answer without being handed
// it.
PrinterDialogReply& lastreply() {
    return state().lastdialogreply;
}

// The real dialog, unless nobody is there to answer it.
PrinterDialogReply realdialog(const PrinterDialogRequest& rq) {
    // On the offscreen platform nobody can answer: fail like an unscripted question.
    if (forms::nobodyAtScreen())
        throw rt::UnexpectedQuestion(QStringLiteral("no one can answer the ") + rq.describe());
    return showprintwindow(rq);
}

// The answer is stored before the cancel test, so a cancelled one is also what prndlgobj shows
// afterwards. Raising an error on cancel lets the callers' loops assume a real answer.
PrinterDialogReply askdialog(PrinterDialogRequest rq) {
    rq.devicename = output::prndevice();
    auto& seam = printerDialogSeam();
    PrinterDialogReply r = seam.installed() ? seam.ask(rq) : realdialog(rq);
    lastreply() = r;
    if (r.cancelled) rt::raise(rt::errCancel);
    return r;
}

// These two tests choose the branch in both set-up procedures. The comparison is exact, so case
// matters.
bool graphactivity(const QString& m) {
    return m == QLatin1String("trelvan") || m == QLatin1String("apersu");
}
bool listactivity(const QString& m) {
    return m == QLatin1String("intero") || m == QLatin1String("assist") || m == QLatin1String("statistic3");
}

// The cancel path of prnsetupcdl. prnsetup is milder: it just empties optprint.
void abandon() {
    core::state().cmdcount += 1;
    core::state().abortflag = QStringLiteral("O");
    core::finmodule();
}

// The printer's orientation as the old escape reported it: 1 portrait, 2 landscape.
int16_t printerorientation() {
    return currentprinter()->pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
}

// The page in printer pixels, and its ratios to the screen.
void measurepage() {
    // With no output (mode 0) the earlier page size is kept and the ratios alone are worked out
    // again. A page 4960 wide on a graph surface 1240 wide gives a ratio of 4; a zero surface size
    // gives 0 instead of a division by zero.
    State& s = state();
    if (calcoutmode(false) > 0) {
        prz_scalemode(0, 3);
        s.pageh = prz_getscaleheight(s.prnoutmode);
        s.pagew = prz_getscalewidth(s.prnoutmode);
    }
    s.prnratiox = s.gscrw ? s.pagew / s.gscrw : 0;
    s.prnratioy = s.gscrh ? s.pageh / s.gscrh : 0;
}

// "O" stands for upright and "N" for across. A code other than 1 or 2 leaves the decision to the
// user.
void takeorientation(int16_t o) {
    if (o == 1)
        state().prnportrait = QStringLiteral("O");
    else if (o == 2)
        state().prnportrait = QStringLiteral("N");
    else
        orientask();
}

} // namespace

// Works directly on the current printer, so the dialog opens with its settings and the user's
// choices are already on it when the reply is filled. The fields not set here, such as the paper
// bin and the quality, keep the defaults of the reply.
PrinterDialogReply showprintwindow(const PrinterDialogRequest& rq) {
    QPrinter* p = currentprinter();
    p->setPageOrientation(rq.orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPrintDialog dlg(p);
    QAbstractPrintDialog::PrintDialogOptions o = QAbstractPrintDialog::PrintShowPageSize;
    if (!(rq.flags & pdHidePrintToFile)) o |= QAbstractPrintDialog::PrintToFile;
    if (!(rq.flags & pdNoPageNums)) o |= QAbstractPrintDialog::PrintPageRange;
    // Replaces the whole set of options, so what is not listed above, such as printing a
    // selection, is not offered.
    dlg.setOptions(o);
    // Setting the page limits would offer the page range again.
    if (rq.maxpage > 0 && !(rq.flags & pdNoPageNums)) dlg.setMinMax(rq.minpage, rq.maxpage);
    if (dlg.exec() != QDialog::Accepted) return PrinterDialogReply::cancel();
    PrinterDialogReply r;
    // Left empty for output to a file, which keeps prnsetup from switching to another printer.
    r.printer = p->outputFormat() == QPrinter::NativeFormat ? p->printerName() : QString();
    r.copies = static_cast<int16_t>(p->copyCount());
    r.colormode = p->colorMode() == QPrinter::Color ? 2 : 1;
    r.orientation = p->pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
    // PDF output is reported as printing to a file; prntofile tests this very flag.
    r.flags = rq.flags | (p->outputFormat() == QPrinter::PdfFormat ? pdPrintToFile : 0);
    if (p->outputFormat() == QPrinter::PdfFormat) r.file = p->outputFileName();
    r.frompage = static_cast<int16_t>(p->fromPage());
    r.topage = static_cast<int16_t>(p->toPage());
    return r;
}

// One object made on the first call and shared by all callers. While a script is installed on it,
// askdialog takes its answers from there and opens no dialog.
rt::Seam<PrinterDialogRequest, PrinterDialogReply>& printerDialogSeam() {
    static rt::Seam<PrinterDialogRequest, PrinterDialogReply> s;
    return s;
}

const PrinterDialogReply& prndlgobj() {
    return lastreply();
}

// Asked of the system on each call and not remembered, so the answer may change while the program
// runs.
bool printerinstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Handed out as a reference to one shared object: a change made through it counts in the next
// prncaps.
PrinterAbilities& printerabilities() {
    static PrinterAbilities a;
    return a;
}

// Outcomes are left in the state: optprint becomes "n" when there is no output or the user
// cancels, and errors end up as a number in prnerrcode instead of reaching the caller.
void printask() {
    State& s = state();
    if (calcoutmode(false) == 0) {
        s.optprint = QStringLiteral("n");
        return;
    }
    s.prnportrait = QStringLiteral("n");
    try {
        // The colour question is put once: the answer sets printchoice to "O", and later calls go
        // straight to the set-up.
        if (s.printchoice != QLatin1String("O")) {
            // Yes, No and Cancel with the question icon, No the default.
            const int16_t a = core::showmsg(1, core::msg(214), 3 + 32 + 256, core::msg(660));
            if (a == rt::btnYes) {
                s.colorprn = QStringLiteral("O");
                s.prncolorpick = 2;
            } else if (a == rt::btnNo) {
                s.colorprn = QStringLiteral("N");
                s.prncolorpick = 1;
            } else {
                s.optprint = QStringLiteral("n");
                return;
            }
            s.optprint = QStringLiteral("o");
            s.printchoice = QStringLiteral("O");
        }
    } catch (const rt::Error&) {
        s.prnerrcode = 119090;
        return;
    }
    try {
        prnsetup();
    } catch (const rt::Error&) { s.prnerrcode = 119030; }
    // The set-up turns the page across for a graph: a page measured before
    // it would place the printed fills and pictures for the other way round.
    if (s.prnerrcode == 0 && s.prncapsmark == QLatin1String("o")) measurepage();
}

// layoutoff is "o" while the set-up runs and is put back to "n" on both ways out, after an error
// too. For a modid of none of the known kinds no dialog is shown.
void prnsetup() {
    State& s = state();
    if (core::state().noprndlg == QLatin1String("O")) {
        prnsetupcdl();
        return;
    }
    const QString modid = core::state().modid;
    try {
        output::prntrackdef(0);
        output::prnpapersize(9);
        s.layoutoff = QStringLiteral("o");
        PrinterDialogRequest rq;
        rq.orientation = 2;
        // The test print alone uses these flags; the graph and listing branches set their own.
        rq.flags = pdReturnDc + pdNoPageNums + pdNoSelection;
        if (graphactivity(modid)) {
            // A file name from an earlier print must not survive into this one.
            s.prnfile.clear();
            // Comes round again only when prntofile returns 10000, that is, when a file name was
            // too long and the user did not choose to type another. A cancelled file box returns
            // -1 and ends the loop.
            for (;;) {
                rq.flags = pdNoPageNums + pdNoSelection;
                PrinterDialogReply r = askdialog(rq);
                // Names are compared in capitals, so a difference of case does not count as
                // another printer. The switch comes before the settings below, which are meant for
                // the printer just chosen.
                if (!r.printer.isEmpty() && r.printer.toUpper() != output::prndevice().toUpper())
                    selprinter(r.printer.toUpper());
                // A reply with no copy count still prints once: 0 becomes 1.
                s.copies = std::max<int16_t>(1, r.copies);
                prz_colormode(r.colormode);
                output::prnpaperbin(r.paperbin);
                output::prnquality(r.quality);
                output::prnorient(r.orientation);
                takeorientation(r.orientation);
                if (prntofile() != 10000) break;
            }
        } else if (listactivity(modid)) {
            // Without an installed printer a file is the only place a
            // listing can go: the dialog offers it then.
            rq.flags = printerinstalled() ? pdHidePrintToFile : 0;
            rq.commondialog = true;
            if (modid == QLatin1String("statistic3")) {
                // Every page of the report is offered, not only the first three.
                rq.minpage = 1, rq.frompage = 1;
                rq.maxpage = static_cast<int16_t>(std::max<size_t>(3, state().viewpages.size() - 1));
                rq.topage = rq.maxpage;
            }
            PrinterDialogReply r = askdialog(rq);
            s.copies = std::max<int16_t>(1, r.copies);
        } else if (modid == QLatin1String("testprint")) {
            PrinterDialogReply r = askdialog(rq);
            orienttest(r.orientation);
        }
    } catch (const rt::Error& e) {
        // A cancelled dialog is no failure: optprint is emptied, which callers can test, and no
        // error is reported.
        if (e.number() == rt::errCancel)
            s.optprint.clear();
        else if (!core::errreport(core::ErrForm::Retry, e)) {
            s.layoutoff = QStringLiteral("n");
            return;
        }
    }
    s.layoutoff = QStringLiteral("n");
}

// Takes less from the dialog than prnsetup does: the copies come from the reply, the orientation
// is read from the printer itself, and the colour, bin and quality are not passed on. The test
// print reports the orientation without showing a dialog.
void prnsetupcdl() {
    State& s = state();
    const QString modid = core::state().modid;
    s.layoutoff = QStringLiteral("o");
    try {
        PrinterDialogRequest rq;
        rq.commondialog = true;
        if (graphactivity(modid)) {
            s.prnfile.clear();
            for (;;) {
                rq.flags = pdNoPageNums + pdNoSelection;
                PrinterDialogReply r = askdialog(rq);
                s.copies = std::max<int16_t>(1, r.copies);
                takeorientation(printerorientation());
                if (prntofile() != 10000) break;
            }
        } else if (listactivity(modid)) {
            rq.flags = printerinstalled() ? pdHidePrintToFile : 0;
            PrinterDialogReply r = askdialog(rq);
            s.copies = std::max<int16_t>(1, r.copies);
        } else if (modid == QLatin1String("testprint")) {
            orienttest(printerorientation());
        }
    } catch (const rt::Error& e) {
        // Here a cancel ends the whole command through abandon, with the abort flag set.
        if (e.number() == rt::errCancel)
            abandon();
        else
            core::errreport(core::ErrForm::Retry, e);
    }
    s.layoutoff = QStringLiteral("n");
}

// Returns 0 when the output goes to a printer, 1 when a file has been set, -1 when the file box
// was cancelled, and 10000 when the caller must show the print dialog again.
int16_t prntofile() {
    State& s = state();
    // Without a printer the only way out is a file.
    if ((lastreply().flags & pdPrintToFile) != pdPrintToFile && printerinstalled()) return 0;
    // Qt's dialog asks for the file itself: a second box would only ask again.
    const QString named = lastreply().file;
    // A name above 127 characters is not taken from the dialog; the box below asks for another.
    if (!named.isEmpty() && named.size() <= 127) {
        s.prnfile = named;
        setprinterfile(s.prnfile);
        output::prnorient(lastreply().orientation);
        prz_colormode(lastreply().colormode);
        return 1;
    }
    for (;;) {
        rt::FileRequest rq;
        rq.kind = rt::FileRequest::Save;
        rq.title = QStringLiteral("Nom du fichier destination :");
        rq.filter = QStringLiteral("fichier impresion|*.prn");
        rt::FileReply r = rt::fileSeam().ask(rq);
        // Leaves before prnfile is touched, so it keeps the value it had on entry.
        if (r.cancelled || r.path.isEmpty()) return -1;
        s.prnfile = r.path;
        // The ending is added before the length is checked, so it counts: 124 characters without
        // an ending become 128 and are refused. "report" becomes "report.prn", while "report.pdf"
        // stays as it is.
        if (QFileInfo(s.prnfile).suffix().isEmpty()) s.prnfile += QStringLiteral(".prn");
        if (s.prnfile.size() > 127) {
            // OK reopens the file box alone; another answer empties the name and sends the caller
            // back to the print dialog.
            if (core::showmsg(1, core::msg(1035), 16 + 1, info) == rt::btnOK) continue;
            s.prnfile.clear();
            return 10000;
        }
        break;
    }
    // The document goes to the file under the very name the user chose.
    setprinterfile(s.prnfile);
    // The file's printer is a new one: it takes the choices of the dialog again.
    output::prnorient(lastreply().orientation);
    prz_colormode(lastreply().colormode);
    return 1;
}

// Yes means across ("N"); any other answer means upright ("O").
void orientask() {
    State& s = state();
    QString text = core::msg(1034);
    // The extra text goes in front of the question once; orientasked keeps later questions short.
    if (core::state().noprndlg == QLatin1String("O") && !s.orientasked) {
        text = core::msg(1073) + core::crlf + text;
        s.orientasked = true;
    }
    s.prnportrait =
        core::showmsg(1, text, 4 + 64, info) == rt::btnYes ? QStringLiteral("N") : QStringLiteral("O");
}

// Code 0 is a failed test, 1 upright and 2 across; other codes are shown as a number, so 5 ends
// the sentence with "5". Codes above 0 add a further question to the message, while 0 and negative
// codes just inform.
void orienttest(int16_t code) {
    const bool fr = core::french();
    QString result;
    switch (code) {
    case 0: result = fr ? QStringLiteral("Le test a échoué") : QStringLiteral("The test has failed"); break;
    case 1:
        result = fr ? QStringLiteral("Le mode de l'imprimante est : portrait")
                    : QStringLiteral("The printer mode is : portrait");
        break;
    case 2:
        result = fr ? QStringLiteral("Le mode de l'imprimante est : paysage")
                    : QStringLiteral("The printer mode is : landscape");
        break;
    default:
        result = (fr ? QStringLiteral("Un code erreur a été retourné : ")
                     : QStringLiteral("An error code was returned : ")) +
                 QString::number(code);
    }
    // The result on a line of its own, in red: the box starts a line at 179
    // and another after 180, so the sentences do not run together.
    QString text = core::msg(1032) + QChar(179) + result + QChar(180);
    if (code > 0)
        core::showmsg(1, text + core::msg(1033), 4 + 64, info);
    else
        core::showmsg(0, text, 64, info);
}

// Must run before a surface, polar or background picture is printed, since it sets the page size
// and ratios they are placed by. A refusal sets optprint to "n" but does not return, so one call
// can show several messages.
void prncaps() {
    State& s = state();
    // Two numbers for each point, with room for polycount + 3 points on nbcourbes + 1 curves: 100
    // points and 4 curves give 2 x 103 x 5 = 1030 entries. Refilling with zeros drops the points
    // of the graph before.
    s.prnpolybuf.assign(size_t(2) * (s.polycount + 3) * (core::state().nbcourbes + 1), 0);
    const PrinterAbilities& a = printerabilities();
    auto refuse = [&](int16_t msg) {
        core::showmsg(0, core::msg(msg), 64, info);
        s.optprint = QStringLiteral("n");
    };
    const bool on_polar = s.optpolar == QLatin1String("O") || s.optsurface == QLatin1String("O");
    const bool on_back = s.optbackpic == QLatin1String("O");
    if (on_polar && a.polygonalcaps < 1) refuse(934);
    if (on_back && !(a.rastercaps & 2048)) refuse(935);
    if (on_back && s.bigpicmark == QLatin1String("o") && !(a.rastercaps & 8)) refuse(1341);
    if (on_polar || on_back || s.fractimg == QLatin1String("O")) {
        // A printer refused above is not measured (there is nothing to print on).
        measurepage();
        s.prney = s.ey0;
        // Tells printask that a page has been measured and must be measured again after the
        // set-up.
        s.prncapsmark = QStringLiteral("o");
    }
}

// The numbers are not padded with zeros: five past nine reads "9  5".
QString prnowtext(const QDateTime& when) {
    // The date, then the hour and the minute as the run time prints numbers:
    // a sign space before each and a space after.
    return core::productName + QStringLiteral("  ") + when.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" ") + QString::number(when.time().hour()) + QStringLiteral("  ") +
           QString::number(when.time().minute()) + QStringLiteral(" ");
}

// modid and subprocname are changed even when there is no output, and they keep these values
// afterwards, so a later set-up takes the graph branch.
void prnow(int16_t position, bool flag) {
    State& s = state();
    core::state().modid = QStringLiteral("trelvan");
    core::state().subprocname = QStringLiteral("prnow");
    const bool inhibit = prz_inhibit(flag);
    const int16_t mode = calcoutmode(inhibit);
    if (mode == 0) return;
    // The font name is read before it is changed and put back at the end. The size is not read: it
    // returns to graphfontsize.
    const QString kept = prz_getfontname(mode);
    prz_fontname(QStringLiteral("arial"));
    double size = 6;
    if (mode == 2) {
        QWidget* pic = prevpic();
        // Enlarges the type by the ratio of screen height to picture height: 1080 over 540 turns
        // size 6 into 12. A picture without height is skipped, which avoids dividing by zero, and
        // 768 serves when there is no screen.
        const double sh =
            QApplication::primaryScreen() ? QApplication::primaryScreen()->size().height() : 768;
        if (pic && pic->height() > 0) size *= sh / pic->height();
    }
    prz_fontsize(rt::CInt(size));
    prz_currentx(0, 0, 0);
    // The position is added to 10.5 times the vertical scale: a scale of 2 and a position of 10
    // give 31. Both coordinates must be set before the text is printed.
    prz_currenty(float(10.5 * s.vscale + position), 0, 0);
    prz_print(prnowtext(QDateTime::currentDateTime()), 1);
    prz_fontsize(core::state().graphfontsize);
    prz_fontname(kept);
}

} // namespace output
