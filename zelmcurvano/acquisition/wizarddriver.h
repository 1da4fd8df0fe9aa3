#pragma once
// The machinery of the plot set-up wizard: the table that maps each step to
// its function, the routing of "annul", the error policy and the window
// actions of the start. Tests swap entries to drive the machine through
// small fake steps.
#include "runtime/errors.h"
#include "zelmcurvano/acquisition/wizard.h"

#include <QString>
#include <functional>
#include <vector>

namespace acquisition {

using StepFn = std::function<Step(WizardRun&)>;

// Replaces the function of a step and returns the former one; an empty
// function puts the real step back.
StepFn swapstep(Step step, StepFn fn);
// The step that follows in the fixed order (End after the dispatch).
Step nextstep(Step step);
// Runs the machine from a step until a step returns End.
void runwizard(WizardRun& run, Step first);

// Where "annul" at a question leads. exact: only the lower-case word counts;
// message: the message shown first (0 none).
enum class AnnulAt : int16_t {
    DataFile,
    Curves,
    Columns,
    Lines,
    Title,
    WeightsPerPoint,
    CurvePoints,
    CurveName,
    CurveWeight,
    Dates,
    DateForm,
    DatePointFirst, // date or y value of the first point of curve 1, dates version
    DatePoint,      // any later point of the dates version
    NumericPoint,   // x or y value of a point, numeric version; a point's weight
    Label,
    SigFigsY,
    SigFigsX,
    NsCurveWeight, // weight or name of a curve of a set typed without saving
};
struct AnnulRoute {
    AnnulAt question;
    Step target;
    bool anycase;
    int16_t message;
};
const std::vector<AnnulRoute>& annulroutes();
// Whether the answer is "annul" for the question.
bool isannul(AnnulAt question, const QString& answer);
// Shows the route's message, when it has one, and gives its target.
Step annulto(AnnulAt question);

// What the wizard does with a run-time error of one of its steps.
enum class OnError : int16_t {
    Overflow, // ask once a run of the program, then go on silently
    Skip,     // go on without a message
    Memory,   // the bounds of the last fractal image, then the memory graph
    EndQuiet, // end the run, no message, not counted
    Ask,      // the resume question
};
struct ErrorRule {
    int number; // 0: any other
    OnError action;
};
const std::vector<ErrorRule>& errorpolicy();
OnError errorrule(int number);
// Handles an error raised by a step: the step to go on with. Going on
// means the step after the failing one.
Step onerror(const rt::Error& e, Step failed, WizardRun& run);

// The graph-window actions of the start, replaceable in tests.
struct WizardWindow {
    std::function<bool()> loaded;  // graphwinloaded
    std::function<void()> setup;   // graphwinsetup
    std::function<void()> intro;   // plotintro and the modal display
    std::function<void()> picture; // the picture cleared and scaled to 30 x 80
    std::function<void()> hide;    // the default graph window hidden
    // The screen object's width in twips and twips per pixel across.
    std::function<float()> screenwidthtwips;
    std::function<float()> screentwipsx;
};
WizardWindow& wizardwindow();

// Switches of the start (graphwinsetup): the screen width before and after
// the last change.
void graphwinsetup();

} // namespace acquisition
