/*
 * Converts twips to pixels by a ratio per axis: a positive override first, else the value worked
 * out from the primary screen's logical dpi and cached until a signal clears it.
 */
#include "forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace forms {
namespace {
int overrideX = 0, overrideY = 0;

// Rounds to whole twips: 96 dpi gives 15, 144 gives 10. Above 2880 dpi the rounding gives 0, which
// is replaced so that the conversions never divide by zero.
int readDpi(QScreen* s, bool xAxis) {
    double dpi = xAxis ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    if (dpi <= 0) return defaultTwipsPerPixel;
    int t = static_cast<int>(std::lround(1440.0 / dpi));
    return t > 0 ? t : defaultTwipsPerPixel;
}

// Every layout asks for these many times; the screen is asked once, and
// again when the primary screen or its resolution changes.
struct Cached {
    const QCoreApplication* app = nullptr;
    QScreen* screen = nullptr;
    int x = 0, y = 0;
};
Cached cached;

void forget() {
    cached = Cached();
}

// The fallbacks return without filling the cache, so a call made before there is a screen does not
// fix 15 for later ones.
int fromDpi(bool xAxis) {
    QCoreApplication* core = QCoreApplication::instance();
    if (!core) return defaultTwipsPerPixel;
    if (cached.app != core || !cached.screen) {
        auto* app = qobject_cast<QGuiApplication*>(core);
        if (!app) return defaultTwipsPerPixel;
        QScreen* s = QGuiApplication::primaryScreen();
        if (!s) return defaultTwipsPerPixel;
        cached.app = core;
        cached.screen = s;
        cached.x = readDpi(s, true);
        cached.y = readDpi(s, false);
        // After one of these signals the next call reads the screen again, and no pointer to a
        // destroyed screen or application stays cached.
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, forget);
        QObject::connect(app, &QObject::destroyed, forget);
        QObject::connect(s, &QScreen::logicalDotsPerInchChanged, app, forget);
        QObject::connect(s, &QObject::destroyed, app, forget);
    }
    return xAxis ? cached.x : cached.y;
}
} // namespace

int twipsPerPixelX() {
    return overrideX > 0 ? overrideX : fromDpi(true);
}
int twipsPerPixelY() {
    return overrideY > 0 ? overrideY : fromDpi(false);
}

void overrideTwipsPerPixel(int x, int y) {
    overrideX = x;
    overrideY = y;
}

int twipsToPixelsX(double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixelX()));
}
int twipsToPixelsY(double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixelY()));
}

} // namespace forms
