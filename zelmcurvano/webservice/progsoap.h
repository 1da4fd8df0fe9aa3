#pragma once
// The command "progsoap": its entry routine, the .soa parameter file and the
// routines that move values between the file record, the field table and
// the parameters window.
#include <QByteArray>
#include <array>
#include <cstdint>

namespace webservice {

constexpr int soaRecLen = 1130;

// The field table rows holding record fields 1..15 (soarow[field]).
extern const std::array<int16_t, 16> soarow;

// The record's 1130 bytes: each field in Windows-1252, blank-padded or cut
// to its width; the password (field 4) always written as 20 blanks.
QByteArray soaencode(const std::array<QString, 16>& fields);
// The 15 fields of a record as stored (a short record reads as blanks).
std::array<QString, 16> soadecode(const QByteArray& bytes);

// Entry routine of "progsoap".
void callfig();
// Lets the user pick a .soa file and fills the table and the window from it;
// source 0 from callfig, other values from the window's button.
void soaload(int16_t& source);
// Copies the record's fields into column 2 of soafields, trimmed.
void soasplit();
// Copies the marked rows into the record and sets soachanged to "o".
void soamerge();
// Lets the user choose a parameter file: kind 0 choose only, 1 choose and
// open a .soa file, 2 and 3 a .uid file. The file number, 0 when nothing.
int16_t openparfile(int16_t& kind);

// Puts in the web service's window (12), the steps of its calls and the
// chooser's hook that notes a chosen .soa file; the commands themselves
// stand in the one command table.
void installhooks();

} // namespace webservice
