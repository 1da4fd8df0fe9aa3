#pragma once
// The command words of the data maintenance commands.

namespace maintenance {

// Installs "symxy", "traitement-mono", "suppression", "détection" and "progajout".
void installcommands();

} // namespace maintenance
