#include "runtime/errors.h"
#include "runtime/eventhook.h"

#include <cerrno>

namespace rt {

QString errorText(int number) {
    switch (number) {
    case 3: return QStringLiteral("Return without GoSub");
    case errInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errOutOfMemory: return QStringLiteral("Out of memory");
    case errSubscript: return QStringLiteral("Subscript out of range");
    case 10: return QStringLiteral("This array is fixed or temporarily locked");
    case errDivByZero: return QStringLiteral("Division by zero");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case 14: return QStringLiteral("Out of string space");
    case 28: return QStringLiteral("Out of stack space");
    case 35: return QStringLiteral("Sub or Function not defined");
    case errBadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case errFileNotFound: return QStringLiteral("File not found");
    case errBadFileMode: return QStringLiteral("Bad file mode");
    case errFileAlreadyOpen: return QStringLiteral("File already open");
    case errDeviceIO: return QStringLiteral("Device I/O error");
    case errFileExists: return QStringLiteral("File already exists");
    case errBadRecordLength: return QStringLiteral("Bad record length");
    case errDiskFull: return QStringLiteral("Disk full");
    case errPastEndOfFile: return QStringLiteral("Input past end of file");
    case errBadRecordNumber: return QStringLiteral("Bad record number");
    case errBadFileName: return QStringLiteral("Bad file name");
    case errTooManyFiles: return QStringLiteral("Too many files");
    case errDeviceUnavailable: return QStringLiteral("Device unavailable");
    case errPermissionDenied: return QStringLiteral("Permission denied");
    case errDiskNotReady: return QStringLiteral("Disk not ready");
    case errRenameAcrossDisks: return QStringLiteral("Can't rename with different drive");
    case errPathFileAccess: return QStringLiteral("Path/File access error");
    case errPathNotFound: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 380: return QStringLiteral("Invalid property value");
    case 381: return QStringLiteral("Invalid property array index");
    case 424: return QStringLiteral("Object required");
    case 429: return QStringLiteral("ActiveX component can't create object");
    case 438: return QStringLiteral("Object doesn't support this property or method");
    case 440: return QStringLiteral("Automation error");
    case 481: return QStringLiteral("Invalid picture");
    case 482: return QStringLiteral("Printer error");
    case errCancel: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

static std::string makeWhat(int number, const QString& d) {
    return "error " + std::to_string(number) + ": " + d.toStdString();
}

Error::Error(int number) : Error(number, errorText(number)) {}

Error::Error(int number, QString description)
    : number_(number), description_(std::move(description)), what_(makeWhat(number_, description_)) {}

void raise(int number) {
    throw Error(number);
}

int errnoToErr(int e, int fallback) {
    switch (e) {
    case ENOENT: return errFileNotFound;
    case ENOTDIR: return errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return errPermissionDenied;
    case EEXIST: return errFileExists;
    case ENOSPC:
    case EDQUOT: return errDiskFull;
    case EMFILE:
    case ENFILE: return errTooManyFiles;
    case EIO: return errDeviceIO;
    case EXDEV: return errRenameAcrossDisks;
    case ENAMETOOLONG:
    case EINVAL: return errBadFileName;
    case EISDIR:
    case EBUSY:
    case ETXTBSY: return errPathFileAccess;
    case ENOMEM: return errOutOfMemory;
    default: return fallback;
    }
}

int openErrnoToErr(int e, bool folderExists) {
    switch (e) {
    case ENOENT: return folderExists ? errFileNotFound : errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return errPathFileAccess;
    default: return errnoToErr(e);
    }
}

std::function<void(std::exception_ptr)>& eventFailureHook() {
    static std::function<void(std::exception_ptr)> hook;
    return hook;
}

} // namespace rt
