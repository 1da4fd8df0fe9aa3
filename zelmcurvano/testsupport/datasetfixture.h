#pragma once
// A test fixture for the data-set layer: a private folder, a clean state and
// helpers that choose and open a set as the data-file chooser would.
#include "runtime/numfile.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/statetest.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

using MsgScript = rt::Script<rt::MessageRequest, int16_t>;

// What the data-file chooser leaves before the open of file.
inline void chooseset(const QString& file) {
    auto& s = core::state();
    s.curfile = file;
    s.curfolder = file;
    s.chosenpath = file;
    s.titlefile = QFileInfo(file).fileName();
    s.curfilename = QFileInfo(file).completeBaseName();
    s.abortflag = QStringLiteral("N");
    s.fileerrflag.clear();
    s.lockdeclined = QStringLiteral("n");
}

class DataSetTest : public testsupport::StateTest {
  protected:
    void SetUp() override {
        model::reset();
        core::setsectionmarks();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { rt::fileCloseAll(); }

    // The start of a message's text, to match the box that shows it.
    static QString msgtext(int n) { return core::msg(static_cast<int16_t>(n)).left(25); }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QString write(const QString& name, const QByteArray& bytes) const {
        return writefile(dir.path(), name, bytes);
    }
    // What the chooser leaves before the open.
    static void choose(const QString& file) { chooseset(file); }
    // Companion files, lock files and workspaces left in the folder.
    QStringList leftovers() const {
        QStringList out;
        for (const QString& f :
             QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!f.endsWith(QLatin1String(".xy")) && !f.endsWith(QLatin1String(".tms")) &&
                !f.endsWith(QLatin1String(".lin")))
                out << f;
        return out;
    }

    QTemporaryDir dir;
};

} // namespace testsupport
