#pragma once
// The console question every generator asks the same way, and the
// explanation pages they write on the graph window's picture.
#include "zelmcurvano/core/MESSAGIZ.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace series {

// resetf3, the text as the pending console text, needanswer ("o" refuses an
// empty answer, "n" takes dflt), the cancel button switched off unless
// cancelok, then the turn. False when the abort switch is set afterwards.
bool askconsole(const QString& text, const char* needanswer, bool cancelok = false,
                const QString& dflt = QString());

// The console answer of the last turn.
QString lastanswer();

// Clears the graph window's picture and writes the lines on it (green for
// the indices listed), with the window's paint mode set for text pages.
// clear false writes below what the picture already shows.
void explain(const QStringList& lines, const QList<int>& green = {}, bool clear = true);
// A generator's common start hides the graph window's button while its page shows.
void hidegraphbutton();

// The message texts and language test every generator uses.
using core::msg;         // plain text
QString cmsg(int16_t n); // with its mark
using core::french;

// Counts the command and ends the module run (the abandon path after an
// abandoned console question).
void abandonrun();

} // namespace series
