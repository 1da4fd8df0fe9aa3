#pragma once
// The form-size table: each window's design size and its reference size,
// the size a later resize is measured against. Outer sizes, in twips.
#include <cstdint>

namespace messages {

// Initialises the entries of window n: clears its in-unload flag, stores its
// design size (window 3 by the console's check-box flag) and its reference
// size, the design size scaled to the screen and rounded down. Windows
// without a design size keep row 0. n outside 0..13 does nothing.
void inifdim(int16_t n);

// Records the given outer size as the reference size of window n (2..12);
// other numbers change nothing.
void formsize(int16_t n, float width, float height);

// The design size of window n, or false when it has none.
bool designsize(int16_t n, float& width, float& height);

} // namespace messages
