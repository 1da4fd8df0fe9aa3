/*
 * Checks the filter conversion and the start folder directly, then drives real dialogs through the
 * calls that show them. Those calls block until the window closes, so each test first hands
 * whenShown a closure that inspects the window and ends it, and only then makes the call. The
 * fallback folder, the last chosen folder and the installed seams outlive a single test, so tests
 * clear what they set or allow for what may be left.
 */
#include "forms/filewindow.h"
#include "forms/plainseams.h"
#include "forms/whenshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The names the dialog lists in its folder once the folder is read.
QStringList listed(QFileDialog& d) {
    // The object name belongs to Qt's own dialog, so this finds the list only because
    // showFileWindow turns the native one off.
    auto* view = d.findChild<QListView*>(QStringLiteral("listView"));
    if (!view) return {};
    QStringList names;
    QElapsedTimer clock;
    clock.start();
    // The dialog's model reads the folder in the background and delivers rows through events, so
    // they are pumped until rows appear. A folder with nothing to show costs the full three
    // seconds and gives an empty list.
    while (clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex root = view->rootIndex();
        if (view->model()->rowCount(root) == 0) continue;
        names.clear();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        break;
    }
    // Sorted so that the comparison does not depend on the order of the view.
    names.sort();
    return names;
}

void touch(const QString& path) {
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

// The cases cover a label whose own brackets repeat the patterns, one with no blank before its
// bracket, labels without brackets, a closing bar and an empty filter.
TEST(FileFilters, EachLabelOnceAndSemicolonPatternsSplit) {
    struct Case {
        const char* filter;
        QStringList shown;
    };
    for (const Case& c : {
             Case{"all files (*.*)|*.*|data files (*.xy)|*.xy", {"all files (*.*)", "data files (*.xy)"}},
             Case{"Data (*.xy;*.tms;*.lin)|*.xy;*.tms;*.lin", {"Data (*.xy *.tms *.lin)"}},
             Case{"parameter files(*.soa)|*.soa", {"parameter files (*.soa)"}},
             Case{"fichiers texte|*.txt|tous fichiers|*.*|",
                  {"fichiers texte (*.txt)", "tous fichiers (*.*)"}},
             Case{"", {}},
         })
        EXPECT_EQ(qtFilterList(QString::fromUtf8(c.filter)), c.shown) << c.filter;
}

// Each stage takes away the source that answered before, so the next one in the order has to
// answer.
TEST(FileStart, RequestFolderThenNamedPathThenFallbackThenHome) {
    QTemporaryDir a, b;
    rt::FileRequest r;
    r.initDir = a.path();
    EXPECT_EQ(fileStartFolder(r), a.path());
    // This folder does not exist, so the request's folder is passed over and the folder of the
    // full file name, b, is used.
    r.initDir = a.path() + QStringLiteral("/missing");
    r.fileName = b.path() + QStringLiteral("/new.xy");
    EXPECT_EQ(fileStartFolder(r), b.path());
    // Without a slash the name no longer gives a folder, which leaves the fallback to answer with
    // a.
    r.fileName = QStringLiteral("new.xy");
    setFileFallbackFolder([&] { return a.path(); });
    EXPECT_EQ(fileStartFolder(r), a.path());
    // The fallback refers to a, which is local to this test, so it must be removed before the test
    // ends.
    setFileFallbackFolder({});
    // What is left is the last chosen folder or home, depending on which tests ran earlier in the
    // process, so only a non-empty answer is checked.
    EXPECT_FALSE(fileStartFolder(r).isEmpty());
}

// The real dialog, shown with a request: caption, filters, the filter
// given by the index, the start folder, and only the files that the
// filter's semicolon patterns match.
TEST(FileWindow, ShowsTheRequestAndListsTheFilesOfTheSelectedFilter) {
    QTemporaryDir dir;
    for (const char* n : {"a.xy", "b.tms", "c.lin", "d.txt"}) touch(dir.filePath(QLatin1String(n)));
    rt::FileRequest r;
    r.title = QStringLiteral("Déverrouillage");
    r.filter = QStringLiteral("all files (*.*)|*.*|Data (*.xy;*.tms;*.lin)|*.xy;*.tms;*.lin");
    // Counted from 1, so this selects the second pair, and d.txt must be absent from the list
    // below.
    r.filterIndex = 2;
    r.initDir = dir.path();
    whenShown<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), r.title);
        EXPECT_EQ(d.nameFilters(), (QStringList{"all files (*.*)", "Data (*.xy *.tms *.lin)"}));
        EXPECT_EQ(d.selectedNameFilter(), "Data (*.xy *.tms *.lin)");
        EXPECT_EQ(QDir(d.directory()).absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_EQ(listed(d), (QStringList{"a.xy", "b.tms", "c.lin"}));
        // Typed as a user would, then Open.
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* box = d.findChild<QDialogButtonBox*>();
        // The dialog is rejected even on failure: leaving it open would keep showFileWindow
        // waiting and hang the run.
        if (!name || !box) {
            ADD_FAILURE() << "no name field or buttons";
            return d.reject();
        }
        name->setText(QStringLiteral("b.tms"));
        // The dialog is in existing-file mode, so Open accepts the name only because touch created
        // b.tms.
        box->button(QDialogButtonBox::Open)->click();
    });
    const rt::FileReply a = showFileWindow(r);
    ASSERT_FALSE(a.cancelled);
    EXPECT_EQ(QFileInfo(a.path).fileName(), "b.tms");

    // The first index is honoured too; cancelling answers a cancel, and the
    // next request without a folder starts where the last choice was made.
    r.filterIndex = 1;
    // With no folder in the request, no slash in the name and no fallback set, the start folder
    // can only be the one remembered from the choice of b.tms.
    r.initDir.clear();
    r.kind = rt::FileRequest::Save;
    r.fileName = QStringLiteral("new.xy");
    whenShown<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.selectedNameFilter(), "all files (*.*)");
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(d.directory()).absolutePath(), QDir(dir.path()).absolutePath());
        d.reject();
    });
    EXPECT_TRUE(showFileWindow(r).cancelled);
}

// A save of the pct kind: its three entries with their labels as written,
// entry 2 selected, and a name typed without extension gets the default one.
TEST(FileWindow, SaveAddsTheDefaultExtension) {
    QTemporaryDir dir;
    rt::FileRequest r;
    r.kind = rt::FileRequest::Save;
    // The third label's "(*)" is dropped and its real pattern put in its place, which gives "all
    // files (*.*)".
    r.filter = QStringLiteral("pct (*.pct)|*.pct|texte (*.txt)|*.txt|all files (*)|*.*");
    r.filterIndex = 2;
    r.initDir = dir.path();
    r.fileName = QStringLiteral("ps");
    r.defaultExt = QStringLiteral("pct");
    whenShown<QFileDialog>([&](QFileDialog& d) {
        // Only the brackets are rebuilt, so labels whose brackets already agree with their pattern
        // come out unchanged.
        EXPECT_EQ(d.nameFilters(), (QStringList{"pct (*.pct)", "texte (*.txt)", "all files (*.*)"}));
        EXPECT_EQ(d.selectedNameFilter(), "texte (*.txt)");
        EXPECT_EQ(d.defaultSuffix(), "pct");
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* box = d.findChild<QDialogButtonBox*>();
        if (!name || !box) {
            ADD_FAILURE() << "no name field or buttons";
            return d.reject();
        }
        EXPECT_EQ(name->text(), "ps");
        // The name has no ending, so the default suffix makes it "pattern.pct" even though the
        // selected filter is the one for txt: the suffix follows defaultExt, not the filter. The
        // file need not exist when saving.
        name->setText(QStringLiteral("pattern"));
        box->button(QDialogButtonBox::Save)->click();
    });
    const rt::FileReply a = showFileWindow(r);
    ASSERT_FALSE(a.cancelled);
    EXPECT_EQ(QFileInfo(a.path).fileName(), "pattern.pct");
}

// The small programs' message box and prompt show what they are asked.
TEST(PlainWindows, MessageBoxAndPromptShowTheirRequest) {
    // The seams are shared by the whole process; they are emptied at the end so that later tests
    // do not open these windows.
    installPlainSeams();
    rt::MessageRequest m;
    m.title = QStringLiteral("information");
    m.text = QStringLiteral("Voulez-vous continuer ?");
    m.style = {4, 32, 256, 0};
    whenShown<QMessageBox>([](QMessageBox& b) {
        EXPECT_EQ(b.windowTitle(), "information");
        EXPECT_EQ(b.text(), "Voulez-vous continuer ?");
        EXPECT_EQ(b.icon(), QMessageBox::Question);
        EXPECT_EQ(b.buttons().size(), 2);
        // One call returns a QPushButton pointer and the other a QAbstractButton pointer, so the
        // first is cast to compare like with like.
        EXPECT_EQ(static_cast<QAbstractButton*>(b.defaultButton()), b.button(QMessageBox::No));
        b.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(rt::messageSeam().ask(m), rt::btnNo);

    rt::PromptRequest p;
    p.title = QStringLiteral("renommage");
    p.prompt = QStringLiteral("nouveau nom ?");
    p.defaultText = QStringLiteral("ventes");
    whenShown<QInputDialog>([](QInputDialog& d) {
        EXPECT_EQ(d.windowTitle(), "renommage");
        EXPECT_EQ(d.labelText(), "nouveau nom ?");
        EXPECT_EQ(d.textValue(), "ventes");
        // Differs from the default text, so the reply proves that the edited value comes back and
        // not the one proposed.
        d.setTextValue("ventes2");
        d.accept();
    });
    EXPECT_EQ(rt::promptSeam().ask(p).text, "ventes2");
    rt::messageSeam().set({});
    rt::promptSeam().set({});
    rt::fileSeam().set({});
}
