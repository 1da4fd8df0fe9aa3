#pragma once
// The chi-square ("ki295") and Student ("studnt95") 95 % tables: their
// values, their files, the generators, the viewers and the programs' loop.
#include "tablegen/shell.h"

#include <QByteArray>

namespace tablegen {

enum class TableKind { Chi2, Student };

constexpr int chi2RecLen = 10;   // df int16, lower and upper Single
constexpr int studentRecLen = 6; // df int16, t Single

// The 2.5 % and 97.5 % points of chi-square for df 1..1000, and the 97.5 %
// point of Student's t, as the files hold them.
void chi2Values(int df, float& lower, float& upper);
float studentValue(int df);

// The whole file, records 1..1000; rows 31..1000 are also kept in valtab.
QByteArray chi2TableBytes();
QByteArray studentTableBytes();

void buildchi2(Shell& shell);
void buildstudent(Shell& shell);
void viewchi2(Shell& shell);
void viewstudent(Shell& shell);
// The program's command loop around its window; returns when the user quits.
void runTableProgram(TableKind kind, Shell& shell);

} // namespace tablegen
