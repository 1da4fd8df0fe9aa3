#pragma once
// The nine settings that survive between runs, read and written only
// through the companion library, and the start folders of the file choosers.
#include <QString>
#include <array>
#include <cstdint>

namespace core {

// Settings keys (settingkeys): 0 data-file folder, 1 picture folder,
// 2 language ("fra", "eng", "usa"), 3 compression, 4 standard colours,
// 5 8-bit bitmaps (stored inverted), 6 picture extension, 7 drawing folder,
// 8 font "name-size-style". Keys 3 to 5 hold numbers, the others texts.
enum SettingKey : int16_t {
    keyDataDir = 0,
    keyImageDir = 1,
    keyLanguage = 2,
    keyCompression = 3,
    keyStdColours = 4,
    keyBitmaps8 = 5,
    keyImageExt = 6,
    keyDrawingDir = 7,
    keyFont = 8
};

// Fills wrbuf: element 0 the length (at most 255, the most a codestr
// holds), elements 1..255 the Windows-1252 codes of the first 255
// characters, the rest 0.
void strtobuf(const QString& text);
// The text of a code buffer: elements 1..255, skipping those equal to 0.
QString buftostr(const std::array<int16_t, 256>& buf);

// One setting through the library's readkey / writekey. Raises rt::Error
// when the library cannot be loaded.
QString readtextkey(int16_t key);
int16_t readnumkey(int16_t key);
void writetextkey(int16_t key, const QString& text);
void writenumkey(int16_t key, int16_t number);

// The start folder of a folder key (0, 1 or 7): the stored folder when it can
// be written, else the default folder of its kind (made when missing). Also
// the shared file dialog's initial folder; traced to work file 14. For the
// data files (key 0) with no folder chosen yet, the folder of the set last
// used, else the documents' demonstration folder, when there is one.
QString getdir(int16_t key);
// Stores the folder of a chosen file (or the folder itself) under a folder
// key. Raises rt::Error when the path does not exist.
void savedir(const QString& path, int16_t key);
// The default folder of a kind under the documents folder, made when missing.
QString defdatadir(const QString& name);
// The reset command of the start folders: "df", "im" or "dr".
void resetdirs(const QString& kind);

} // namespace core
