#pragma once
// The ADO browser's field description and the creation of a folder tree.
#include <QString>

namespace extdata {

// Describes the ADO browser's current field (Feuille10: targets 101 and 103
// and its Texte1) and leaves the recordset on its last record.
void adofielddesc();

// Makes every missing folder of path, one level after the other; true when
// all exist at the end. On a failure shows the "SETUP" message and answers
// false; folders made before it stay. The process's folder never changes.
bool mkdirtree(const QString& path);

} // namespace extdata
