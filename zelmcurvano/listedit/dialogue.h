#pragma once
// The console and box conventions every editor of this folder shares.
#include "zelmcurvano/core/MESSAGIZ.h"

#include <QString>
#include <cstdint>

namespace listedit {

// A catalogue text with its colour marks, for the console.
QString ctext(int16_t n);
using core::french;
// One console turn: fresh console, the text, needanswer ("o" refuses an
// empty answer). False after an abandon, once finmodule has run. keep:
// the text goes after what msgtext already holds.
bool turn(const QString& text, const char* needanswer, bool keep = false);
// The reply of the last turn.
QString reply();
// Message 29 in the information box titled 99: going back one step.
void cancelbox();
// keymode "ena" and the graph window shown, not modal.
void showgraph();
// A line of a report on the graph window's picture.
void reportline(const QString& text);

} // namespace listedit
