#pragma once
// Deletion of records and curves ("suppression") and its planning step.
#include <QStringList>
#include <cstdint>

namespace maintenance {

// The command "suppression": lists the curves, asks what to delete (a block
// of consecutive records or a whole curve), shows what goes, asks for a
// confirmation and rewrites the set as one new .xy file. Whatever fails or
// is abandoned before the new file is in place, the set stays as it was.
void suppression();

// Splits the block of m records from record s by curve (m 0..32766): fills
// curveendrec, deletedpoints and deletedtotal of the state (sized here to
// 0..nbcourbes from core curvepts) and gives the report's lines (French in
// both languages).
QStringList deletionlines(int32_t s, int32_t m);

// deletionlines, its lines printed on the listing surface (target 11).
void deletionreport(int32_t& s, int32_t& m);

// Deletes the block placed by deletionlines (s, m) from the open set:
// the records within the curves go, the curves' counts fall by what each
// lost, the later points and their weights are renumbered, and the set is
// rebuilt. False, with the set as it was, when the user stops the pass, the
// renumbered copy disagrees with the curve records, or a step fails (the
// user is told; rt::Error is not raised).
bool deleteblock(int32_t s, int32_t m);

// Deletes curve c (1..nbcourbes) with its points and weights; later curves'
// points and weights move down one curve number. False as deleteblock.
bool deletecurve(int16_t c);

} // namespace maintenance
