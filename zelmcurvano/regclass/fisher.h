#pragma once
// The detail record of a run and the three Fisher 95 % values its tests are
// compared with: from the loaded Fisher table, or typed by the user when the
// tables are not used.

namespace regclass {

// Copies the run's results into state().detail and settles ffraw, fflin and
// ffclass. ask false (no detail report follows): values the table cannot
// give stay 0 and nothing is asked. A table lookup outside the loaded table
// asks the error question; on No the run is abandoned (abortflag "O").
void fisherinput(bool ask = true);

// Whether the statistical tables serve this run.
bool tablesinuse();

} // namespace regclass
