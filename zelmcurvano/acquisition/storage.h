#pragma once
// Abscissa suggestion of a typed set and the set-up of the point storage:
// the longest curve is cut into pages of 32766 points, and every table
// holding one value per point is created afresh for the new graph.
#include "zelmcurvano/acquisition/wizard.h"

#include <cstdint>

namespace acquisition {

constexpr int32_t pagepoints = 32766; // points on one page (one less than maxpoints)

// Pages for a longest curve of n points (1 up to 32766) and the points of
// one page (n on a single page, else 32766).
int16_t pagecount(int32_t n);
int32_t pagesize(int32_t n);
// Page and in-page offset of point n (1-based) of a curve.
void pageof(int32_t n, int16_t& page, int32_t& offset);

// The abscissa-suggestion question; asked only when every curve has as many
// points as curve 1. Sets defmode "inter", "intra" or empty.
void askdefmode();

// Creates the point values for pages 0..pages of every curve; 1 when done,
// 0 after message 1309 (or the error's description) with the abort switch set.
int16_t redimptval(int16_t pages);

// The storage set-up of one run (counts, pages, weight check, tables).
// Returns the step that follows.
Step setupstorage(WizardRun& run);

} // namespace acquisition
