/*
 * Gives each test a temporary data folder and a fresh program state, and reads and writes whole
 * files for the checks. SetUp and TearDown bracket a test and put back what is process-wide: the
 * environment variable, state() and the decimal separator.
 */
#include "tablegen/testsupport.h"

#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/vbstr.h"
#include "tablegen/dialogs.h"

#include <QDir>
#include <QFile>

namespace tablegen::testing {

void TableTest::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    oldData_ = qgetenv("XDG_DATA_HOME");
    // Set before the mkpath, so that the folder is made in the temporary directory and not among
    // the user's own data.
    qputenv("XDG_DATA_HOME", dir_->path().toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(tableFolder()));
    saved_ = state();
    state() = State{};
    rt::setDecimalSepForTests('.');
}

void TableTest::TearDown() {
    rt::fileCloseAll();
    rt::setDecimalSepForTests(QChar(0));
    state() = saved_;
    // An unset and an empty variable both read as empty here, so either ends up unset.
    if (oldData_.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData_);
    dir_.reset();
}

QString TableTest::folder() const {
    return tableFolder();
}

void TableTest::removeFolder() {
    QDir(tableFolder()).removeRecursively();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

float f32At(const QByteArray& b, int offset) {
    return rt::getF32(b, offset);
}

int16_t i16At(const QByteArray& b, int offset) {
    return rt::getI16(b, offset);
}

} // namespace tablegen::testing
