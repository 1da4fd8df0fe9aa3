#pragma once
// Reading drawing transcripts back in tests.
#include "draw/recording_surface.h"

#include <QRegularExpression>
#include <vector>

namespace testsupport {

// One "line" record of a transcript.
struct Seg {
    double x1, y1, x2, y2;
    bool operator==(const Seg&) const = default;
};

// Every line of a transcript, in order.
inline std::vector<Seg> segments(const draw::RecordingSurface& r) {
    static const QRegularExpression re(QStringLiteral("^line ([-\\d.]+),([-\\d.]+) ([-\\d.]+),([-\\d.]+)"));
    std::vector<Seg> out;
    for (const QString& l : r.lines()) {
        const auto m = re.match(l);
        if (m.hasMatch())
            out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble()});
    }
    return out;
}

} // namespace testsupport
