#pragma once
// The general parameter editor: the 22 numbered settings of a data set's
// parameter record, listed on the graph window's picture and changed one
// by one through the console.
#include <QString>
#include <cstdint>
#include <functional>

namespace listedit {

// Edits the parameter record (file 3 open). Leaves in abortflag "O"
// (abandoned, files closed), "files", "parasel" or "textes"; after the
// closing message 72 it is left as it was.
void genparamedit();
// Prints the numbered list of the parameters from paramdisp.
void genparamlist();
// The list label of parameter n (1..22) in the user's language.
QString paramlabel(int n);

// Converts the comment file (file 4, curfile4) to the record length that
// extcomments gives: 2050 bytes of 82-byte records into 5300 bytes of
// 212-byte ones or back, through a private file beside it renamed over it.
// Does nothing when the file already has the wanted length. False when the
// conversion failed (reported; the comment file is as it was).
bool commentconvert();
// For tests: called before the converted comment file replaces the old
// one; a hook that raises rt::Error makes the conversion fail.
std::function<void()>& convertfaulthook();

} // namespace listedit
