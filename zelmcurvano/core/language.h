#pragma once
// The language flag: chosen at start from the stored setting, changed by
// the main window's language dialog, stored at the end of the run.
#include <QString>
#include <cstdint>
#include <functional>

namespace core {

// Reads settings key 2: "fra" French, "eng" English, "usa" American English,
// anything else English. Nothing stored answers "fra". Sets pictext too.
void setlanguage();
// The language from a stored text ("F", "A" or "U").
QString langfromsetting(const QString& stored);

// The language dialog: asks f, a or u (message 1380) and sets lang ("U"
// gives lang "A" and engvariant "U"). An empty or cancelled answer changes
// nothing; another letter is refused with message 812 and asked again.
void langdialog();

// The character code of the language's first letter, as the companion
// library wants it ("F" when none is set).
int16_t langchar();

// The language buttons' refresh of the main window (langbuttons), installed
// by it; the toolbar's "init" and the language dialog call it, and the
// toolbar refreshes itself while none is installed.
std::function<void()>& langbuttonsHook();

} // namespace core
