#pragma once
// The plot set-up wizard, command "progentry": from the choice of a data
// file to a drawn graph. Its steps follow each other in a fixed order; each
// step returns the step that comes next, so "annul" and the ends of a run
// are plain return values of one table-driven machine.
#include <QString>
#include <cstdint>

namespace acquisition {

enum class Step : int16_t {
    Start,        // module start, probe, graph slot, resolution, picture
    DataFile,     // the data-file question and its choices
    Open,         // opening and loading of the set
    Curves,       // number of curves of a typed set
    Columns,      // columns, lines and title (new-parameters runs start here)
    CurvePoints,  // per curve: points, weighting, weights per point, category, name, weight
    Storage,      // abscissa suggestion and point storage
    Dates,        // dates question
    DateForm,     // date form and period position
    PointLoop,    // the point loop, from curve 1
    Labels,       // labels of the non-numeric variable
    Shift,        // shift of variable, x then y
    ShiftY,       // shift of variable, y part
    SigFigs,      // significant figures
    CurveWeights, // curve weights and names, the records of a new set, the save question
    Extremes,     // extremes, outlier notice, plot area, scales
    Dispatch,     // date style, tuning check, polar question, layout call
    End,          // the run is over
};

// What one run carries from step to step; nested runs get their own.
struct WizardRun {
    QString path; // the command-line path, empty otherwise
    // --- driver, data file and loading
    QString filteredset;     // "o": the set read from its file carries filter marks
    bool emptyentry = false; // entered from the chooser with an empty file: validity test with "S"
    int32_t keptotal = 0;    // points of all curves the filter keeps
    // --- parameters, storage, dates
    QString weightsperpoint;  // "o": a weight is typed for every point
    int16_t dateform = 0;     // 1..4, 0 without dates
    int16_t datecode = 0;     // pattern code of the date form (datepattern), 0 until asked
    int16_t periodpos = 0;    // period position 0..3 of incomplete dates
    int32_t largestcount = 0; // largest point count typed for a curve
    // --- point loop, typed values, per-point weights
    int32_t reccount = 0; // number of the next point record
    // Values outside single precision met while reading (x, y); the first
    // kept point of a filtered set (curve, page, packed offset) and the
    // points kept; the abscissa of point 1 of curve 1 and the pass maximum of
    // x that the shift of variable and the extremes start from.
    int32_t xoutcount = 0, youtcount = 0, keptpoints = 0;
    int16_t keptcurve = 0, keptpage = 0;
    int32_t keptoffset = 0;
    float firstx = 0, passxmax = 0;
    // --- shift, curve weights, extremes, dispatch
};

// The steps, one per file of this folder (see each header).
Step stepstart(WizardRun& run);
Step stepdatafile(WizardRun& run);
Step stepopen(WizardRun& run);
Step stepcurves(WizardRun& run);
Step stepcolumns(WizardRun& run);
Step stepcurvepoints(WizardRun& run);
Step stepstorage(WizardRun& run);
Step stepdates(WizardRun& run);
Step stepdateform(WizardRun& run);
Step steppointloop(WizardRun& run);
Step steplabels(WizardRun& run);
Step stepshift(WizardRun& run);
Step stepshifty(WizardRun& run);
Step stepsigfigs(WizardRun& run);
Step stepcurveweights(WizardRun& run);
Step stepextremes(WizardRun& run);
Step stepdispatch(WizardRun& run);

// Runs the wizard on a data-set path or the empty text.
void progentry(const QString& path);

// Installs "progentry" as a command and as the end-of-plot hook.
void installwizard();

} // namespace acquisition
