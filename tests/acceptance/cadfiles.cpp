/*
 * Writes the input files of the CAD-script tests as Latin-1 text. The two builders put together a
 * header bounded by "**" marks, append the records and hand back the path, so a call can stand
 * where the path is needed.
 */
#include "tests/acceptance/cadfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace acc {

QString writetext(const QString& path, const QStringList& lines) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // join() only separates, so the last line gets its own ending: "a" and "b" become "a", CR LF,
    // "b", CR LF.
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return path;
}

// The records follow the third "**", and Nblines has to agree with their number.
QString threelines(const QString& path) {
    QStringList l{QStringLiteral("**")};
    for (int k = 0; k < 9; ++k) l << QStringLiteral("* comment %1").arg(k);
    l << QStringLiteral("**") << QStringLiteral("Unit=mm") << QStringLiteral("Nblines=3")
      << QStringLiteral("Diagonal=0") << QStringLiteral("Model=develop") << QStringLiteral("Type=lines")
      << QStringLiteral("Camera=test") << QStringLiteral("**") << QStringLiteral("0:0&10:0")
      << QStringLiteral("0:10&10:20") << QStringLiteral("0:20&10:40");
    return writetext(path, l);
}

QString linkpoints(const QString& path, const QString& model, const QStringList& records) {
    // Eight lines of comments between the header's marks, four keys, its end mark.
    QStringList l{QStringLiteral("**")};
    for (int k = 0; k < 6; ++k) l << QStringLiteral("* links %1").arg(k);
    l << QStringLiteral("**") << QStringLiteral("Inter-rib=1.5") << QStringLiteral("Model=") + model
      << QStringLiteral("Type=pct") << QStringLiteral("Shape=cut-off") << QStringLiteral("**") << records;
    return writetext(path, l);
}

} // namespace acc
