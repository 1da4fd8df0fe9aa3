#pragma once
// The significant figures of the axes as a wizard step, the weights and
// names of the curves of a set typed without saving, the records of a newly
// typed set, and the question whether changed parameters are saved.
#include "zelmcurvano/acquisition/wizard.h"

namespace acquisition {

// The parameter record of a newly typed set, built from the plot
// parameters in memory on an empty record: nothing of a set opened before
// reaches it.
void newparamrec(const WizardRun& run);
// Writes the parameter record in memory as record 1 of the parameter file
// and marks the file changed.
void writeparamrec();

} // namespace acquisition
