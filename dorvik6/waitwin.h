#pragma once
// The library's small non-modal windows: the progress window with its stop
// button, the timed message window with its count-down, and the animated
// wait window. Everything runs on the user-interface thread: the count-down
// and the animation are timers there, so nothing draws from another thread.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace dorvik {

// The window a handle returned by messagei, messagej or zboxz names; null
// when it was closed or never existed.
QWidget* windowOfHandle(int32_t handle);
// Steps of the count-down and the animation, in milliseconds.
constexpr int countdownStep = 500;
constexpr int animationStep = 100;
// The number the timed window shows with remaining milliseconds left:
// whole seconds, rounded up, as at least two digits between two spaces.
QString countdownText(int remainingMs);
// The animated wait window made by zboxz (null before), and the left edge
// of the next block of its bar.
QWidget* waitWindow();
int waitBarPosition();
// The running flag askpdu answers.
bool progressRunning();

} // namespace dorvik
