#pragma once
// Display texts of a data set's general parameters, shared by the
// general-data listing and the parameter editor.
#include <QString>
#include <cstdint>

namespace listedit {

// The label of a significant-figures code: n for 2..6, "7" for 7..9, "a+b"
// for (a + 1) x 10 + b with a + b from 2 to 7 ("0+7" also for 18, 19);
// "0" for every other code.
QString sigfiglabel(int16_t& code);

// Fills paramdisp from parambuf, with French labels for lang "F" and English
// ones otherwise.
void yesnolabel();

// "oui"/"yes" or "non"/"no" in the user's language.
QString yeslabel(bool yes);

} // namespace listedit
