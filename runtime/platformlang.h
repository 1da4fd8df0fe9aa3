#pragma once
// Qt's own texts (standard buttons, the file, font, colour and print dialogs)
// in the program's language: Qt's French catalogue while the program speaks
// French, Qt's built-in English otherwise.
namespace rt {

// Puts Qt's French catalogue in place (french) or takes it away; asking twice
// for the same does nothing. False when French is asked but there is no
// application object or the catalogue (Debian's qt6-translations-l10n) is
// missing: Qt's texts then stay English.
bool usePlatformFrench(bool french);
// Whether Qt's French catalogue is in place.
bool platformFrench();
// Whether French was asked last (true or not the catalogue could be put in place).
bool platformFrenchAsked();

} // namespace rt
