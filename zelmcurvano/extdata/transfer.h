#pragma once
// The transfer of the selected records into a new data set: the questions
// of folder and layout on the asking browser, the point records at their
// final places and the set's parameter, curve and comment records.
#include <cstdint>

namespace extdata {

// The two browsers that end an import: Feuille4 (progimport: window 4,
// targets 41-43, companions essai2..4) and Feuille10 (the ADO import finish:
// window 10, targets 101-103, companions essai.xy2..4).
enum class Asker { feuille4, feuille10 };

// How the transfer ended: `done` after message 467 (the caller runs its end
// routine), `left` on an early exit (abort or stop after a show, the folder
// dialog closed, a file not opened: the caller returns at once).
enum class TransferEnd { done, left };

// Runs the transfer from its folder question on. Reads core curfile,
// titlefile, nbcourbes and the import's ptnew, curvepoints and tablename.
TransferEnd transferrecords(Asker who);

} // namespace extdata
