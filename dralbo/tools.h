#pragma once
// The utility's small routines and the commands of its window that need no
// widget: unlock, date flag, texts in both languages, the writable-folder
// probe, the bit test, the length check, the choices of the window's
// buttons and the renaming of numbered copies.
#include "dralbo/state.h"

#include <QString>
#include <cstdint>

namespace dralbo {

// Messages shared by the commands, in the current language.
QString pathmsg(const QString& file);    // file not found or read-only
QString anomalymsg(const QString& file); // not of a known layout

// Writes "00000" over the status field of a chosen .xy, .tms or .lin file
// that has one; a file without a status field or of an unknown layout is
// refused with a message and left untouched.
void unlockfile();
// Writes the date flag ("o" or "n", byte 11) into one chosen .xy file or
// into every .xy file of the folder that has the field.
void setdateflag(const Folder& f);

// The introduction text of the window and the captions of its buttons.
QString introtext();
struct Captions {
    QString command1, command2, command3, command4, command6, command7;
};
Captions captions();
QString helptext();

// True (the run time's -1) when a file can be created in the folder.
bool canwritedir(const QString& folder);
// Bit k (1..8) of a character code, as "1" or "0"; the caller's value ends
// at what is left after the bits are taken out. Error 5 for k outside 1..8.
QString bittest(int16_t& value, int16_t k);
inline QString bittest(int value, int16_t k) {
    int16_t v = static_cast<int16_t>(value);
    return bittest(v, k);
}
// 1 when an older .xy file of length len holds its whole comment block with
// the curve-record size of release index 1..3 and the counts in state();
// 0 otherwise.
int16_t lengthok(int32_t len, int16_t index, const QString& name);
// Reads the dialog's file title and name when flag is not 0; keeps nothing.
void dialogfile(int16_t flag);

// The window's choices.
void conversionchoice(const Folder& f); // "lancer les conversions"
void datachoice(const Folder& f);       // "données": unlock or date flag
void languagechoice();                  // "language": sets convlang
void helpbox();                         // "aide"
// "renommage": gives back ".xy" to the listed files ending in ".xy" and the
// digit asked. Writes its introduction into text; true when the file list
// should be refreshed.
bool renamecopies(const Folder& f, QString& text);

} // namespace dralbo
