#pragma once
// The three buttons of the plot options window: OK validates what was
// typed, stores the options and applies a graduation tuning; close ends the
// plot; cancel ends it with the options as they were when the window loaded.
// None of them draws: the end of a graph redraws unless abortflag is "O".
#include "zelmcurvano/graphwin/state.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace graphwin {

class OptionsModel;

// The settings the confirmation owns (state().confirm).
ConfirmState& confirmstate();

// OK (commande1), close (commande2) and cancel (Commande3).
void confirmoptions(OptionsModel& m);
void closeoptions();
void canceloptions();

// The chart type kept at confirmation (charttyperec), from the chart-type
// flags, the last "O" winning; none "O": code and number stay.
void keepchart(const OptionsModel& m);
// The snapshot cancel puts back: the 18 plot options, and what the handlers
// change besides them (resolution, information level, acceleration rate,
// the current slot's tuning choices, the scale factors).
void saveopts();
void restopts();

// Gives the model's three buttons their Click handlers and the window's
// hooks their snapshot and font procedures.
void bindconfirm(OptionsModel& m);
// At start-up: every load of the window binds its model's buttons when it
// takes its snapshot, and the font box reaches fontopt.
void installconfirm();

// The graduation-tuning choices of a slot (the landed per-window tables):
// tunaxes(slot, k) k 1..4, tundir(slot, e) e 1 horizontal 2 vertical,
// tunwinflag(slot), tunvalue(slot); 0 for a slot the tables do not hold.
int16_t tunaxes(int16_t slot, int16_t k);
int16_t tundir(int16_t slot, int16_t e);
int16_t tunwinflag(int16_t slot);
float tunvalue(int16_t slot);

} // namespace graphwin
