#pragma once
// The end of a graph: what every layout procedure runs after drawing (or
// skipping) the body of a graph. It offers the plot options, lets the user
// look at the graph, ends the print document and makes the copies, offers
// the weighted-values graphs and asks whether to leave or to give new
// parameters. It tells its caller what to do next through the shared flags
// (replotflag, copyflag, drawbody, goonanswer, passcount, finalanswer,
// chainflag).
#include "runtime/seams.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace services {

// The weighted-values choice of the companion library (pboxp).
struct WeightChoiceRequest {
    int16_t lang = 70;
    std::array<int16_t, 3> rec{}; // final, history (-1: none), abandon
    QString describe() const { return QStringLiteral("weighted values"); }
};
struct WeightChoiceReply {
    int16_t result = 0; // 1 OK or closed, 0 cancel
    std::array<int16_t, 3> rec{};
};
// The real answerer is the library's dialog; tests script it.
rt::Seam<WeightChoiceRequest, WeightChoiceReply>& weightChoiceSeam();

// The routines the end of a graph hands over to: the modal viewing of a
// graph window, the end of the program and the saving of the tunings.
struct EndHooks {
    std::function<void(int16_t graph)> viewmodal; // graph window `graph` shown modally
    std::function<void()> closeapp, savetunings;
};
EndHooks& endhooks();

// finalanswer (also endplotanswer, exitanswer): the upper-cased answer to
// the final question; the command loop clears it with its other per-command values.
QString& finalanswer();

void printfin();
void viewgraph();
void nextgraph(int16_t flag);
// The cancel path after a right click closed a graph: the next graph number,
// the screen font pending and the picture back to the screen's scale.
void cancelplot();
void savezoomscales();
void restorescale();
void clearprnratio();
void graphenddoc();
void getgraphdc();

} // namespace services
