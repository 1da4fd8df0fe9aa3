#pragma once
// The print preview (command "monaperçu"): the printer side is switched to
// the viewer window's picture, the viewer is sized like the page, and the
// graph is drawn again by the redraw dispatcher; the viewer's print button
// runs the same procedure once more, which draws the graph on the printer.
#include <QString>

namespace output {

void apersu();
// Arranges the viewer's controls for the activity in modid.
void apersudb();
// Fills the picture rectangle from the pixel size of a picture file; an
// unreadable file leaves it as it was.
void bmpsize(const QString& file);
// The display of a previewed or printed graph.
void previewdisplay();

} // namespace output
