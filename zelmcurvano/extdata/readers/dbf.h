#pragma once
// Our reader of the public .dbf format: dBase III, IV and V, FoxPro 2.x and
// Visual FoxPro, with memo texts from the .dbt or .fpt beside the table.
#include "zelmcurvano/extdata/sqlsource.h"

#include <QString>

namespace extdata {

// Reads every record that is not marked deleted, typed as the Jet provider
// types them: C text (adVarWChar, its width), N and F numbers (adDouble),
// D dates (adDate), L logicals (adBoolean), M memos (adLongVarWChar), and
// FoxPro's I, Y, B and T. Blank numbers, dates, logicals and memos are Null.
// Raises rt::Error 53 for a missing file and 3709 for a damaged one.
TableData readdbf(const QString& path);

// Finds a file by name in its folder, letter case ignored (the names a
// table gives its memo file); empty when there is none.
QString findfilenocase(const QString& folder, const QString& name);

} // namespace extdata
