#pragma once
// Editing the data set shown in the grid: point cells and weights changed in
// place, new points typed in at the end of the set, and a point deleted.
// Every change goes to the working copy and the companions at once; the save
// of the grid window writes the set.
#include <QString>
#include <cstdint>
#include <functional>

namespace grid {

// The grid's cell event (Enter or a double click on the current cell).
void cellevent();
void commande1click(); // "ajouter"
void commande2click(); // "supprimer"

// One point field (columns 1 to 4) of the current row, asked and written.
// A refused or cancelled update puts the cell's former text back.
void gridupdate();

// Asks a weight (0 or more). ok is false when the dialogue was closed or the
// user abandoned (then abortflag is "O"); the result is 0 then.
float gridweight(const QString& prefix, bool& ok);
void gridaddweight();
void griddelweight();
// Record number in the weights file of curve c's weight at abscissa x with
// value w (exact single-precision comparisons); 0 when there is none.
int32_t gridfindweight(int16_t c, float x, float w);
void gridchgweight(int16_t c, int32_t r, float x);

// Prepares the point entry (points are only added at the end of the set).
void grill_addpnt();
// Commande10 "validation": takes one value from the entry box.
void validation();
// The weight of a new curve when the set is weighted; false on an abandon.
bool newcurveweight();
// Writes record, abscissa, ordinate, curve and point into grid row row - 1.
void gridsetrow(int32_t row, int32_t record, float x, float y, int16_t curve, int32_t point);

// Deletes the point record shown in the last selected row, the set rebuilt
// with renumbered points. A curve keeps at least two points.
void griddelete();

// For tests: called before each write step ("move", "point", "curve",
// "param", "weights", "transit"); a hook that raises rt::Error makes that
// step fail.
std::function<void(const char*)>& editfaulthook();

// Installs the cell event.
void installediting();

} // namespace grid
