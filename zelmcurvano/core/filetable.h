#pragma once
// The file table: the central open of every numbered file, the open and
// modified marks, the data-set files opened by mask, the record reader and
// the small file tests.
#include <QString>
#include <cstdint>
#include <functional>

namespace core {

// The file numbers the open data set's files stand under, as opendataset
// opens them and masknumber gives them.
constexpr int16_t setfile_main = 1; // parameters, curves and points in one file
constexpr int16_t setfile_curves = 2;
constexpr int16_t setfile_params = 3;
constexpr int16_t setfile_comments = 4;
constexpr int16_t setfile_tunings = 5;
constexpr int16_t setfile_weights = 7;

// A .lin or .tms set (setkind linrelat or deseas) has its header file under
// 2 and its values file under 3 instead of the curves and the parameters.
constexpr int16_t seriesfile_header = 2;
constexpr int16_t seriesfile_values = 3;

// Marks of the modified table that stand for no open file: the header and
// values work files of a .lin and of a .tms file, and the main file to be
// cut to its new length at the next save.
constexpr int16_t modmark_linheader = 10;
constexpr int16_t modmark_linvalues = 11;
constexpr int16_t modmark_tmsheader = 12;
constexpr int16_t modmark_tmsvalues = 13;
constexpr int16_t modmark_cutmain = 15;

// Opens name under filenum (0..30). mode: "r" records of reclen bytes, "b"
// bytes, "a" text appended, "i" text read, "o" text written. keepwritable not 0
// keeps a working file writable beside a read-only data file. errmode 1 or
// more passes failures on as rt::Error; 0 reports them (Retry retries, Cancel
// and Ignore skip and return the error, Abort ends the program, an OK-only
// message gives up with the error); -1 or -2 return the error number quietly.
// Result: 0 opened, 99 name refused, otherwise the error number.
int16_t popen(int16_t errmode, const QString& name, int16_t filenum, const QString& mode, int16_t reclen,
              int16_t keepwritable);

// Opens the data-set files whose mask position holds "1": 1 main file,
// 2 curves, 3 parameters, 4 comments (records of reclen4), 5 tunings,
// 6 weights (file number 7). errmode 0 reports failures as popen does, any
// other value passes them on. Result 0, or the error number of a failed open.
int16_t opendataset(int16_t errmode, const QString& mask, int16_t reclen4);

// Reads one record of the given kind into its buffer, at record (mode "r")
// or byte position (mode "b") pos16 when it is not 0, else pos32. A record
// beyond the end of the file is not read (result 0); a kind or mode outside
// the lists gives 1. Kind 1 in mode "b" reads an Integer into kind itself.
int16_t getrec(int16_t reopen, int16_t filenum, int16_t pos16, int32_t pos32, int16_t& kind,
               const QString& mode);

// The category label (10 characters) of comment record recno; mode 2 closes
// the comment file afterwards.
QString getf4(int16_t recno, int16_t mode);

// Writes the comment records of a new set on file 4, blank text and label,
// at the set's comment record length. Marks nothing modified.
void writeblankcomments();

// Closes one file number, or every file when filenum is 0.
void closefile(int16_t filenum);

// popen's result for a quiet text open of path; the file is closed again.
int16_t fileok(const QString& path);

// True when path can be opened for reading; other failures than a missing
// file are reported, and "Unrecoverable Error" ends the program in order.
bool fileexists(const QString& path);

// Closes every file, forgets curfile and deletes the named companion files.
// Failures pass on as rt::Error.
void killset();

// Sets the modified mark of a file number 0..15; True also sets datamodified
// and enables the main window's Save item.
void setmodif(int16_t filenum, bool flag);

// The main window's majsavemnu, installed when it loads (empty otherwise).
std::function<void(bool)>& savemenuhook();

// The file number that holds a data-set mask position 1..6 (1, 2, 3, 4, 5, 7).
int16_t masknumber(int position);

} // namespace core
