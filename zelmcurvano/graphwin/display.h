#pragma once
// What the graph window does while a graph is on show: the repaint of its
// picture, the viewing time-out of 600 ticks, the screen font, the button,
// the digit counts of the mouse read-outs and the list of curve titles.
#include "runtime/seams.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace graphwin {

// The companion library's curve-title window (spans): the language code,
// the number of titles, their lengths (1..251), character codes (1..2501)
// and colours (1..251), each passed whole.
struct SpansRequest {
    int16_t lang = 70;
    int16_t count = 0;
    std::vector<int16_t> lengths, codes;
    std::vector<int32_t> colours;
    QString describe() const { return QStringLiteral("curve titles"); }
};
// The library answers by default; tests script it.
rt::Seam<SpansRequest, int32_t>& spansSeam();

// Repaints graph curpict ("pictur" mode) or curgraph: surface and polar
// graphs and pictures of the series module are drawn again; any other graph
// only sets repaintflag.
void mig_frm_paint();
// The end of an unattended viewing: ends the wait and resets the tick count.
void docout();
// The screen font (core fontrec1) to the graph surface and the image element.
void neofont();
// Digits of the x (y) read-out of a graph: the divisions by ten that bring
// its scale factor to 10 or less when more than the label figures, else the
// label figures.
int16_t axisdigitsx(int16_t graph);
int16_t axisdigitsy(int16_t graph);
// The list of the current graph's curve titles, in the library's window;
// titles beyond 2501 characters are cut after message 1029.
void Dessin1_Click();

// Events of the window.
void timertick();      // Timer1: one tick; the 600th ends the viewing
void commande1click(); // the button hides the default window
void imagepaint();     // Image1's Paint, while AutoRedraw is off and a graph is viewed

// The layout of a polar graph drawn again (prog4d); the polar layout installs it.
std::function<void(int16_t graph)>& polarlayout();

// Fills the output layer's viewing hooks: the tick count reset, Timer1 of a
// graph's window on or off, and the start of a viewing.
void installdisplayhooks();

} // namespace graphwin
