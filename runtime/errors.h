#pragma once
// Run-time failures, numbered as the language run time numbers them, so that
// tables of error numbers in the program read as written.
#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace rt {

enum ErrNo : int {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivByZero = 11,
    errTypeMismatch = 13,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,
    errFileExists = 58,
    errBadRecordLength = 59,
    errDiskFull = 61,
    errPastEndOfFile = 62,
    errBadRecordNumber = 63,
    errBadFileName = 64,
    errTooManyFiles = 67,
    errDeviceUnavailable = 68,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errRenameAcrossDisks = 74,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectRequired = 424,
    errCancel = 32755, // a common dialog closed with Cancel
};

// The run time's own description of an error number ("File not found"), in
// the language of its texts (frenchErrors).
QString errorText(int number);

// Whether the run time's texts are French: the program sets the hook to its
// language flag; without one they follow the language asked of Qt's own
// texts (usePlatformFrench).
std::function<bool()>& errorLanguageHook();
bool frenchErrors();
// The French or the English text, by frenchErrors: for the texts a reader or
// a source gives as the run time's description of its failure.
QString errorWords(const char* french, const char* english);

// A run-time failure: the number and its description.
class Error : public std::exception {
  public:
    explicit Error(int number);
    Error(int number, QString description);
    // A failure at a line of the file being read (counted from 1).
    Error(int number, QString description, int sourceline);
    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    // The line of the read file where the failure was met; 0 when none.
    int sourceline() const noexcept { return sourceline_; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    int number_;
    QString description_;
    int sourceline_ = 0;
    std::string what_;
};

[[noreturn]] void raise(int number);

// Maps a C errno value onto the run time's file error numbers.
int errnoToErr(int e, int fallback = errPathFileAccess);
// The same for a failed open or create of a file: a missing file is 53 when
// its folder exists and 76 when not; refused access and folders are 75.
int openErrnoToErr(int e, bool folderExists);

} // namespace rt
