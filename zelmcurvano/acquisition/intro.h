#pragma once
// The introduction screen of the plotting module: a framed panel of help
// text in French or English drawn into the default graph window's picture.
#include <QStringList>
#include <cstdint>

namespace acquisition {

// The rows of the screen for a language ("F" French, anything else
// English) and a count of stars in a full row, without the margin.
QStringList introrows(const QString& lang, int stars);
// The margin in spaces for a screen width and the picture's font name.
int16_t intromargin(int16_t scrwidth, const QString& fontname);

// Draws the screen on target 11 in whatever font the picture has; it does
// not wait. Errors reach the caller.
void plotintro();

} // namespace acquisition
