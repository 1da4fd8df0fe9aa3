#pragma once
// The design of the plot options window: its 65 controls with their
// geometry in twips, tags, design captions and the captions the load sets
// by language; and the texts of its lists.
#include "zelmcurvano/graphwin/optionsmodel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace graphwin {

struct OptDesign {
    QString name;
    OptKind kind;
    QString frame; // empty: the window
    int left, top, width, height;
    QString tag, design, french, english; // captions; empty French/English: none set at load
};
// In the order the controls are made (the layout engine relies on it).
const std::vector<OptDesign>& optdesigns();

// The window's design client area, twips.
constexpr int optionsWidth = 8685, optionsHeight = 7035;

// The fill styles of the surface and polar polygons (8), and the patterns
// that bars and thick lines are drawn in (3).
QStringList fillstyles(bool french);
QStringList hatchpatterns(bool french);
// Point-mark shapes, styles 1 to 4.
QStringList markshapes(bool french);

} // namespace graphwin
