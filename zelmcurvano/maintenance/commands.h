#pragma once
// The command words of the data maintenance commands.

namespace maintenance {

// Installs "symxy", "traitement-mono" and "suppression".
void installcommands();

} // namespace maintenance
