#pragma once
// Plain Qt dialogs behind the seams, for the small programs whose requests
// carry the box style as numbers: style[0] the button set (0 OK, 1 OK and
// Cancel, 3 Yes, No and Cancel, 4 Yes and No), style[1] the icon (16, 32, 48,
// 64), style[2] 256 when the second button is the default.
namespace forms {
void installPlainSeams();
}
