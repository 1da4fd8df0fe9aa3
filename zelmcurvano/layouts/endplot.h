#pragma once
// The end of a layout procedure: the curves, legends and comment lines,
// the end-of-plot dialogue, and the decision to leave, to draw the graph
// again or to end the program; and the procedure's error question.
#include "runtime/errors.h"
#include "runtime/steps.h"

#include <cstdint>
#include <vector>

namespace layouts {

// One pass of a layout procedure as the end of a graph sees it. The set-up
// enters the end at the comment lines (tocomments, drawbody not "o") or at
// the end-of-plot dialogue (toend, goonanswer 1).
struct EndRun {
    int16_t graph = 0, first = 0, outflag = 0;
    bool tocomments = false, toend = false;
    bool leave = false;   // the procedure returns after this step
    bool restart = false; // the procedure draws the graph again from its first step
};

// The end of a graph, one numbered step per unit of the error question.
std::vector<rt::Step> endsteps(EndRun& e);

// The procedure's error question: the error, the location and message 698
// under message 98 with Yes and No. Yes goes on with the next step; No
// counts the command, sets the abort switch and closes the files (false).
// The procedure named prog1a puts a space before the location.
bool layouterror(const rt::Error& e);

// Runs the steps of one pass under the error question; false when the user
// abandoned.
bool runpass(const std::vector<rt::Step>& steps);

} // namespace layouts
