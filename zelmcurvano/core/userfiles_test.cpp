#include "zelmcurvano/core/userfiles.h"

#include "runtime/paths.h"
#include "runtime/putinplace.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/testsupport/testhome.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>

namespace core {
namespace {

using Box = rt::Script<rt::MessageRequest, int16_t>;

class UserFiles : public testsupport::TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        maketemp(0);
        f = userfolders();
    }
    static void write(const QString& file, const QByteArray& content = "x") {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    static QByteArray read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void installAll() {
        for (const QString& name : standarduserfiles) write(f.sharedproduct + '/' + name, name.toLatin1());
        write(f.shareddemo + "/demo1.xy");
        write(f.shareddemo + "/demo2.xy");
        write(f.sharedtables + "/fisher.tab");
    }
    UserFolders f;
};

TEST_F(UserFiles, FoldersLieUnderTheUsersRoots) {
    EXPECT_EQ(f.sharedproduct, rt::installShareDir() + "/Zelm-Curvano_" + versiontag);
    EXPECT_EQ(f.peruser, rt::appDataDir() + "/Zelm-Curvano_" + versiontag);
    EXPECT_EQ(f.docsdemo, rt::documentsDir() + "/Zelm-Curvano_" + versiontag + "/demo_files");
    // The one folder of the statistical tables, where the table programs write.
    EXPECT_EQ(f.perusertables, rt::mapFixedPath("c:\\varneth"));
    EXPECT_EQ(cleanpath(QStringLiteral("  /a/b ") + QChar(0) + "junk"), "/a/b");
    EXPECT_EQ(cleanpath(QStringLiteral(" /a ")), "/a");
}

TEST_F(UserFiles, FirstRunCopiesEverythingIntoPrivateFolders) {
    installAll();
    extendtouser(true, true, true);
    for (const QString& name : standarduserfiles) EXPECT_EQ(read(f.peruser + '/' + name), name.toLatin1());
    for (const QString& d : {f.peruserdemo, f.docsdemo}) {
        EXPECT_TRUE(QFileInfo::exists(d + "/demo1.xy")) << d.toStdString();
        EXPECT_TRUE(QFileInfo::exists(d + "/demo2.xy")) << d.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(f.perusertables + "/fisher.tab"));
    EXPECT_FALSE(QFileInfo::exists(f.docsproduct + "/stat_tables"));
    EXPECT_FALSE(QFileInfo::exists(f.peruser + "/stat_tables"));
    for (const QString& d : {f.peruser, f.peruserdemo, f.perusertables, f.docsdemo})
        EXPECT_EQ(QFileInfo(d).permissions() & 0x0077, 0) << d.toStdString();
    EXPECT_EQ(state().silentfileerr, "0");
}

TEST_F(UserFiles, FilesAlreadyThereAreKept) {
    installAll();
    write(f.peruser + "/inf2.gif", "mine");
    write(f.docsdemo + "/demo1.xy", "edited");
    extendtouser(true, true, true);
    EXPECT_EQ(read(f.peruser + "/inf2.gif"), "mine");
    EXPECT_EQ(read(f.docsdemo + "/demo1.xy"), "edited");
    EXPECT_EQ(read(f.peruserdemo + "/demo1.xy"), "x");
}

TEST_F(UserFiles, MissingSourcesAreToldOnceThenSummed) {
    Box box(rt::messageSeam());
    box.expect(core::msg(1477), rt::btnOK)
        .expect(core::msg(1478), rt::btnOK)
        .expect(core::msg(1480) + core::crlf + core::msg(1481) + core::crlf + core::msg(1482), rt::btnOK);
    extendtouser(true, true, true);
}

TEST_F(UserFiles, AFolderOthersCanWriteIsNoSource) {
    installAll();
    QFile::setPermissions(f.sharedproduct, QFileDevice::Permissions(0x7777));
    Box box(rt::messageSeam());
    box.expect(core::msg(1477), rt::btnOK).expect(core::msg(1480), rt::btnOK);
    extendtouser(true, false, false);
    EXPECT_FALSE(QFileInfo::exists(f.peruser + "/inf2.gif"));
}

TEST_F(UserFiles, RestoreCopiesTheStandardFilesOverTheUsers) {
    const QString source = rt::installShareDir() + '/' + productfoldername();
    const QString dest = rt::appDataDir() + '/' + productfoldername();
    for (const char* name : {"inf2.gif", "inf3.gif", "zelm-cvf.rtf"})
        write(source + '/' + QLatin1String(name), "new");
    write(dest + "/inf2.gif", "spoilt");
    {
        Box box(rt::messageSeam());
        box.expect("3" + core::msg(1479), rt::btnOK);
        restorefiles();
    }
    EXPECT_EQ(read(dest + "/inf2.gif"), "new");
    EXPECT_EQ(read(dest + "/zelm-cvf.rtf"), "new");
    EXPECT_FALSE(QFileInfo::exists(dest + "/zelm-cva.rtf"));
    EXPECT_EQ(QDir(dest).entryList(QDir::Files).size(), 3) << "no partial file left behind";
}

// A copy whose sync, close or rename fails is not put in place: the user's
// file stays as it was, no part file is left, and it is not counted.
TEST_F(UserFiles, RestoreThatCannotPutAFileInPlaceKeepsTheUsersFile) {
    const QString source = rt::installShareDir() + '/' + productfoldername();
    const QString dest = rt::appDataDir() + '/' + productfoldername();
    write(source + "/inf2.gif", "new");
    for (const char* step : {"sync", "close", "rename"}) {
        SCOPED_TRACE(step);
        write(dest + "/inf2.gif", "mine");
        rt::putFaultHook() = [step](const char* at) { return QByteArray(at) == step ? EIO : 0; };
        {
            Box box(rt::messageSeam());
            box.expect("0" + core::msg(1479), rt::btnOK);
            restorefiles();
        }
        rt::putFaultHook() = nullptr;
        EXPECT_EQ(read(dest + "/inf2.gif"), "mine");
        EXPECT_EQ(QDir(dest).entryList(QDir::Files), QStringList{"inf2.gif"});
    }
}

TEST_F(UserFiles, RestoreFromAMissingSourceCopiesNothing) {
    Box box(rt::messageSeam());
    box.expect(core::msg(1478), rt::btnOK);
    restorefiles();
    EXPECT_FALSE(QFileInfo::exists(rt::appDataDir() + '/' + productfoldername()));
}

} // namespace
} // namespace core
