/*
 * Converts colours by shifting bytes: 0x0000FF is pure red, 0xFF0000 pure blue.
 */
#include "draw/surface.h"

#include <QColor>

namespace draw {

QColor toQColor(Colour c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Colour fromQColor(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace draw
