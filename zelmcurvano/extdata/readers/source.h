#pragma once
// The bytes of a file source of the import (a text, a dBase table and its
// memo file, a Paradox table), read the same way for all.
#include <QByteArray>
#include <QString>

namespace extdata {

// The whole file, read on a thread of its own while the window waits as for
// a database request (waitrequest): a slow source (a fifo, a stalled share)
// leaves the program drawn, its close button abandoning (errRequestAbandoned),
// and is given up after the request time-out (requesttimeoutms). A pipe is
// read as it comes; a device or a socket is refused (68), a missing file is
// error 53.
QByteArray readsource(const QString& path);
// The same for a file beside a table (a memo file): empty when it
// cannot be read, raising only what ends the whole reading (the close, the
// time-out, a device or a socket).
QByteArray readsidefile(const QString& path);

} // namespace extdata
