#pragma once
// What every export of the library has in common: texts in and out of
// codestr, the language code, the guard that keeps errors inside the
// library, the stand-in box of the exports not built yet, and the small
// numeric routines the other units share.
#include <QString>
#include <cstdint>
#include <exception>
#include <utility>

namespace dorvik {

// Writes a text into a codestr: cut to 255 characters, Windows-1252 codes
// (63 for a character outside the code page), 0 beyond the length.
void tocodestr(const QString& text, int16_t* out);
// Reads a codestr: the low byte of element 0 is the length, the low byte of
// each following element a Windows-1252 code. A null pointer reads as "".
QString fromcodestr(const int16_t* in);

// 65 and 97 choose English; every other code French.
bool isEnglish(int32_t langcode);
// The language of the last export that took one (70 until then).
int16_t lastLang();
void setLastLang(int16_t langcode);

// The folder a codestr names, as a path here: a drive path of the old
// program is mapped, backslashes become slashes.
QString folderFromCodes(const int16_t* dir);

// Runs the body of an export; any failure inside gives the fallback result,
// so that no error leaves the library. A script fault of a test is reported
// as a test failure first.
void reportEscaped(const std::exception* e);
template <class R, class F> R guarded(R fallback, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) { reportEscaped(&e); } catch (...) {
        reportEscaped(nullptr);
    }
    return fallback;
}
template <class F> void guardedVoid(F&& body) {
    try {
        body();
    } catch (const std::exception& e) { reportEscaped(&e); } catch (...) {
        reportEscaped(nullptr);
    }
}

// The box of an export whose window or routine is not built yet: "pas
// encore réalisé" / "not built yet", titled with the export's name, through
// the message-box seam. The export then answers as a cancel.
void notBuilt(const char* exportname, int32_t langcode);
inline void notBuilt(const char* exportname) {
    notBuilt(exportname, lastLang());
}

// a to the power n in 32-bit arithmetic: 0 for a = 0, 999 for n < 0, 99 as
// soon as the running product wraps to 0.
int32_t intpower(int32_t a, int16_t n);
// base to the power exponent, odd powers of a negative base negative;
// magnitudes below 1e-15 count as 0.
long double realpower(double base, double exponent);
bool isevenint(int16_t a);
bool nearlyequal(double a, double b); // |b - a| < 0.001

} // namespace dorvik
