#pragma once
// The encodings of the coordinate filters and the small operations on them:
// the one-character point mark (the combination 0..7 of the filters a point
// passed, blank when never marked), the combination letter "a".."g" of the
// parameter record, the labels "(1)".."(1,2,3)", the union and intersection
// tests, and the descriptions in comment records 23 to 25.
#include <QString>
#include <cstdint>
#include <functional>

namespace acquisition {

// Fills filterweights with 0, 1, 2, 4.
void setfilterweights();

// The new mark of a point that passes filter n. Keep mode ("n"): the old
// mark's value plus the filter's weight as a digit, or a blank mark with
// filterwarn raised when the old mark is not "0".."3"; otherwise "1".
QString filtermark(const QString& oldmark, int16_t n);
// The same without side effects: the new mark byte and whether the old one
// was of unexpected form. The marking pass tabulates it once per run.
char markbyte(char oldmark, int16_t n, const QString& keep, bool& anomaly);

// Updates the combination letter (the anchor-position field of parambuf) for
// filter n; the record is not written.
void anchorletter(int16_t n);

// The highest filter number 0..3 in a mark.
int16_t filterlevel(const QString& mark);
int16_t filterlevel(char mark);

// The label of a combination code, "" outside 0..7.
QString filtercode(int16_t code);

// The combination code 0..7 of a letter; a character that is neither blank
// nor "a".."g" raises filterwarn and gives 0.
int16_t filterletter(const QString& letter);

// 1 when a point of combination p passes the chosen combination k: any
// common filter in union mode (filtmode empty or "union"), every chosen one
// otherwise; else 0.
int16_t filterpass(int16_t p, int16_t k);

// Whether a comment line describes filter i.
bool describesfilter(const QString& line, int16_t i);

// Writes filtertext as the description of filter n (comment record 26 - n of
// file 4) and lowers the graph's number of lines to 25 - n, writing the
// parameter record (file 3). A user comment in that record moves to the
// first blank record below it; with none blank the user is asked before it
// is replaced (No keeps it and writes nothing). Record errors pass on.
void filtercomment(int16_t n);

// Shows the anomaly wait window (message 992); tests replace it.
std::function<void()>& filteranomalyhook();

} // namespace acquisition
