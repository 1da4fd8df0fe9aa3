#pragma once
// The library's debug log, and the other fixed files it writes, in the
// private per-user folder (never the program's folder or a shared /tmp).
#include <QString>

namespace dorvik {

// The log file: dorvik_debug.txt in the private work folder.
QString debugLogPath();
// Opens the log for appending (made when missing, with its folder); 1, or 0
// when it cannot be opened.
int debugOpen();
// Writes text as one line; 1, or 0 when the log is not open or the write fails.
int debugWrite(const QString& text);
// Flushes and closes the log.
void debugClose();

// A fixed name of the old program under "c:\temp\" mapped into the private
// folder, which is made (owner-only) when missing.
QString privateFile(const QString& windowsPath);

} // namespace dorvik
