#pragma once
// The functions of the library loaded on first use, which its table
// (extdata/ondemand.h) hands to the program.
#include "zelmcurvano/extdata/ondemand.h"

namespace extdata::ondemand {

std::shared_ptr<SqlConnection> sqlmemory();
std::shared_ptr<SqlConnection> sqlodbc(const QString& connect, const QString& user, const QString& password);
HttpAnswer httpexchange(const HttpRequest& request);

} // namespace extdata::ondemand
