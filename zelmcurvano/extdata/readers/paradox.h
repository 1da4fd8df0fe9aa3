#pragma once
// Paradox tables, read through pxlib.
#include "zelmcurvano/extdata/sqlsource.h"

#include <QString>

namespace extdata {

// Reads every record of the .db table (memo texts as far as the records
// hold them: the .mb beside it is not read, pxlib cannot open one safely),
// typed as the Jet provider types them: A text, S/I/+ integers, N/$/# numbers,
// D dates, T times, @ time stamps, L logicals, M/F memos. Error 53 for a
// missing file, 3709 for one pxlib cannot read, 3706 when the program was
// built without pxlib. The password is used for nothing else and not kept.
TableData readparadox(const QString& path, const QString& password = {});

} // namespace extdata
