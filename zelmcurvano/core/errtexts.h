#pragma once
// Error texts: the file-error and object-error messages with the answer code
// that tells the caller how to go on, and the whole-file reader.
#include "runtime/errors.h"

#include <QString>
#include <cstdint>

namespace core {

// Answer codes of fileerrmsg and objerrmsg.
enum ErrAnswer : int16_t {
    errAnsOk = 0,      // OK or Ignore
    errAnsCancel = 1,  // Cancel
    errAnsAbort = 2,   // Abort
    errAnsRetry = 3,   // Retry
    errAnsUnknown = 3, // error number without a message (nothing shown)
    errAnsOther = 4,   // any other button
};

// The file-error message for a run-time error (the file layer calls it
// filerrrors). The subject named is altname, or name when altname is empty.
// quiet not 0 shows nothing and returns 0 for a listed error, 3 otherwise.
// Returns the answer code above; 3 without a message for an unlisted error.
int16_t fileerrmsg(int errnumber, const QString& name, const QString& altname, int16_t quiet);
int16_t fileerrmsg(const rt::Error& err, const QString& name, const QString& altname, int16_t quiet);

// The object-error message, titled "erreur objet"; same answer codes.
int16_t objerrmsg(int errnumber);
int16_t objerrmsg(const rt::Error& err);

// The whole text file as one text, its lines joined without separator.
// Raises rt::Error when the file cannot be opened or read.
QString readwholefile(const QString& filename);

} // namespace core
