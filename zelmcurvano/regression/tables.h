#pragma once
// The 95 % tables of Student's t, chi-square and Fisher's F, loaded from the
// files the table programs write, and the table query of the main menu.
#include <QString>
#include <cstdint>

namespace regression {

// The folder of the statistical tables (where the table programs write and
// the first run copies the installed ones), without a final slash.
QString tablefolder();

// Loads the tables that modid needs, asking the user for the sizes; with
// "tabstatwi" it goes on with the table query. runstatus "echec" when it
// fails; usetables "n" when the user goes on without a table. The files are
// opened read-only under numbers 1 to 3 and closed again.
void readtables();
// The abandon of a size prompt: counts the command, closes every file and
// sets runstatus to "echec".
void readfail();

// The query loop of "Tables statistiques" over the tables in memory.
void tablequery();
// The answer text of one request ("" with the refusing message number in
// refusal when it is not well formed or out of range: 1463, 1462 or 42).
QString tablelookup(const QString& request, int16_t& refusal);

} // namespace regression
