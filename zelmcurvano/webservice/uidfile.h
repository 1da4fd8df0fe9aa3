#pragma once
// The identification file (.uid) of the market-data commands: record 1 of
// 152 bytes in one of two layouts, kind "SY" (stock quotes) or "DV"
// (currency cross rates).
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace webservice {

struct UidField {
    int offset, width;
};
namespace uid {
constexpr UidField user{0, 50}, password{50, 20}, kind{70, 2};
constexpr UidField symbol{72, 30};                   // "SY"
constexpr UidField fromcode{72, 15}, tocode{87, 15}; // "DV"
constexpr UidField places{102, 25}, datefmt{127, 25};
} // namespace uid

// A field as read: Windows-1252, without NULs and surrounding blanks.
QString uidget(const QByteArray& record, UidField f);
// Writes a field blank-padded (or cut) to its width.
void uidset(QByteArray& record, UidField f, const QString& value);

// Reads record rec of open file n into the buffer of the kind ("f121" the
// quote buffer, "f122" the rate buffer); another kind reads nothing.
// Failures reach the caller.
void readrecbykind(int16_t n, int32_t rec, const QString& kind, int16_t reclen, const QString& path);

// Offers to write record 1 of the identification file: modes 1 and 2 the
// quote buffer (user and symbol, date format), 3 and 4 the rate buffer
// (user and codes, date format).
void uidsave(int16_t mode);

} // namespace webservice
