#pragma once
// Dates of an import: the probe of the system's short-date order and the
// recognition of a point's date text into its serial day number.
#include <QLocale>
#include <QString>

namespace extdata {

// The order word of a text of 7 May 1990: "fr" (day first), "us" (month
// first) or "ansi" (year first) when it is one of the eight forms of that
// family ("07/05/1990" .. "7-5-90"); empty for any other text.
QString dateorderword(const QString& shortdate);

// Writes 7 May 1990 (serial 33000) in the locale's short-date form and sets
// core dateorder (datefmt) to its family; when none matches, the order kept
// is "autre" unless it already held one of the three words. Answers the
// order then held. Issues of both the import and the criteria call this.
QString probedateformat(const QLocale& locale = QLocale::system());

// The text of the current point's date (the x value of ptnew at core
// curcourbe, curoffset and the import's curpage when text is empty) read in
// the dateorder's order, split at its separator. The parts go to the
// acquisition's ptday/ptmonth/ptyear cells; the x value becomes prog1nnj's
// day number, or 0 with baddateoffset = curoffset when the date is refused
// (a part not a number or out of range, an impossible day or month).
// "autre" shows message 463 and refuses; no three parts, message 462.
void importdate(const QString& text);

} // namespace extdata
