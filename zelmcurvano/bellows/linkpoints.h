#pragma once
// The link-point (pct) files of the compact and developed models: where
// each fold starts and its rib ends along the centre line of each section.
#include <cstdint>

namespace bellows {

// Write the file of the compact / developed model through the save dialog
// of kind "pct": 1 when written, 0 when no file was chosen, the fold count
// is outside 1..35 (refused before any file is opened) or the open failed.
int16_t compactpct();
int16_t devpct();

} // namespace bellows
