#pragma once
// Installs the grid's command word "proggrille" and its window (form 8).

namespace grid {

void install();

} // namespace grid
