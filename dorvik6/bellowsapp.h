#pragma once
// The bellows pattern application "Pleskor": the window in which the user
// chooses a camera or enters a bellows, checks it, saves or loads it, and
// picks the drawings that the main program then makes.
#include <QString>
#include <cstdint>

namespace dorvik {

// Colours of the window's fields, red in the low byte.
constexpr uint32_t bellowsGreen = 0x64FF00, bellowsLightRed = 0x6464FF, bellowsSilver = 0xC0C0C0,
                   bellowsBlue = 0xFF0000;

// What the window hands back, arrays indexed from 1.
struct BellowsResult {
    float params[13] = {};
    float top[36] = {}, side[36] = {};
    QString description;
    int16_t drawings[7] = {};
};

// Runs the window modally: 1 after "fermer", 2 after "annuler" or the close
// box (the values are handed back in both cases), 0 when it did not run.
int32_t runBellowsApp(int16_t lang, const QString& description, BellowsResult& out);

} // namespace dorvik
