#pragma once
// The ribs editor of the bellows application: the top and side folds of
// the current bellows with their kind and value, normal values for all
// folds at once, special values for single folds, and the coherence of the
// folds with the frame sizes. Its "ok" writes the values into the record.
#include <cstdint>

namespace dorvik {

// Colours of the editor's fields, red in the low byte.
constexpr uint32_t ribGreen = 0x00FF00, ribRed = 0x0000FF;

// Shows the editor modally over the current bellows; 1 after "fermer",
// 0 after "annuler" or the close box.
int runRibsEditor(int16_t lang);

} // namespace dorvik
