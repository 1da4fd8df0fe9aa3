#pragma once
// The library's own short notices (an OK box through the message-box seam),
// and the paths that arrive as codestr.
#include <QString>
#include <cstdint>

namespace dorvik {

// Shows text in an OK box titled title, with the information icon (or the
// exclamation icon when warn). Never throws.
void notice(const QString& text, bool warn = false, const QString& title = QString());
// A file path from a codestr: fixed drive paths of the old program mapped,
// backslashes read as slashes.
QString pathFromCodes(const int16_t* path);

} // namespace dorvik
