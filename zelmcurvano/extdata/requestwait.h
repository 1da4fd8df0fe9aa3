#pragma once
// The wait of a request to an ODBC source as the import shows it (see
// waitrequest, sqlsource.h): on the browser of the import, the hourglass and
// message 367 while it lasts, the window drawn, its close button abandoning
// the import, every other button of it off.

namespace extdata {

// Sets the wait hook; once is enough, again changes nothing.
void installrequestwait();

} // namespace extdata
