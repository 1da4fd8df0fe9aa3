/*
 * Shows the help text in a window where it can be searched, copied, restyled, printed and saved.
 * openHelp builds the viewer, shows an information box, loads the file and runs the dialog; a
 * click in the text or a change of its words makes the fermer button save a copy. The find window
 * works on the viewer's own cursor, so each hit it selects is where the next search starts.
 * Language, search text and options sit in one HelpState shared by both windows. Print and font
 * questions go through seams, which can answer in place of the real dialogs.
 */
#include "dorvik6/helpviewer.h"
#include "forms/form.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/msgbox.h"
#include "dorvik6/notice.h"
#include "dorvik6/richtext.h"
#include "dorvik6/state.h"
#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <array>
#include <cmath>

namespace dorvik {

namespace {

HelpState& help() {
    return state().help;
}

bool nobodyCanAnswer() {
    return forms::nobodyAtScreen();
}

// With nobody at the screen a modal dialog would wait without end, so this throws before building
// one. A cancelled dialog gives the cancel reply, and pdfPath is filled only when the user chose
// PDF output.
HelpPrintReply realPrintDialog(const HelpPrintRequest& r) {
    if (nobodyCanAnswer())
        throw rt::UnexpectedQuestion(QStringLiteral("help print dialog with nobody to answer it"));
    QPrinter printer;
    printer.setPageOrientation(r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dlg(&printer);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, r.hasSelection);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dlg.exec() != QDialog::Accepted) return HelpPrintReply::cancel();
    HelpPrintReply a;
    a.accepted = true;
    a.selectionOnly = printer.printRange() == QPrinter::Selection;
    if (printer.outputFormat() == QPrinter::PdfFormat) a.pdfPath = printer.outputFileName();
    a.printerName = printer.printerName();
    return a;
}

// getFont returns a font even when the user cancels, so callers have to look at the accepted flag
// before using it.
HelpFontReply realFontDialog(const HelpFontRequest& r) {
    if (nobodyCanAnswer())
        throw rt::UnexpectedQuestion(QStringLiteral("help font dialog with nobody to answer it"));
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, r.initial);
    return {ok, f};
}

// An empty result means that no override folder is set; callers test for that before joining a
// name to it.
QString overrideFolder() {
    std::array<int16_t, codestrSize> codes{};
    getexwindows(codes.data());
    return pathFromCodes(codes.data());
}

// Adds a slash only where the folder lacks one. An empty folder would give "/name", a path at the
// root, so it must not be passed.
QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString userHelpFolder() {
    return rt::appDataDir() + QStringLiteral("/help");
}

QString installHelpFolder() {
    return rt::installShareDir() + QStringLiteral("/help");
}

// Both paths are made absolute and cleaned first, so ".." and double slashes do not matter. The
// slash added to the folder keeps "/usr/share/helper" from counting as inside "/usr/share/help";
// the folder itself does count.
bool insideFolder(const QString& path, const QString& folder) {
    const QString a = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString b = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return a == b || a.startsWith(b + QLatin1Char('/'));
}

} // namespace

QString helpFileName(int32_t lang) {
    return isEnglish(lang) ? QStringLiteral("Zelm-cva.rtf") : QStringLiteral("Zelm-cvf.rtf");
}

// An override folder wins even if the file is not there, and load() then reports it. Otherwise the
// user's own copy comes before the installed one.
QString helpFilePath(int32_t lang) {
    const QString name = helpFileName(lang);
    const QString over = overrideFolder();
    if (!over.isEmpty()) return joinPath(over, name);
    const QString own = joinPath(userHelpFolder(), name);
    return QFileInfo::exists(own) ? own : joinPath(installHelpFolder(), name);
}

// An override inside the installed share folder is good for reading but not used for saving; the
// user's folder takes its place.
QString helpSaveFolder() {
    const QString over = overrideFolder();
    if (!over.isEmpty() && !insideFolder(over, rt::installShareDir())) return over;
    return userHelpFolder();
}

// Only ASCII letters and digits belong to a word. An accented letter counts as a delimiter, so a
// whole-word search for "t" finds the one in "été".
bool isWordDelimiter(QChar c) {
    const char16_t u = c.unicode();
    return !((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
}

// Code 1 is a hit at position, code 2 the end of the text without one. remaining counts the
// starting places still ahead. For "ab" in "abcab" with the caret at 0, pos is 0 and remaining 3:
// a hit at once. With that hit selected, pos is 2 and remaining 1; "ca" fails and the hit at 3
// comes with remaining 0. After that pos is 5 and remaining -2, which gives code 2.
SearchOutcome searchText(const QString& text, int selStart, int selLength, const QString& what,
                         const SearchOptions& o, int lastRemaining,
                         const std::function<void(int, int)>& progress) {
    SearchOutcome out;
    // Nothing to look for: the answer depends on what the search before left over, and that count
    // is handed back unchanged.
    if (what.isEmpty()) {
        out.code = lastRemaining < 1 ? 2 : 0;
        out.remaining = lastRemaining;
        return out;
    }
    const int len = static_cast<int>(text.size()), slen = static_cast<int>(what.size());
    const int dir = o.forward ? 1 : -1;
    int pos, remaining;
    if (o.forward) {
        // Starts behind the selection, so repeating the search moves past the hit it selected last
        // time.
        pos = selStart + selLength;
        remaining = len - pos - slen;
        // A negative count means that the searched text no longer fits into what is left.
        if (remaining < 0 || pos + remaining > len) {
            out.remaining = remaining;
            out.code = remaining < 1 ? 2 : 0;
            return out;
        }
    } else {
        // Starts one pattern length before the selection, so a hit cannot overlap it. Going down
        // to 0 leaves exactly pos more places: from pos 1, the places 1 and 0 are tried. A
        // negative start skips the loop.
        pos = selStart - slen;
        remaining = pos;
    }
    // QChar::toUpper turns one character into one, so the key keeps the length slen and the
    // positions stay those of the original text.
    auto fold = [&o](QChar c) { return o.matchCase ? c : c.toUpper(); };
    QString key;
    for (QChar c : what) key += fold(c);
    auto wordStart = [&](int p) {
        // p == 0 is tested first, so the character before the start is never read.
        return !isWordDelimiter(text[p]) && (p == 0 || isWordDelimiter(text[p - 1]));
    };
    int steps = 0;
    while (remaining >= 0) {
        bool candidate = !o.wholeWord || wordStart(pos);
        if (candidate) {
            int i = 0;
            while (i < slen && fold(text[pos + i]) == key[i]) ++i;
            // A word may also end with the text. The length test stands before the index, so
            // text[pos + slen] is read only where it exists.
            if (i == slen &&
                (!o.wholeWord || remaining == 0 || pos + slen >= len || isWordDelimiter(text[pos + slen]))) {
                out.code = 1;
                out.position = pos;
                out.remaining = remaining;
                return out;
            }
        }
        pos += dir;
        --remaining;
        // Reports once in 1024 steps, since each report redraws labels and runs the event loop.
        if (progress && (++steps & 1023) == 0) progress(remaining, pos);
    }
    out.remaining = remaining;
    out.code = remaining < 1 ? 2 : 0;
    return out;
}

// Built on first use, so a reply can be installed before any help window exists.
rt::Seam<HelpPrintRequest, HelpPrintReply>& helpPrintSeam() {
    static rt::Seam<HelpPrintRequest, HelpPrintReply> s;
    return s;
}

rt::Seam<HelpFontRequest, HelpFontReply>& helpFontSeam() {
    static rt::Seam<HelpFontRequest, HelpFontReply> s;
    return s;
}

namespace {

// An installed reply replaces the dialog altogether, including its check for a user at the screen.
HelpPrintReply askPrint(const HelpPrintRequest& r) {
    return helpPrintSeam().installed() ? helpPrintSeam().ask(r) : realPrintDialog(r);
}
HelpFontReply askFont(const HelpFontRequest& r) {
    return helpFontSeam().installed() ? helpFontSeam().ask(r) : realFontDialog(r);
}

// Sets the size only; layOut() gives the button its place. The parent owns the button.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->resize(60, 20);
    return b;
}

// A modeless window beside the viewer. Its controls write straight into the shared HelpState, so
// findNext() reads the settings from there and not from the widgets.
class FindForm : public QDialog {
  public:
    FindForm(QWidget* owner, QTextEdit* viewer) : QDialog(owner), viewer_(viewer) {
        setObjectName(QStringLiteral("TForm4"));
        // Opened with new and no pointer kept, so closing has to delete it; otherwise it would
        // live on until its owner goes.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
        setModal(false);
        const bool en = isEnglish(help().lang);
        auto tr = [en](const char* e, const char* f) { return QString::fromUtf8(en ? e : f); };
        setWindowTitle(tr("Zelm-Curvano : Search", "Zelm-Curvano : Rechercher"));
        resize(416, 181);
        find_ = new QLineEdit(this);
        find_->setObjectName(QStringLiteral("find"));
        find_->setGeometry(10, 10, 280, 21);
        // Brings back the last search. It is set before textChanged is connected, so it does not
        // write to the state.
        find_->setText(help().searchText);
        auto* next = new QPushButton(tr("Find", "Suivant"), this);
        next->setObjectName(QStringLiteral("Button1"));
        next->setGeometry(310, 10, 90, 25);
        next->setDefault(true);
        auto* cancel = new QPushButton(tr("Cancel", "Annuler"), this);
        cancel->setObjectName(QStringLiteral("Button2"));
        cancel->setGeometry(310, 45, 90, 25);
        auto* dir = new QGroupBox(QStringLiteral("Direction"), this);
        dir->setObjectName(QStringLiteral("GroupBox1"));
        dir->setGeometry(160, 40, 130, 70);
        auto* forw = new QRadioButton(tr("Forward", "Avant"), dir);
        forw->setObjectName(QStringLiteral("forw"));
        forw->setGeometry(10, 20, 110, 20);
        auto* backw = new QRadioButton(tr("Backward", "Arrière"), dir);
        backw->setObjectName(QStringLiteral("backw"));
        backw->setGeometry(10, 42, 110, 20);
        auto* entire = new QCheckBox(tr("Whole word only", "Mot entier seul"), this);
        entire->setObjectName(QStringLiteral("entire"));
        entire->setGeometry(10, 45, 145, 20);
        auto* casse = new QCheckBox(tr("Case sensitive", "Casse conforme"), this);
        casse->setObjectName(QStringLiteral("casse"));
        casse->setGeometry(10, 70, 145, 20);
        label1_ = new QLabel(this);
        label1_->setObjectName(QStringLiteral("Label1"));
        label1_->setGeometry(310, 80, 90, 16);
        label1_->setAlignment(Qt::AlignRight);
        label2_ = new QLabel(this);
        label2_->setObjectName(QStringLiteral("Label2"));
        label2_->setGeometry(310, 98, 90, 16);
        label2_->setAlignment(Qt::AlignRight);
        label2_->setStyleSheet(QStringLiteral("background-color: yellow"));
        edit1_ = new QLineEdit(this);
        edit1_->setObjectName(QStringLiteral("Edit1"));
        edit1_->setGeometry(10, 130, 390, 21);
        edit1_->setReadOnly(true);
        // The window grows to hold its find button and its message line.
        const int right = next->geometry().right(), bottom = edit1_->geometry().bottom();
        if (right >= width()) resize(static_cast<int>(std::lround(1.2 * right)), height());
        if (bottom >= height()) resize(width(), static_cast<int>(std::lround(1.2 * bottom)));

        forw->setChecked(true);
        // The options start anew with each find window, while the search text is kept.
        help().options = SearchOptions{};
        // One connection serves both directions: the two radio buttons exclude each other, so
        // choosing backw unticks forw and passes false.
        connect(forw, &QRadioButton::toggled, this, [](bool on) { help().options.forward = on; });
        connect(entire, &QCheckBox::toggled, this, [](bool on) { help().options.wholeWord = on; });
        connect(casse, &QCheckBox::toggled, this, [](bool on) { help().options.matchCase = on; });
        connect(find_, &QLineEdit::textChanged, this, [](const QString& t) { help().searchText = t; });
        connect(next, &QPushButton::clicked, this, [this] { findNext(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    }

  private:
    // The selection in the viewer is the memory of the search: it gives the starting place, and a
    // hit replaces it. Positions in the plain text are those of the document, so a hit can be
    // selected without conversion.
    void findNext() {
        // viewer_ is null once the text widget is gone. It is tested again after the search,
        // because the progress report lets other events run.
        if (!viewer_) return;
        edit1_->clear();
        edit1_->setStyleSheet(QString());
        const QTextCursor sel = viewer_->textCursor();
        const QString text = viewer_->document()->toPlainText();
        const int start = sel.selectionStart(), length = sel.selectionEnd() - sel.selectionStart();
        HelpState& h = help();
        const SearchOutcome o = searchText(
            text, start, length, h.searchText, h.options, h.lastRemaining, [this, &text](int rem, int pos) {
                label1_->setText(QString::number(rem));
                label2_->setText(QString::number(pos) + QLatin1Char('/') + QString::number(text.size()));
                QCoreApplication::processEvents();
            });
        // Kept for a later search with an empty text, the one case that looks at it.
        h.lastRemaining = o.remaining;
        if (!viewer_) return;
        if (o.code == 1) {
            QTextCursor c(viewer_->document());
            // The first call moves anchor and caret together; the second, with KeepAnchor,
            // stretches the selection over the hit.
            c.setPosition(o.position);
            c.setPosition(o.position + static_cast<int>(h.searchText.size()), QTextCursor::KeepAnchor);
            viewer_->setTextCursor(c);
            viewer_->ensureCursorVisible();
            viewer_->setFocus();
        } else if (o.code == 2) {
            // Only code 2 gives a message; with code 0 the line stays empty as cleared above.
            const bool en = isEnglish(h.lang);
            edit1_->setStyleSheet(QStringLiteral("color: red"));
            edit1_->setText((en ? QStringLiteral("Cannot find") : QStringLiteral("Ne peut trouver")) +
                            QStringLiteral(" \"") + h.searchText + QStringLiteral("\"."));
        }
    }

    // A QPointer, which Qt sets to null when the widget is destroyed; a plain pointer would
    // dangle.
    QPointer<QTextEdit> viewer_;
    QLineEdit *find_, *edit1_;
    QLabel *label1_, *label2_;
};

// The viewer window. load() has to run before the dialog is shown, as it fills the text and takes
// the copy that modified() compares with.
class ViewerForm : public QDialog {
  public:
    explicit ViewerForm(int16_t lang) : en_(isEnglish(lang)) {
        setObjectName(QStringLiteral("TForm3"));
        auto tr = [this](const char* e, const char* f) { return QString::fromUtf8(en_ ? e : f); };
        setWindowTitle(QStringLiteral("Zelm-Curvano") +
                       tr(": Help and technical assistance", ": Aide et informations techniques"));
        text_ = new QTextEdit(this);
        text_->setObjectName(QStringLiteral("Redit2"));
        text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text_->setAcceptRichText(true);
        text_->clear();
        // Mouse presses in a QTextEdit go to its viewport, so a filter on the edit itself would
        // miss them.
        text_->viewport()->installEventFilter(this);
        fermer_ = makeButton(this, "fermer", tr("close", "fermer"));
        imprimer_ = makeButton(this, "imprimer", tr("print", "imprimer"));
        copier_ = makeButton(this, "copier", tr("copy/font", "copier"));
        trouver_ = makeButton(this, "trouver", tr("find", "trouver"));
        fonte_ = makeButton(this, "fonte", tr("font", "fonte"));
        rb1_ = new QRadioButton(QStringLiteral("portrait"), this);
        rb1_->setObjectName(QStringLiteral("rb1"));
        rb1_->resize(70, 20);
        rb2_ = new QRadioButton(tr("landscape", "paysage"), this);
        rb2_->setObjectName(QStringLiteral("rb2"));
        rb2_->resize(70, 20);
        rb1_->setChecked(true);
        connect(fermer_, &QPushButton::clicked, this, [this] { closeViewer(); });
        connect(copier_, &QPushButton::clicked, this, [this] { copySelection(); });
        connect(fonte_, &QPushButton::clicked, this, [this] { chooseFont(); });
        connect(imprimer_, &QPushButton::clicked, this, [this] { print(); });
        // Each click opens another find window; the viewer is its parent, so any still open goes
        // with it.
        connect(trouver_, &QPushButton::clicked, this, [this] { (new FindForm(this, text_))->show(); });
        // The size comes first because layOut() works from width() and height().
        resize(640, 431);
        layOut();
    }

    // Fills the viewer from the help file: false when it cannot be read at
    // all. A damaged file shows what could be read; damage says what is wrong.
    bool load(const QString& path, QString& damage) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = f.readAll();
        try {
            // Bytes that are not rich text are shown as plain cp1252 text.
            if (!readRichText(bytes, *text_->document(), &damage)) text_->setPlainText(rt::fromCp1252(bytes));
        } catch (const rt::Error& e) { damage = e.description(); }
        text_->moveCursor(QTextCursor::Start);
        text_->document()->setModified(false);
        touched_ = false;
        // Taken after the document is filled, so loading does not count as a change.
        loadedText_ = text_->document()->toPlainText();
        return true;
    }
    // A click in the text marks it modified, and so does a change of its
    // words; a font chosen for a selection only changes how it looks.
    bool modified() const { return touched_ || text_->document()->toPlainText() != loadedText_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only noted, not consumed: the event goes on, so the click still places the caret.
        if (o == text_->viewport() && e->type() == QEvent::MouseButtonPress) touched_ = true;
        return QDialog::eventFilter(o, e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        // The first resize comes with the creation.
        if (++resizes_ == 1 || y() > 1000) return;
        layOut();
    }

  private:
    // At 640 by 431 the text covers 10 to 550 across and 399 pixels down, and the buttons stand in
    // a column from 560. The lower bound of 50 keeps the text width positive in a narrow window.
    void layOut() {
        const int cw = width(), ch = height();
        text_->setGeometry(10, 10, std::max(50, cw - 100), static_cast<int>(std::lround(0.95 * ch)) - 10);
        const int left = cw - 80;
        // Each control sits at a fraction of the height. Steps of 0.05 are about 22 pixels at a
        // height of 431; the 20-pixel controls need a height of at least 400 to stay clear of each
        // other.
        auto at = [&](QWidget* w, double f) { w->move(left, static_cast<int>(std::lround(f * ch))); };
        at(fermer_, 0.65);
        at(trouver_, 0.70);
        at(copier_, 0.75);
        at(imprimer_, 0.80);
        at(fonte_, 0.85);
        at(rb1_, 0.90);
        at(rb2_, 0.95);
    }

    // Behind the fermer button: saves a changed text, reports how that went and closes in either
    // case.
    void closeViewer() {
        if (modified()) {
            const QString folder = helpSaveFolder();
            // The copy has a name of its own, which helpFilePath() does not look for, so the next
            // opening shows the original help text again.
            const QString path = joinPath(folder, QStringLiteral("Zelm-cvc.rtf"));
            // The user's folder may not exist before the first save.
            QDir().mkpath(folder);
            bool ok = true;
            try {
                rt::replaceFile(path, writeRichText(*text_->document()), rt::Follow::No);
            } catch (const rt::Error&) { ok = false; }
            if (ok)
                notice(en_ ? QStringLiteral("Modified file Zelm-cva.rtf saved in ") + path
                           : QString::fromUtf8("fichier Zelm-cvf.rtf modifié sauvegardé sous ") + path);
            else
                notice(en_ ? QStringLiteral("Saving changes to Zelm-cva.rtf has failed")
                           : QString::fromUtf8("Sauvegarde des modifications à Zelm-cvf.rtf a échoué"));
        }
        accept();
    }

    void copySelection() {
        // Going through the fragment gives ordinary line breaks; selectedText() would put Unicode
        // paragraph separators between the lines.
        const QString sel = text_->textCursor().selection().toPlainText();
        if (auto* cb = QGuiApplication::clipboard()) cb->setText(sel);
    }

    // The selection goes to the clipboard before the question, so it is copied even if the font
    // dialog is then cancelled.
    void chooseFont() {
        copySelection();
        const HelpFontReply a = askFont({text_->currentFont()});
        if (!a.accepted) return;
        QTextCharFormat f;
        f.setFont(a.font);
        QTextCursor c = text_->textCursor();
        // Merging sets the font properties and leaves others, such as the text colour, as they
        // were. Without a selection nothing changes.
        if (c.hasSelection()) c.mergeCharFormat(f);
    }

    void setOrientation(QPrinter& p) const {
        p.setPageOrientation(rb1_->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape);
    }

    // One of three ways follows the question: the selection painted as plain text, the whole text
    // saved as rtf, or the whole document sent to the printer.
    void print() {
        rb1_->setEnabled(true);
        rb2_->setEnabled(true);
        const QTextCursor cur = text_->textCursor();
        const HelpPrintReply a = askPrint({help().lang, cur.hasSelection(), rb2_->isChecked()});
        if (!a.accepted) return;
        // A PDF path wins over a printer name; with neither, the default printer stays. The
        // orientation always comes from the radio buttons.
        auto makePrinter = [&](QPrinter& p) {
            if (!a.pdfPath.isEmpty()) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(a.pdfPath);
            } else if (!a.printerName.isEmpty()) {
                p.setPrinterName(a.printerName);
            }
            setOrientation(p);
        };
        // A request for the selection with nothing selected falls through to the whole text.
        if (a.selectionOnly && cur.hasSelection()) {
            QPrinter p(QPrinter::HighResolution);
            makePrinter(p);
            QPainter painter;
            // begin() is tried only on a valid printer; if either step fails, the notice below is
            // shown instead of painting.
            const bool ok = p.isValid() && painter.begin(&p);
            if (ok) {
                // The painter's origin is already the corner of the printable area, so the
                // rectangle is moved back to 0, 0; otherwise the margins would be added twice.
                painter.drawText(p.pageLayout()
                                     .paintRectPixels(p.resolution())
                                     .translated(-p.pageLayout().paintRectPixels(p.resolution()).topLeft()),
                                 Qt::TextWordWrap, cur.selection().toPlainText());
                painter.end();
            } else {
                notice(en_ ? QStringLiteral("Error in access to printer.")
                           : QString::fromUtf8("Erreur d'accès à l'imprimante."));
            }
            return;
        }
        if (a.toFile) {
            rt::FileRequest q;
            q.kind = rt::FileRequest::Save;
            q.title = en_ ? QStringLiteral("Zelm-Curvano : technical assistance ")
                          : QStringLiteral("Zelm-Curvano : assistance technique ");
            q.filter = QStringLiteral("rtf (*.rtf)|*.rtf");
            q.fileName = helpFileName(help().lang);
            const rt::FileReply r = rt::fileSeam().ask(q);
            // A cancelled question or an empty name ends the command without a message.
            if (r.cancelled || r.path.isEmpty()) return;
            try {
                rt::replaceFile(r.path, writeRichText(*text_->document()));
            } catch (const rt::Error& e) {
                // Names the error and the path, since the user chose that path.
                notice(rt::errorText(e.number()) + QStringLiteral(" : ") + r.path, true);
            }
            return;
        }
        QPrinter p(QPrinter::HighResolution);
        makePrinter(p);
        p.setDocName((en_ ? QStringLiteral("Zelm-Curvano : technical assistance :")
                          : QStringLiteral("Zelm-Curvano : assistance technique :")) +
                     QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
        if (!p.isValid()) {
            notice(en_ ? QStringLiteral("Error in access to printer.")
                       : QString::fromUtf8("Erreur d'accès à l'imprimante."));
            return;
        }
        // The document splits itself into pages for the printer and keeps its formatting, unlike
        // the selection above.
        text_->document()->print(&p);
    }

    bool en_;
    bool touched_ = false;
    // The words as loaded, the reference for modified().
    QString loadedText_;
    // Counts resize events so that the first, which belongs to the creation, does not lay out
    // again.
    int resizes_ = 0;
    QTextEdit* text_;
    QPushButton *fermer_, *imprimer_, *copier_, *trouver_, *fonte_;
    QRadioButton *rb1_, *rb2_;
};

} // namespace

// The language is stored first because the find window and print() read it from the shared state
// and not from a parameter.
void openHelp(int16_t lang) {
    help().lang = lang;
    const QString path = helpFilePath(lang);
    (void)QFileInfo(path).size();
    // Lives on the stack for the whole call; it is built here but appears only in execDialog at
    // the end.
    ViewerForm viewer(lang);
    const bool en = isEnglish(lang);
    if (en)
        setNotice({QStringLiteral("Select the text to print (with the keys Maj "),
                   QStringLiteral("+ arrows) and copy it in the clipboard with the  "),
                   QStringLiteral("command \"copy\" or print totality or a selection  "),
                   QStringLiteral("of pages thanks to the \"print\" dialog box.")},
                  QStringLiteral("Zelm-Curvano : Information"));
    else
        setNotice({QString::fromUtf8("Sélectionnez le texte à imprimer (avec les touches Maj "),
                   QString::fromUtf8("+ flèches) et placez le dans le presse papier grace à la"),
                   QString::fromUtf8("commande \"copier\" ou imprimez la totalité "),
                   QString::fromUtf8("ou une sélection de pages grace à la boite de dialogue "),
                   QString::fromUtf8("\"impression\".")},
                  QStringLiteral("Zelm-Curvano : Information"));
    const msgstyle style{{'A', 'D', 'A', 'A'}};
    // No text is passed here, so setNotice has to run before this call.
    messageBox(lang, 0, 0, 0, 0, 0, &style, nullptr);
    QString damage;
    // A file that cannot be opened ends the help here, before the window is shown.
    if (!viewer.load(path, damage)) {
        notice(en ? QStringLiteral("file Zelm-cva.rtf not found in windows directory")
                  : QString::fromUtf8("fichier Zelm-cvf.rtf non trouvé dans le répertoire windows"));
        return;
    }
    // Damage does not stop the help: the user is told first and then sees what could be read.
    if (!damage.isEmpty())
        notice((en ? QStringLiteral("The help file is damaged (%1): what could be read is shown.\n")
                   : QString::fromUtf8(
                         "Le fichier d'aide est endommagé (%1) : ce qui a pu être lu est affiché.\n"))
                       .arg(damage) +
                   path,
               true);
    execDialog(viewer, QStringLiteral("help viewer"));
}

} // namespace dorvik

using namespace dorvik;

// The exported entry. The work runs as a lambda inside guardedVoid, so whatever openHelp throws
// passes through that function before it could reach the caller.
DORVIK_API void assistance(int16_t lang, int32_t spare) {
    setLastLang(lang);
    guardedVoid([&] {
        help().spare = spare;
        openHelp(lang);
    });
}
