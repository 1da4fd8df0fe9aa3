#pragma once
// The 25 comment lines of a curve set: their texts (drawn in the graph's
// margins) and their labels (the values of the non-numeric variable).
#include <QString>

namespace listedit {

// Lists the texts on target 11, long ones wrapped over several rows each
// starting with the line number, page by page; "annul" at the closing pause
// lists them again. File 4 open.
void commentlist();
// Shows the 25 texts ("C1") or labels ("C2", as editchoice says), numbered.
void commentshow();

} // namespace listedit
