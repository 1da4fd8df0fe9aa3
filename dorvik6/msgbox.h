#pragma once
// The library's message box: the text laid out by the library itself
// (wrapped at a width that follows the length, colour marks 177 to 180), a
// window that grows in bands with the length, and up to three buttons whose
// captions follow the language code. The layout is pure; the dialog is a
// thin shell over it.
#include "dorvik6/exports.h"
#include "runtime/seams.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

namespace dorvik {

// Positions and sizes of the box in pixels: the window as its outer size,
// the controls within the client area.
struct BoxGeometry {
    int lineWidth = 18; // W: characters per line before wrapping
    QSize window;       // outer size
    QRect text, image;
    std::array<QRect, 3> buttons;
    bool hscroll = false, vscroll = false;
};

// The design of the box, and the frame that turns its client size into the
// outer size (a dialog border with a caption).
constexpr int frameWidth = 6, frameHeight = 25;
BoxGeometry designGeometry();
// Sizes the box for n characters (the bands of the window's growth);
// widthhint is the longest line, lineshint the number of line feeds.
BoxGeometry sizeBox(int n, int widthhint, int lineshint);

// The laid-out text: lines joined by '\n' (each break one position) and the
// colour of each position (invalid: the default colour).
struct LaidOutText {
    QStringList lines;
    QString text() const { return lines.join(QLatin1Char('\n')); }
    QVector<QColor> colours;
    bool isRed(int pos) const;
};
// Lays out n character codes (Windows-1252, with the marks 177..180 and the
// controls 10 and 13) at lineWidth characters per line. Codes of 0 or below
// are skipped.
LaidOutText layoutCodes(const int16_t* codes, int n, int lineWidth);

struct BoxButton {
    bool visible = true;
    QString caption;
    int16_t result = 1;
};

// Everything the dialog shows, worked out from the export's arguments.
struct BoxPlan {
    BoxGeometry geometry;
    LaidOutText body;
    QString caption;
    std::array<BoxButton, 3> buttons;
    int defaultButton = -1; // 0..2, -1 none
    int escapeButton = -1;  // the button that answers Esc, -1 none
    QString iconName;       // "stop", "intero", "excla", "info", "indefini"
    QPoint position;        // top left of the window on the screen
};

// The library's own language rule for the box: 65, 97 and 85 ("U") are English.
bool boxEnglish(int32_t lang);

// Plans the box from the codes as the export receives them: text 0..999,
// caption parts from 1000 and from 1030 (step lengths ntitle1, ntitle2).
BoxPlan planBox(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                int32_t lineshint, const msgstyle& style, const int16_t* text, QSize screen);
// Plans it from a request of the message-box seam.
BoxPlan planBox(const rt::MessageRequest& r, QSize screen);

// Widens the box, its contents kept in the middle and the box centred where
// it was, so that a title bar shows the whole caption: captionWidth is the
// caption's width in the title font, in pixels.
void fitCaption(BoxPlan& plan, int captionWidth);

// Shows the dialog modally and returns the button's result; the close box gives 2.
int16_t runBox(const BoxPlan& plan);

// The seam's real answerer: the dialog. On the offscreen platform nobody can
// answer, so the question fails like an unscripted one instead of hanging.
int16_t showRequest(const rt::MessageRequest& r);
// Installs showRequest on the message-box seam when no answerer is installed.
void installDefaultMessageBox();

// The body of messagef and messagep: turns the codes into a request and asks
// the message-box seam. No error leaves it; a failure answers 2.
int16_t messageBox(int32_t lang, int16_t ncodes, int16_t ntitle1, int16_t ntitle2, int32_t widthhint,
                   int32_t lineshint, const msgstyle* style, const int16_t* text);

// The notice lines and caption shown when a box comes with no codes (the help
// viewer sets them before its printing notice).
void setNotice(const QStringList& lines, const QString& caption);

// An icon of the library by name, without regard to case ("STOP", "INTERO",
// "EXCLA", "INFO", "INDEFINI", "MAINICON"): its handle, 0 when unknown.
int32_t iconHandle(const QString& name);
// The body of geticon: a codetext of 9, element 0 the length (at most 8);
// an unknown name shows "impossible de charger l'icone :" and the name, and gives 0.
int32_t geticonNamed(const int16_t* name);
// The icon's pixmap for a handle; null for 0 or an unknown handle.
QPixmap iconPixmap(int32_t handle);

} // namespace dorvik
