#pragma once
// Installs the command words of the listing and editing tools.
namespace listedit {

// "programme": the editor module.
void installcommands();

} // namespace listedit
