#pragma once
// The import command "progimport": one table of a database, spreadsheet or
// text file into a new data set, asked on the browser Feuille4.
namespace extdata {

void progimport();
// Installs the command word.
void installimport();

} // namespace extdata
