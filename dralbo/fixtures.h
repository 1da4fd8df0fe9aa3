#pragma once
// Test fixtures: data files of every release written byte by byte from the
// layouts, without the utility's code, so that its output is compared with
// bytes nobody wrote through it.
#include "dralbo/layouts.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace fixtures {

struct Curve {
    int32_t points = 3;
    QByteArray name = "courbe";
    int16_t weight = 3; // a whole number in the oldest records
    int16_t colour = 4;
    int32_t shift = 7;
};

struct Set {
    QByteArray status = "00000";
    QByteArray title = "Mesures \xe9t\xe9"; // Windows-1252
    int32_t xshift = -12;                   // whole number; a single from R3 on
    QByteArray tail = "anch.txt";           // the older S*8 tail (R0 to R2)
    // Fields of the current header (R3 on).
    int16_t nonumpts = 0;
    char axis = '\0';
    char ext = '\0'; // '1' or 'X': 212-byte comments
    QByteArray revision = QByteArray(2, '\0');
    QByteArray reserved = "an"; // the tail's first two characters, as conversion 3 leaves them
    std::vector<Curve> curves{Curve{}, Curve{2, "deux", 1, 2, -3}};
    char sep102 = '|'; // the separator behind the header
    char sep = '#';    // the other separators
    QByteArray junk;   // R0 and R1: whatever follows the comment block
    int tunings = 0;   // R2 on: separator and tuning records behind the comments
};

// The whole file in the given release (R4a, R4b: 62-byte records, no markers).
QByteArray buildxy(dralbo::Release r, const Set& s);
// A .tms (periods values) or .lin (nx, ny) file, R0 or R1.
QByteArray buildtms(bool r1, int16_t periods = 4);
QByteArray buildlin(bool r1, int16_t nx = 2, int16_t ny = 3);

// The set as a conversion leaves it: what each conversion changes in its fields.
Set afterconv(int conversion, Set s); // 2, 3, 4, 51, 52

QString writefile(const QString& dir, const QString& name, const QByteArray& bytes);
QByteArray readbytes(const QString& path);

} // namespace fixtures
