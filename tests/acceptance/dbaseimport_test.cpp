// The import of a dBase table whose memo file does not hold what the table
// points at: the program reads the table and shows it in the browser.
#include "tests/acceptance/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QWidget* waiting() {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

bool has(const QString& shown, const char* fr, const char* en) {
    return shown.simplified().contains(acc::tr(fr, en), Qt::CaseInsensitive);
}

void press(QWidget& w, const char* name) {
    auto* b = w.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_TRUE(b) << name;
    acc::clickAt(b, b->rect().center());
}

} // namespace

// A FoxPro table of one memo field whose block number, times the memo
// file's block size, wraps round to an offset far before the file: the
// import crashed there. Now the memo reads as empty, and the browser shows
// the table, its field and its one record.
TEST(DbaseImport, MemoBlockPastTheMemoFileIsReadAsEmpty) {
    QTemporaryDir dir;
    QFile in(QStringLiteral(ZELM_SOURCE_DIR "/zelmcurvano/extdata/testdata/fuzz/dbfmemo/regress/"
                                            "fpt_block_number_wraps"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray both = in.readAll();
    ASSERT_EQ(both.size(), 87 + 512);
    for (const auto& part : {std::pair{"notes.dbf", both.left(87)}, std::pair{"notes.fpt", both.mid(87)}}) {
        QFile f(dir.filePath(QLatin1String(part.first)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(part.second);
    }
    QStringList seen;
    QString browser;
    acc::Script s;
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Importer", "Import")});
    bool done = false;
    for (int i = 0; i < 12; ++i)
        s.within(std::chrono::milliseconds(20000))
            .when(QStringLiteral("a window of the import"), waiting, [&](QWidget& w) {
                if (w.objectName() == QLatin1String("Feuille2")) return;
                const QString t = acc::texts(&w).join(QLatin1Char('\n'));
                seen << w.objectName() + QStringLiteral(": ") + t;
                if (w.objectName() == QLatin1String("filedialog")) {
                    acc::chooseIn(w, dir.filePath(QStringLiteral("notes.dbf")));
                } else if (w.objectName() != QLatin1String("Feuille4")) {
                    acc::clickButton(&w, QStringLiteral("ok"));
                } else if (has(t, "choisir un type de fichier", "choose a file type")) {
                    auto* box = w.findChild<QLineEdit*>(QStringLiteral("Texte1"));
                    ASSERT_TRUE(box);
                    box->setFocus();
                    QTest::keyClicks(box, QStringLiteral("3")); // FoxPro 2.5
                    press(w, "Commande1");
                } else if (has(t, "commenceront par", "will begin with")) {
                    press(w, "Commande1");
                } else if (!done) {
                    // The browser: what it shows, then "fermer", which abandons the import.
                    browser = t;
                    done = true;
                    press(w, "Commande3");
                }
            });
    s.within(std::chrono::milliseconds(20000)).on(QStringLiteral("Feuille2"), [](QWidget& main) {
        acc::clickMenu(&main, {acc::tr("Fichier", "File"), acc::tr("Quitter", "Quit")});
    });
    const acc::Outcome o = acc::run({}, s);
    acc::expectClean(o);
    const QString all = seen.join(QStringLiteral("\n----\n"));
    ASSERT_TRUE(done) << all.toStdString();
    EXPECT_TRUE(has(browser, "Nombre d'enregistrements", "Number of records")) << browser.toStdString();
    EXPECT_TRUE(browser.contains(QStringLiteral("NOTE"))) << browser.toStdString();
}
