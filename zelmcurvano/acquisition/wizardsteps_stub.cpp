// Placeholder bodies of the wizard steps until each is written; every
// helper replaces its own lines by the real step in its own file.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// --- driver, data file and loading
Step stepstart(WizardRun&) {
    return Step::DataFile;
}
Step stepdatafile(WizardRun&) {
    return Step::Open;
}
Step stepopen(WizardRun&) {
    return Step::Curves;
}
void progentry(const QString&) {}
void installwizard() {}
// --- parameters, storage, dates
Step stepcurves(WizardRun&) {
    return Step::Columns;
}
Step stepcolumns(WizardRun&) {
    return Step::CurvePoints;
}
Step stepcurvepoints(WizardRun&) {
    return Step::Storage;
}
Step stepstorage(WizardRun&) {
    return Step::Dates;
}
Step stepdates(WizardRun&) {
    return Step::DateForm;
}
Step stepdateform(WizardRun&) {
    return Step::PointLoop;
}
// --- point loop, typed values, per-point weights
Step steppointloop(WizardRun&) {
    return Step::Labels;
}
Step steplabels(WizardRun&) {
    return Step::Shift;
}
} // namespace acquisition
