#pragma once
// The picture a graph can carry (a background picture or the model fractal
// image), its source rectangle, the display's device context and abilities
// for a graph, the layout that fits the current ranges, the per-graph
// picture texts, and the count of numbered fractal images.
#include <QString>
#include <cstdint>

namespace services {

// Prepares the picture file of the current graph (the model image is
// converted from bmc to bmp by the companion library).
void loadmdl0();
// The picture file of a graph for output, in testedname and wrbuf.
void graphpicture(int16_t& graph);
// picrect = (0, 0, width, height) of picsize.
void imgrect();
// Mode not 0: the graph's device context; mode 0: the display's abilities
// for the graph-drawing module.
void screencaps(int16_t& mode, int16_t& graph);
// picoption and picsource from the graph's stored picture texts.
void pgpictexts(int16_t& graph);
// procname := the layout procedure of the current ranges ("prog1a".."prog3c").
void layoutname();
// Files "mdl??" + extension in the work folder; as in the system's own
// wildcards, "??" takes one or two characters (mdl0 .. mdl99).
int16_t countmdl(const QString& extension);

} // namespace services
