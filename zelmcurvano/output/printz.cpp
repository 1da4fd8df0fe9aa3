/*
 * Sends text, lines, fills and scales to the printer or to the preview picture, as
 * state().prnoutmode says; calcoutmode works that mode out from the print and preview options.
 * Most getters take a mode of their own instead. The printer is built in two steps: makeprinter
 * creates the QPrinter when it is first needed, and printergraphics adds the surface that opens a
 * document. prz_enddoc takes the surface away but keeps the printer, while setprinterfile and
 * selprinter replace the printer too, so a file or printer has to be chosen before drawing starts.
 */
#include "zelmcurvano/output/printz.h"

#include "draw/painter_surface.h"
#include "forms/form.h"
#include "runtime/errors.h"
#include "runtime/vbmath.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/output/pens.h"
#include "zelmcurvano/output/targets.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cmath>
#include <memory>

namespace output {

namespace {

const QString info = QStringLiteral("information");

} // namespace

// The member order matters: the surface is built on the printer's raw pointer and g on the
// surface's, and members are destroyed in reverse, so each goes before what it points to.
struct PrinterJob {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<draw::PrinterSurface> surface;
    draw::Graphics g;
    // Empty when no file was chosen: the output then goes to the installed printer or, without
    // one, to the default file.
    QString file;
};

namespace {

using Printing = PrinterJob;

// The job is made on first use and held by the shared state, so it lasts as long as that state
// keeps it.
Printing& printing() {
    auto& job = state().printerjob;
    if (!job) job = std::make_shared<PrinterJob>();
    return *job;
}

// The name is the same each time, so a new document replaces the last one written here. The
// directory is limited to its owner, since it holds the printed pages.
QString defaultfile() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/temp");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir + QStringLiteral("/print.pdf");
}

// Does nothing when a printer exists, so a change of p.file takes effect only after the old
// printer has been dropped.
void makeprinter() {
    Printing& p = printing();
    if (p.printer) return;
    p.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set before any surface is made, because printerMetrics is read from the printer at that
    // moment.
    p.printer->setResolution(600);
    // Without an installed printer the document goes to a PDF file.
    if (QPrinterInfo::availablePrinterNames().isEmpty() || !p.file.isEmpty()) {
        // Qt recognises a PDF file by the ending .pdf alone; setting the format outright makes a
        // file named .prn a PDF as well.
        p.printer->setOutputFormat(QPrinter::PdfFormat);
        p.printer->setOutputFileName(p.file.isEmpty() ? defaultfile() : p.file);
    }
}

// The device of the output mode for setters and drawing: the printer in
// modes 1 and 3, the preview picture in 2, nothing otherwise.
draw::Graphics* device() {
    int16_t m = state().prnoutmode;
    if (m == 1 || m == 3) return printergraphics();
    if (m == 2) return graphicsOf(prevpic());
    return nullptr;
}

// Shows the no-output message once and marks it in prnnoticed, so a series of getters called
// without an output does not open a box each time.
void notice() {
    auto& s = state();
    if (s.prnnoticed == QLatin1String("o")) return;
    core::showmsg(0, core::msg(1501), 16, core::msg(98));
    s.prnnoticed = QStringLiteral("o");
}

// The device a getter reads: 1 the printer, 2 and 3 the preview picture.
draw::Graphics* reader(int16_t mode, bool everytime = false) {
    // With everytime the message appears even if it was shown before, and the mark is still set,
    // so later quiet getters stay silent. Modes outside 0 to 3 give null without a message.
    if (mode == 0) {
        if (everytime) {
            core::showmsg(0, core::msg(1501), 16, core::msg(98));
            state().prnnoticed = QStringLiteral("o");
        } else
            notice();
        return nullptr;
    }
    if (mode == 1) return printergraphics();
    // Mode 3 is read from the preview here, whereas device() draws mode 3 on the printer.
    if (mode == 2 || mode == 3) return graphicsOf(prevpic());
    return nullptr;
}

void badparam() {
    core::showmsg(0, core::msg(1162), 64, info);
}

// Applies a scale change to the preview window when formflag is set, whatever the mode, and
// otherwise to the mode's device. syncscale follows for the window and the preview picture; the
// printer needs none. Without a target nothing happens.
template <class F> void onscale(int16_t formflag, F apply) {
    draw::Graphics* g = formflag != 0 ? graphicsOf(prevform()) : device();
    if (!g) return;
    apply(*g);
    if (formflag != 0)
        syncscale(prevform());
    else if (state().prnoutmode == 2)
        syncscale(prevpic());
}

} // namespace

// Opens a document by adding a surface if there is none. The metrics are taken at that moment, so
// orientation and resolution have to be settled before the first call. The pointer returned is to
// the job's own g and stays the same from one document to the next.
draw::Graphics* printergraphics() {
    Printing& p = printing();
    makeprinter();
    if (!p.surface) {
        p.surface = std::make_unique<draw::PrinterSurface>(p.printer.get(), draw::printerMetrics(*p.printer));
        p.g.setSurface(p.surface.get());
    }
    return &p.g;
}

QPrinter* currentprinter() {
    makeprinter();
    return printing().printer.get();
}

// The document is ended first, because its surface still uses the printer that is dropped here.
// Orientation and colour mode go with the old printer and have to be set again on the new one. An
// empty path returns to the default choice of output.
void setprinterfile(const QString& path) {
    Printing& p = printing();
    prz_enddoc();
    p.file = path;
    p.printer.reset();
}

// Builds the printer if needed, so the default file is answered even before anything is printed.
QString printerfile() {
    makeprinter();
    return printing().printer->outputFileName();
}

// The order counts: the document is finished, then g lets go of the surface, and only then is the
// surface freed, so g is never left pointing at it. With no document open, just the position is
// reset.
void prz_enddoc() {
    Printing& p = printing();
    if (p.surface) p.surface->endDoc();
    p.g.setSurface(nullptr);
    p.surface.reset();
    // The next document starts at the top left corner of its first page.
    p.g.setCurrentX(0);
    p.g.setCurrentY(0);
}

// --- mode operations ----------------------------------------------------------

int16_t calcoutmode(bool inhibit) {
    // An inhibited call answers 0 but leaves prnoutmode as it was.
    if (inhibit) return 0;
    auto& s = state();
    int16_t m = 0;
    // The two options add up: print alone gives 1, preview alone 2, both 3. The comparison is
    // case-sensitive, so "O" does not count here.
    if (s.optprint == QLatin1String("o")) m += 1;
    if (s.optpreview == QLatin1String("o")) m += 2;
    // Print "O" with preview "of" matched neither test above, so m is still 0 and is set to print
    // only.
    if (s.optpreview == QLatin1String("of") && s.optprint == QLatin1String("O")) m = 1;
    s.prnoutmode = m;
    return m;
}

bool prz_inhibit(bool) {
    return false;
}

void chkprnscale() {
    auto& s = state();
    // A negative density would reach the pen width: it becomes 1 as 0 does.
    float a = s.prnaxeswidth;
    // Accepts the whole numbers 1 to 5: 3 stays, while 2.5 and 6 become 1. Written as a negated
    // test, it also catches a value that is not a number, for which every comparison fails.
    if (!(a > 0 && a <= 5 && rt::Int(a) == a)) s.prnaxeswidth = 1.0f;
    if (s.prncurvewidth <= 0 || s.prncurvewidth > 5) s.prncurvewidth = 1;
}

// devicename has to come in capitals, since only the installed name is converted: "OFFICE" finds a
// printer called "Office", but "Office" does not. Without a match the present printer and any open
// document are left alone.
void selprinter(const QString& devicename) {
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        if (name.toUpper() != devicename) continue;
        prz_enddoc();
        Printing& p = printing();
        p.printer.reset();
        // Cleared before makeprinter, which would otherwise set the new printer up to write that
        // file.
        p.file.clear();
        makeprinter();
        p.printer->setOutputFormat(QPrinter::NativeFormat);
        p.printer->setPrinterName(name);
        return;
    }
}

// Mode 2 is colour and any other value grey. Nothing is set when the output is the preview alone.
void prz_colormode(int16_t mode) {
    int16_t m = state().prnoutmode;
    if (m != 1 && m != 3) return;
    currentprinter()->setColorMode(mode == 2 ? QPrinter::Color : QPrinter::GrayScale);
}

void prz_autoredraw(bool flag) {
    if (state().prnoutmode != 2) return;
    if (auto* p = prevpic()) p->setAutoRedraw(flag);
}

void prz_refresh() {
    if (state().prnoutmode != 2) return;
    flushall();
    if (auto* p = prevpic()) p->refresh();
}

// 0 and -1 both stand for an argument left out; prz_paintpicture uses this to decide which sizes
// to pass on.
bool prz_omitted(float value) {
    return value == 0 || value == -1;
}

void prz_setpen(int16_t kind, int32_t a, int32_t b, int16_t) {
    auto& s = state();
    s.prnpen.curtype = kind;
    s.prntgtrec.penvalue1 = a;
    s.prntgtrec.penvalue2 = b;
}

// Flag 1 saves the present colours and sets the new ones, -1 puts the saved ones back, and any
// other flag just records the request. One pair is saved: setting B and then C over A, each with
// flag 1, makes -1 return to B.
void prz_setbrush(int16_t kind, int32_t a, int32_t b, int16_t flag) {
    auto& s = state();
    if (kind >= 0 && kind <= 3) s.prnbrush.curtype = kind;
    s.prntgtrec.requestedpair = {a, b};
    if (flag == 1) {
        s.prntgtrec.savedpair = s.prnbrush.getbrushcolors();
        s.prnbrush.setbrushcolors(s.prntgtrec.requestedpair);
    } else if (flag == -1) {
        s.prnbrush.setbrushcolors(s.prntgtrec.savedpair);
    }
}

// --- setters ----------------------------------------------------------------------

void prz_forecolor(int32_t colour) {
    if (auto* g = device()) g->setForeColor(colour);
    // Pen and brush are recorded even when there is no device. The brush call uses flag 1, so it
    // replaces the colour pair saved before.
    prz_setpen(3, 0, colour, 1);
    prz_setbrush(3, 0, colour, 1);
}

void prz_backcolor(int32_t colour) {
    if (state().prnoutmode != 2) return;
    if (auto* g = device()) g->setBackColor(colour);
}

void prz_drawwidth(int16_t width) {
    if (auto* g = device()) g->setDrawWidth(width);
}
void prz_drawstyle(int16_t style) {
    if (auto* g = device()) g->setDrawStyle(style);
}
void prz_fillcolor(const ColorPair& colours) {
    if (auto* g = device()) g->setFillColor(colours.second);
}
void prz_fillstyle(int16_t style, int16_t flag) {
    int16_t s = flag == 0 ? style : stylemap(style, 1);
    if (auto* g = device()) g->setFillStyle(s);
}
void prz_fontname(const QString& name) {
    core::runsteps(core::ErrForm::Retry, {[&] {
                       if (auto* g = device()) g->fontRef().name = name;
                   }});
}
void prz_fontsize(float size) {
    if (auto* g = device()) g->fontRef().size = size;
}
float prz_getfontsize() {
    auto* g = device();
    return g ? g->fontRef().size : 0;
}
void prz_fontbold(int16_t flag) {
    if (auto* g = device()) g->fontRef().bold = flag != 0;
}
void prz_fontitalic(int16_t flag) {
    if (auto* g = device()) g->fontRef().italic = flag != 0;
}
void prz_fontunderline(int16_t flag) {
    if (auto* g = device()) g->fontRef().underline = flag != 0;
}
void prz_scaleheight(int16_t f, float v) {
    onscale(f, [&](draw::Graphics& g) { g.setScaleHeight(v); });
}
void prz_scalewidth(int16_t f, float v) {
    onscale(f, [&](draw::Graphics& g) { g.setScaleWidth(v); });
}
void prz_pagescale() {
    const State& s = state();
    // The stamp under the information line is printed in a font the preview
    // enlarges: on the previewed page it ran past the foot. The preview
    // keeps a strip below the graph's own height for it.
    const float room = s.prnoutmode == 2 && s.plotmode == QLatin1String("previsu") ? 1.04f : 1.0f;
    // The extra height applies to the preview alone: with gscrh 600 the scale is 624 high, which
    // leaves a strip of 24 units under the graph.
    prz_scaleheight(0, float(s.gscrh) * room);
    prz_scalewidth(0, float(s.gscrw));
}
void prz_scaletop(int16_t f, float v) {
    onscale(f, [&](draw::Graphics& g) { g.setScaleTop(v); });
}
void prz_scaleleft(int16_t f, float v) {
    onscale(f, [&](draw::Graphics& g) { g.setScaleLeft(v); });
}
void prz_scalemode(int16_t f, int16_t mode) {
    onscale(f, [&](draw::Graphics& g) { g.setScaleMode(mode); });
}

float tuneshift(int16_t axis, bool horizontal) {
    // tuntable(axis, 1 vertical | 2 horizontal), stored 1-based in the core's table.
    const auto& t = core::state().tuningtable;
    // Columns of six rows, 0 to 5, lie one after another, and the leading 1 is for the 1-based
    // start. Axis 3 is at 1+3+6 = 10 vertically and at 1+3+12 = 16 horizontally. A table too short
    // for the element gives 0.
    const std::size_t e = std::size_t(1 + axis + 6 * (horizontal ? 2 : 1));
    return axis >= 1 && axis <= 5 && e < t.size() ? t[e] : 0.0f;
}

namespace {
// The position is worked out before the device is looked up, so a wrong coordinate case is
// reported even when there is no output to move on.
void setcurrent(float value, int16_t step, int16_t coordcase, bool x) {
    auto& s = state();
    double v = 0.0;
    if (step == 0) {
        switch (coordcase) {
        case 0: v = value; break;
        case 1:
        case 2:
            badparam();
            v = value;
            break;
        case 3:
        // The case number serves as the axis number too: 3 and 4 are the printer's rows in the
        // tuning table.
        case 4: v = value + tuneshift(coordcase, x); break;
        default: badparam(); break;
        }
    } else if (step == 1) {
        v = (x ? prz_getcurrentx(s.prnoutmode) : prz_getcurrenty(s.prnoutmode)) + value;
    }
    draw::Graphics* g = device();
    if (!g) return;
    x ? g->setCurrentX(v) : g->setCurrentY(v);
}
} // namespace

void prz_currentx(float value, int16_t step, int16_t coordcase) {
    setcurrent(value, step, coordcase, true);
}
void prz_currenty(float value, int16_t step, int16_t coordcase) {
    setcurrent(value, step, coordcase, false);
}

// --- getters ------------------------------------------------------------------------

float prz_getcurrentx(int16_t mode) {
    auto* g = reader(mode, true);
    return g ? float(g->currentX()) : 0.0f;
}
float prz_getcurrenty(int16_t mode) {
    auto* g = reader(mode, true);
    return g ? float(g->currentY()) : 0.0f;
}
float prz_getscaleheight(int16_t mode) {
    // Mode 5 reads the preview window in this getter and in the width getter; the others answer 0
    // for it.
    auto* g = mode == 5 ? graphicsOf(prevform()) : reader(mode);
    return g ? float(g->scaleHeight()) : 0.0f;
}
float prz_getscalewidth(int16_t mode) {
    auto* g = mode == 5 ? graphicsOf(prevform()) : reader(mode);
    return g ? float(g->scaleWidth()) : 0.0f;
}
float prz_getscaletop(int16_t mode) {
    auto* g = reader(mode);
    return g ? float(g->scaleTop()) : 0.0f;
}
float prz_getscaleleft(int16_t mode) {
    auto* g = reader(mode);
    return g ? float(g->scaleLeft()) : 0.0f;
}
int16_t prz_getscalemode(int16_t mode) {
    auto* g = reader(mode);
    return g ? static_cast<int16_t>(g->scaleMode()) : 0;
}
float prz_getfontsize(int16_t mode) {
    auto* g = reader(mode);
    return g ? float(g->font().size) : 0.0f;
}
QString prz_getfontname(int16_t mode) {
    // A mode out of range gives "undef", which a caller can tell from the empty name given when
    // there is no device.
    if (mode < 0 || mode > 3) return QStringLiteral("undef");
    auto* g = reader(mode);
    return g ? g->font().name : QString();
}
float prz_getwidth(int16_t mode) {
    auto* g = reader(mode);
    return g && g->surface() ? float(g->surface()->sizeTwips().width()) : 0.0f;
}

int32_t prz_gethdc(int16_t mode) {
    return reader(mode) ? 1 : 0;
}

draw::Graphics* prz_dc(int16_t mode) {
    if (mode == 1) return printergraphics();
    if (mode == 2 || mode == 3) return graphicsOf(prevpic());
    return nullptr;
}

// --- drawing -------------------------------------------------------------------------

void prz_line(float x1, float y1, float x2, float y2, int16_t step1, int16_t step2, int32_t& colour,
              const QString& option, const QString&) {
    draw::Graphics* g = device();
    if (!g) return;
    // A wrong step or an unknown option returns before colour is touched, so the caller's -1 is
    // replaced only when something is drawn.
    if ((step1 != 0 && step1 != 1) || (step2 != 0 && step2 != 1)) return;
    draw::Figure fig;
    if (option.isEmpty())
        fig = draw::Figure::Line;
    else if (option == QLatin1String("B"))
        fig = draw::Figure::Box;
    else if (option == QLatin1String("BF"))
        fig = draw::Figure::FilledBox;
    else
        return;
    if (colour == -1) colour = g->foreColor();
    g->line(QPointF(x1, y1), step1 == 1, QPointF(x2, y2), step2 == 1, colour, fig);
}

void prz_pset(float x, float y, int32_t colour) {
    if (auto* g = device()) g->pset(QPointF(x, y), false, colour);
}

void prz_circle(float x, float y, float radius, int32_t colour, float start, float end, float aspect,
                int16_t kind) {
    if (kind < 0 || kind > 3) {
        badparam();
        return;
    }
    draw::Graphics* g = device();
    if (!g) return;
    QPointF c(x, y);
    // Kinds 2 and 3 draw a plain circle and ignore the angles and the aspect. The odd kinds, 1 and
    // 3, take the centre relative to the current position.
    if (kind >= 2) {
        g->circle(c, kind == 3, radius, colour);
        return;
    }
    // Two zero angles mean a full circle, so they are passed as absent. An arc from 0 to 1.5 keeps
    // both its ends. An aspect of 0 counts as 1.
    bool whole = start == 0 && end == 0;
    g->circle(c, kind == 1, radius, colour, whole ? std::nullopt : std::optional<double>(start),
              whole ? std::nullopt : std::optional<double>(end), aspect == 0 ? 1.0 : aspect);
}

void prz_print(const QString& text, int16_t itemform) {
    draw::Graphics* g = device();
    if (!g || (itemform != 0 && itemform != 1)) return;
    g->print(text, itemform == 0 ? draw::PrintEnd::NewLine : draw::PrintEnd::Stay);
}

void prz_paintpicture(const QString& file, int16_t x1, int16_t y1, int16_t width1, int16_t height1,
                      int32_t x2, int32_t y2, int32_t width2, int32_t height2, int32_t opcode,
                      const QString&) {
    draw::Graphics* g = device();
    if (!g) return;
    if (opcode == 0) opcode = draw::ropSrcCopy;
    QImage pic(file);
    // A file that exists but cannot be read as a picture raises 481, a missing one the
    // file-not-found error. Without a device the file is not even opened.
    if (pic.isNull()) rt::raise(QFile::exists(file) ? 481 : rt::errFileNotFound);
    using O = std::optional<double>;
    bool ow1 = prz_omitted(width1), oh1 = prz_omitted(height1), ow2 = prz_omitted(width2),
         oh2 = prz_omitted(height2);
    // Goes from the most arguments left out to the fewest. The first two forms do not pass x2 and
    // y2 either, so a call with width1 300 and the other sizes 0 hands on the position and that
    // width alone.
    if (ow1 && oh1 && ow2 && oh2)
        g->paintPicture(pic, x1, y1, {}, {}, {}, {}, {}, {}, opcode);
    else if (oh1 && ow2 && oh2)
        g->paintPicture(pic, x1, y1, O(width1), {}, {}, {}, {}, {}, opcode);
    else if (ow2 && oh2)
        g->paintPicture(pic, x1, y1, O(width1), O(height1), O(x2), O(y2), {}, {}, opcode);
    else if (oh2)
        g->paintPicture(pic, x1, y1, O(width1), O(height1), O(x2), O(y2), O(width2), {}, opcode);
    else
        g->paintPicture(pic, x1, y1, O(width1), O(height1), O(x2), O(y2), O(width2), O(height2), opcode);
}

output::PolyPoints& prnpolypts() {
    return state().prnpolypts;
}

void prz_polygon(int16_t graph, int16_t mode) {
    // prz_gethdc comes first because it gives the no-output notice in mode 0, which prz_dc does
    // not. The points must already be in prnpolypts.
    if (!prz_gethdc(mode)) return;
    draw::Graphics* g = prz_dc(mode);
    if (!g) return;
    output::gdipolyp(graph, *g, prnpolypts());
}

// Lowers the font size a point at a time until the text fits. The size is changed through
// prz_fontsize, which follows prnoutmode, so mode has to name that same device for the measured
// width to shrink.
int16_t prz_textwidth(int16_t mode, float x1, float x2, const QString& text) {
    if (!prz_gethdc(mode)) return 0;
    draw::Graphics* g = prz_dc(mode);
    if (!g) return 0;
    int16_t size = rt::CInt(prz_getfontsize(mode));
    const auto& c = core::state();
    const double screentwips = double(c.scrwidth) * state().twipsx;
    // Device width over screen width, both in twips: 800 pixels of 15 twips are 12000, so a device
    // 9000 wide gives 0.75. An unknown screen width gives 0 instead of a division by zero.
    const double r = screentwips > 0 ? prz_getwidth(mode) / screentwips : 0.0;
    double w = 0;
    // When all x values are positive the room is the span from x1 to x2; otherwise it is what the
    // span leaves of the screen. With x1 100, x2 600, a screen of 800 and r 0.75 that is 375 or
    // 225.
    if (c.xmax < 0)
        w = (c.scrwidth - x2 + x1) * r;
    else if (c.xmin > 0)
        w = r * (x2 - x1);
    else if (c.xmin < 0 && c.xmax > 0)
        w = (c.scrwidth - x2 + x1) * r;
    // The text's extent in device units.
    auto measure = [&] {
        // textWidth answers in the current scale, so it is turned into twips and then into device
        // units. Without a surface, 15 twips to the unit are assumed.
        const double perunit = g->surface() ? g->surface()->metrics().unitsPerTwipX : 1.0 / 15;
        return g->textWidth(text) * std::abs(g->twipsPerUnitX()) * perunit;
    };
    // The size is lowered before the loop's test, so a larger font that never fits ends at 3, a
    // size that is set but not measured.
    do {
        if (w >= measure()) return size;
        size = static_cast<int16_t>(size - 1);
        prz_fontsize(size);
    } while (size > 3);
    return size;
}

} // namespace output
