#pragma once
// The layout procedures: one engine runs every axis layout's steps in
// order, each step a unit of the error question, with the differences of
// the layouts taken from their records.
#include <cstdint>

namespace layouts {

// Draws graph (0..16) in the layout named by code: first = 1 on a first
// display (surface cleared, screen frame drawn), outflag for the printer
// side. A code of no layout draws nothing.
void runlayout(const char* code, int16_t graph, int16_t first, int16_t outflag);
void prog1a(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog1b(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog1c(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog2a(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog2b(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog2c(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog3a(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog3b(int16_t graph, int16_t first, int16_t outflag, int16_t tag);
void prog3c(int16_t graph, int16_t first, int16_t outflag, int16_t tag);

// The x-axis row of a spanning layout (pve and pgposv of the graph).
void zeroline(int16_t graph);
// The screen and printer positions of the y axis (posh, poshp, pgposh).
void yaxispos(int digit, char letter, int16_t graph);

} // namespace layouts
