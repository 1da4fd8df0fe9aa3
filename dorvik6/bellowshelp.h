#pragma once
// The help window of the bellows application: a fixed text of 59 lines in
// English (65) or French (70); any other code gives 59 empty lines.
#include <QStringList>
#include <cstdint>

namespace dorvik {

constexpr int helpLineCount = 59;

QStringList bellowsHelpLines(int16_t lang);
// Shows the help window modally (form Thelpfrm, rich text redthelptext).
void showBellowsHelp(int16_t lang);

} // namespace dorvik
