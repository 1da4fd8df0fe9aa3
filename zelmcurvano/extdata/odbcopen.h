#pragma once
// Opening of an ODBC data source for the import (kind 12): the data source
// name, the table (an Access file's tables listed on window 10 first), then
// the browser's data control and the import's own connection on
// "dsn=" + name + ";", both read-only, with the search helper bound to them.
#include <QString>
#include <QStringList>
#include <functional>

namespace extdata {

void odbcopen();

// The root of the data-set file names for a table: less a final ".csv" or
// ".txt" (lower case only), else the whole name.
QString odbcfileroot(const QString& table);

// True for a data source name that could add attributes to the connection
// text (it holds ";", "=", "{" or "}").
bool baddsnname(const QString& name);

// The tables of an Access file, through the mdbtools ODBC driver.
QStringList mdbtables(const QString& path);
// What lists an Access file's tables for the opening (mdbtables unless a
// test puts its own).
std::function<QStringList(const QString&)>& mdblister();

} // namespace extdata
