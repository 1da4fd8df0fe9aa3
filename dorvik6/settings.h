#pragma once
// The settings store of the whole system: nine values by key, kept in an INI
// file in the user's configuration folder, section "Tovel-Curvano" of the
// maker's file "Quorvane.ini".
#include <QString>
#include <cstdint>

namespace dorvik {

constexpr int16_t settingCount = 9;

// The INI file that holds the settings (looked up at every call).
QString settingsFile();
// The stored value name of a key 0..8, "" for any other key.
QString settingName(int16_t key);
// True for the number keys 3, 4 and 5.
bool isNumberKey(int16_t key);
// The value a key reads as when nothing is stored.
QString settingDefault(int16_t key);

} // namespace dorvik
