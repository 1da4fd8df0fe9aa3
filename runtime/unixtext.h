#pragma once
// Text files for Linux readers, beside the run time's Windows-1252 files.

namespace rt {

// From now on filePrint writes file n's lines as UTF-8 with LF ends, for a
// report that only people and Linux tools read. Error 52 when n is not open
// for output.
void setUnixText(int n);

} // namespace rt
