#pragma once
// The texts a recording surface was given, one entry a printed piece, with
// the pieces that tabs sent to later print zones of the same row joined back
// to their row with as many tabs.
#include "draw/recording_surface.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace testsupport {

// clears true puts "clear" where the surface was cleared.
inline QStringList rowtexts(draw::RecordingSurface& r, bool clears = false) {
    const double zone = r.textSize(QString(14, QLatin1Char('0'))).width();
    QStringList out;
    QString lasty;
    double rowend = 0;
    bool open = false; // the last entry is a text that a zone piece may join
    for (const QString& l : r.lines()) {
        if (l.startsWith(QStringLiteral("clear"))) {
            if (clears) out << QStringLiteral("clear");
            lasty.clear();
            open = false;
        } else if (l.startsWith(QStringLiteral("text "))) {
            const QString at = l.mid(5, l.indexOf(QLatin1Char(' '), 5) - 5);
            const QString y = at.section(QLatin1Char(','), 1, 1);
            const double x = at.section(QLatin1Char(','), 0, 0).toDouble();
            const QString text = l.section(QLatin1Char('"'), 1, -2);
            const bool samerow = open && y == lasty;
            if (y != lasty) rowend = 0;
            const bool zoned = zone > 0 && x > 0 && std::fmod(x, zone) == 0.0;
            const int tabs = zoned ? int((x - (std::floor(rowend / zone) + 1) * zone) / zone + 1.5) : 0;
            const QString lead(std::max(tabs, 0), QLatin1Char('\t'));
            if (zoned && samerow)
                out.last() += lead + text;
            else
                out << lead + text;
            rowend = x + r.textSize(text).width();
            lasty = y;
            open = true;
        }
    }
    return out;
}

} // namespace testsupport
