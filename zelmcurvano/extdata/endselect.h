#pragma once
// The end of the browser's selection: checks that every curve has its x
// and y fields, reads the chosen records of each curve (by range or by its
// criterion) into the import values and hands over to the import command,
// which then runs the transfer.
namespace extdata {

// The browser's finselect button. Runs inside the browser's modal show and
// calls progimport again from there; returns when that run returns.
void endselection();

} // namespace extdata
