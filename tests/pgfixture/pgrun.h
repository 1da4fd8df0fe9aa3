#pragma once
// What the server fixture left in its run folder, for the tests against it.
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/testsupport/freshstate.h"

#include <QFile>
#include <QString>

namespace pgrun {

inline QString runfile(const char* name) {
    return QStringLiteral(ZELM_PGFIXTURE_RUN "/") + QLatin1String(name);
}

// Points the ODBC driver manager at the fixture's driver and source lists and
// starts from a fresh state; false when the fixture did not run.
inline bool usefixture() {
    if (!QFile::exists(runfile("odbc.ini"))) return false;
    qputenv("ODBCSYSINI", QStringLiteral(ZELM_PGFIXTURE_RUN).toUtf8());
    qputenv("ODBCINI", runfile("odbc.ini").toUtf8());
    testsupport::freshstate();
    return true;
}

} // namespace pgrun
