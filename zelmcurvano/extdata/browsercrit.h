#pragma once
// Dates typed as criterion terms.
#include <QDateTime>
#include <QString>
#include <optional>

namespace extdata {

// A criterion term read as a date: year-month-day (four-digit year first),
// or the system's short form in the date order ("fr" day first, "us" month
// first, "ansi" year first) with a two- or four-digit year, separated by
// "-", "/" or "."; a time of day may follow. Two-digit years fall in
// 1930..2029. None for any other text or an impossible date.
std::optional<QDateTime> critdate(const QString& text, const QString& order);
// The date as the criterion line shows it: year-month-day, the time after a
// blank when it is not midnight.
QString critdatetext(const QDateTime& when);

} // namespace extdata
