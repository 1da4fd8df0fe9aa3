#pragma once
// The report of a table of quantities on the graph window's picture: the
// introduction (the problem, the y and the x values) and the table, one row
// per y value, wrapped to the surface's width and cut into pages, each full
// page shown and waited for.
namespace linrel {

// The introduction, on a cleared picture (tables of at most 15 x 15).
void critreport();
// The table of table curcourbe; false when a page's window was closed.
bool tablereport();

} // namespace linrel
