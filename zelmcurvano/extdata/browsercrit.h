#pragma once
// The criteria dialogue of both browsers: its question lines and the reading
// of a typed term (a date or a number), then window 4's dialogue itself.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace extdata {

// A criterion term read as a date: year-month-day (four-digit year first),
// or the system's short form in the date order ("fr" day first, "us" month
// first, "ansi" year first) with a two- or four-digit year, separated by
// "-", "/" or "."; a time of day may follow. Two-digit years fall in
// 1930..2029. Any other order reads the locale's short date. None for any
// other text or an impossible date.
std::optional<QDateTime> critdate(const QString& text, const QString& order,
                                  const QLocale& locale = QLocale());
// The date as the criterion line shows it: year-month-day, the time after a
// blank when it is not midnight.
QString critdatetext(const QDateTime& when);
// The date in the locale's short form, the time likewise after a blank:
// the term of window 4's condition text.
QString critshortdate(const QDateTime& when, const QLocale& locale);

// A typed term: a date as critdate reads it, else (unless "vide") a number
// that isnumber accepts, read in the locale or with a point. None for
// anything else: the dialogue then asks for a numeric value (274).
struct CritValue {
    QVariant value; // a QDate, a QDateTime (a time was typed) or a double
    std::optional<QDateTime> when;
    QString text; // a number as isnumber gives it
};
std::optional<CritValue> readcritterm(const QString& text, const QString& order,
                                      const QLocale& locale = QLocale());

// The lines of the dialogue's questions in the user's language: the
// operator question, and a term question (0 the one value, 1 the first of
// two, 2 the second) with the date form it shows.
QStringList critoperatorlines();
QStringList crittermlines(int which, const QString& form);
// The date form shown for a date order; message 363 for "autre".
QString critdateform(const QString& order);

} // namespace extdata
