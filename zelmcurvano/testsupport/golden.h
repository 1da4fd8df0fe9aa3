#pragma once
// Golden transcripts: a test's text compared with a file of the source
// tree; with ZELM_UPDATE_GOLDEN set the file is written instead.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// path is relative to the source tree, e.g. "zelmcurvano/curves/testdata/x.txt".
inline void golden(const QString& path, const QString& text) {
    QFile f(qEnvironmentVariable("ZELM_SOURCE_DIR") + QLatin1Char('/') + path);
    if (qEnvironmentVariableIsSet("ZELM_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << path.toStdString();
}

} // namespace testsupport
