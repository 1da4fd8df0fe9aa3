#include "forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace forms {
namespace {
int overrideX = 0, overrideY = 0;

int fromDpi(bool xAxis) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return defaultTwipsPerPixel;
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return defaultTwipsPerPixel;
    double dpi = xAxis ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
    if (dpi <= 0) return defaultTwipsPerPixel;
    int t = static_cast<int>(std::lround(1440.0 / dpi));
    return t > 0 ? t : defaultTwipsPerPixel;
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
