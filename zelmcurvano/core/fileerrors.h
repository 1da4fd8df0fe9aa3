#pragma once
// What a failed open or binding does after its error message: the answer is
// read by the meaning of the button pressed.
#include "runtime/errors.h"

#include <QString>

namespace core {

enum class FileErrNext {
    Retry,   // Retry, or OK where the message offers OK and Cancel
    Skip,    // Cancel, Ignore, an OK-only message, or silent mode: give up with the error
    Abandon, // Abort ("Unrecoverable Error", the program ends) or an unknown error
};

// Shows the file-error message for e (nothing in silent mode) and tells what
// follows. On Abort it shows "Unrecoverable Error" and runs the end-of-program
// routine; on an error without a message it shows "Unknown Error".
// A pipe, a device or a socket under path, where a file a user or an
// archive placed is to be read: the user is told (ok only) and true is
// returned; nothing is opened.
bool refusednotregular(const QString& path);

FileErrNext fileerrdecision(const rt::Error& e, const QString& name, const QString& kind);

// The same for a failure of an object (the binding of a drawing surface):
// the object-error message, read by the meaning of its button.
FileErrNext objerrdecision(const rt::Error& e);

} // namespace core
