#pragma once
// Pen, brush and colour state: the two fill-style numberings and the
// operations that keep the screen brush and a graph's fill colours.
#include "zelmcurvano/output/state.h"

#include <QString>
#include <cstdint>

namespace output {

// Direction 0: control fill style (0..7) to brush code (-2..5); direction 1
// back. Values outside the table, or another direction, give 0.
int16_t stylemap(int16_t style, int16_t direction);

// The brush rule after FillStyle s was set on a screen control.
void fillstylebrush(int16_t style);

void drz_setpen(int16_t kind, int32_t value1, int32_t value2, int16_t flag);
// Mode 1 saves the brush colours and installs (colour1, colour2); mode -1
// puts the saved ones back; other modes only store the request.
void changefillcolor(int16_t kind, int32_t colour1, int32_t colour2, int16_t mode);
// Fill colour and style of graph surface 191 of the graph (0..16, else error 9).
void drz_setfill(int16_t graph, int16_t style, int32_t colour1, int32_t colour2);
// The colour change of a graph surface for a drawing mode: "print", "form",
// "draw", "drawf". surffill is the plot options' surface fill word.
void prochangecol(int16_t graph, int16_t altflag, const QString& mode, int16_t style, int32_t colour1,
                  int32_t colour2, const QString& surffill = QString());

} // namespace output
