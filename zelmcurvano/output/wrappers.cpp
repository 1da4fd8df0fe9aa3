/*
 * Hands clipboard, printer, mouse pointer and title operations on to Qt and the drawing layer. Job
 * properties and the pointer number live in the shared output::state() and are recorded before the
 * device is touched, so the getters return the last accepted number even where the printer or
 * screen was given nothing. Text and fonts go through printergraphics(), job settings through
 * currentprinter(). Clipboard and cursor calls need a GUI application and do nothing without one.
 */
#include "zelmcurvano/output/wrappers.h"

#include "draw/graphics.h"
#include "zelmcurvano/output/printz.h"
#include "zelmcurvano/output/state.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <exception>

namespace output {

namespace {
PrinterProps& props() {
    return output::state().printerprops;
}
int16_t& pointer() {
    return output::state().apppointer;
}
// False also before an application object exists, since qobject_cast of null gives null.
bool hasGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

QString clipgettext() {
    if (!hasGui()) return QString();
    return QGuiApplication::clipboard()->text();
}

void clipsettext(const QString& text) {
    if (hasGui()) QGuiApplication::clipboard()->setText(text);
}

namespace {

// Plain text made from the lines when someone reads it.
class JoinedLines : public QMimeData {
  public:
    JoinedLines(QStringList lines, qsizetype skip) : lines_(std::move(lines)), skip_(skip) {}
    bool hasFormat(const QString& mimetype) const override { return formats().contains(mimetype); }
    QStringList formats() const override {
        return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")};
    }

  protected:
    // Runs on each request and keeps no result, so two reads build the text twice.
    QVariant retrieveData(const QString& mimetype, QMetaType type) const override {
        if (!hasFormat(mimetype)) return QVariant();
        QString text;
        qsizetype n = 0;
        // Counts two characters for CR LF after each line, one pair more than is written, so the
        // reservation is an upper bound: "ab" and "c" count 7 and produce 5.
        for (const QString& l : lines_) n += l.size() + 2;
        text.reserve(std::max<qsizetype>(0, n - skip_));
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            if (i) text += QLatin1String("\r\n");
            // The skip is capped at the first line's length, so a larger one leaves that line
            // empty but keeps the line break after it: "abc", "d" with skip 9 gives CR LF and "d".
            text += i == 0 ? QStringView(lines_[0]).mid(std::min(skip_, lines_[0].size()))
                           : QStringView(lines_[i]);
        }
        // A reader that asks for bytes gets UTF-8; others get the QString.
        if (type.id() == QMetaType::QByteArray) return text.toUtf8();
        return text;
    }

  private:
    QStringList lines_;
    qsizetype skip_;
};

} // namespace

// The clipboard takes ownership of the mime object, so it is not deleted here and is only made
// when there is a clipboard to take it.
void clipsetlines(const QStringList& lines, qsizetype skip) {
    if (hasGui()) QGuiApplication::clipboard()->setMimeData(new JoinedLines(lines, skip));
}

void prnfontname(const QString& name) {
    output::printergraphics()->fontRef().name = name;
}
void prnfontsize(float size) {
    output::printergraphics()->fontRef().size = size;
}
void prnfontbold(int16_t flag) {
    output::printergraphics()->fontRef().bold = flag != 0;
}
void prnfontital(int16_t flag) {
    output::printergraphics()->fontRef().italic = flag != 0;
}

// The form is checked before anything is printed, so an unknown form does not leave the leading
// spaces behind.
void prnprint(const QString& text, int16_t form, int16_t col) {
    draw::PrintEnd end;
    switch (form) {
    case 0: end = draw::PrintEnd::NewLine; break;
    case 1: end = draw::PrintEnd::Stay; break;
    case 2: end = draw::PrintEnd::NextZone; break;
    default: return;
    }
    draw::Graphics* g = output::printergraphics();
    // The spaces are printed with Stay so that the text follows on the same line; a zero or
    // negative col adds none.
    if (col > 0) g->print(QString(col, QLatin1Char(' ')), draw::PrintEnd::Stay);
    g->print(text, end);
}

// The position is set even when there is no surface, and in the drawing scale's own coordinates,
// whose origin need not be 0.
void prnnewpage() {
    draw::Graphics* g = output::printergraphics();
    if (draw::Surface* s = g->surface()) s->newPage();
    // The new page is written from its top left corner.
    g->setCurrentX(g->scaleLeft());
    g->setCurrentY(g->scaleTop());
}

void prnenddoc() {
    output::prz_enddoc();
}

const PrinterProps& printerprops() {
    return props();
}

void prntrackdef(int16_t flag) {
    props().trackdefault = flag != 0;
}

// Zero fits neither range and becomes -3. Only a positive value is a resolution: 600 is passed to
// the printer, while -4 is just recorded.
void prnquality(int16_t q) {
    if (!((q >= 1 && q <= 999) || (q >= -4 && q <= -1))) q = -3;
    props().quality = q;
    if (q > 0) output::currentprinter()->setResolution(q);
}

void prnpaperbin(int16_t bin) {
    if (bin < 1 || bin > 14) bin = 7;
    try {
        // Recorded first, so the property holds the new bin even if the printer call throws.
        props().paperbin = bin;
        // The bins 1..11 of the old numbering follow Qt's sources one below them.
        if (bin <= 11)
            output::currentprinter()->setPaperSource(static_cast<QPrinter::PaperSource>(bin - 1));
        else if (bin == 14)
            output::currentprinter()->setPaperSource(QPrinter::Cassette);
    } catch (const std::exception&) {
        // a driver failure leaves the source as it was
    }
}

// An illegal value becomes 2, landscape, although the property starts out as 1.
void prnorient(int16_t o) {
    if (o != 1 && o != 2) o = 2;
    props().orientation = o;
    output::currentprinter()->setPageOrientation(o == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void prnpapersize(int16_t size) {
    props().papersize = size;
    QPageSize::PageSizeId id;
    switch (size) {
    case 1: id = QPageSize::Letter; break;
    case 5: id = QPageSize::Legal; break;
    case 8: id = QPageSize::A3; break;
    case 9: id = QPageSize::A4; break;
    case 11: id = QPageSize::A5; break;
    default: return; // kept as a number only
    }
    output::currentprinter()->setPageSize(QPageSize(id));
}

// An output file wins over the printer's name; no printer or an exception gives an empty string.
QString prnport() {
    try {
        QPrinter* p = output::currentprinter();
        if (!p) return QString();
        if (!p->outputFileName().isEmpty()) return QStringLiteral("FILE:");
        return p->printerName();
    } catch (const std::exception&) { return QString(); }
}

// A PDF printer without a name of its own is reported as "PDF", so callers have something to show.
QString prndevice() {
    QPrinter* p = output::currentprinter();
    return p->outputFormat() == QPrinter::PdfFormat && p->printerName().isEmpty() ? QStringLiteral("PDF")
                                                                                  : p->printerName();
}

// The number is kept even without a GUI. Qt stacks override cursors, so the whole stack is emptied
// first; otherwise repeated calls would pile up and 0 could not bring back the normal cursor.
void scrpointer(int16_t p) {
    pointer() = p;
    if (!hasGui()) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor};
    // The range check guards the table index; 11 picks WaitCursor, while 0 or 16 leaves no
    // override at all.
    if (p >= 1 && p <= 15) QGuiApplication::setOverrideCursor(QCursor(shapes[p]));
}

int16_t currentpointer() {
    return pointer();
}

// Kept on the application object, not as its display name: the window
// system puts the display name after the title of every window, so each
// dialog would read " — " and the program's title after its own.
void apptitle(const QString& title) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty("applicationTitle", title);
}

// Empty before a title was set, and also without an application object.
QString apptitle() {
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property("applicationTitle").toString() : QString();
}

} // namespace output
