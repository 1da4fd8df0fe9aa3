// A file source that delivers its bytes slowly (a fifo the test feeds one
// record a second, as a stalled share would), for each kind read from a
// file: a text, a dBase table, a Paradox table. The browser stays on the
// screen with message 367 under the hourglass; its close button ends the
// import at once, and the request time-out gives the reading up and says so.
#include "tests/acceptance/driver.h"
#include "tests/acceptance/odbcroad.h"
#include "tests/acceptance/textcheck.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The fifo and the test's writer on it: the header, then one record a
// second for half a minute, until the program lets go of it.
struct SlowFile {
    QString path;
    bool ok = false;
    std::atomic<bool> stop{false};
    std::thread writer;
    explicit SlowFile(const char* name)
        : path(QDir::homePath() + QStringLiteral("/tables/") + QLatin1String(name)) {
        QDir().mkpath(QDir::homePath() + QStringLiteral("/tables"));
        ok = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (!ok) return;
        writer = std::thread([this] {
            const QByteArray name = QFile::encodeName(path);
            int fd = -1;
            // No reader yet: the open is refused until the program opens it.
            while (!stop && (fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (fd < 0) return;
            ::signal(SIGPIPE, SIG_IGN);
            bool going = ::write(fd, "t,v\n", 4) == 4;
            for (int k = 1; going && k <= 30 && !stop; ++k) {
                for (int i = 0; i < 50 && !stop; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const QByteArray rec = QByteArray::number(k) + ',' + QByteArray::number(k * 2) + '\n';
                going = ::write(fd, rec.constData(), size_t(rec.size())) == rec.size();
            }
            ::close(fd);
        });
    }
    ~SlowFile() {
        stop = true;
        if (writer.joinable()) writer.join();
        QFile::remove(path);
    }
};

const QString waitline() {
    return acc::tr("traitement en cours", "program in course");
}

// A kind of file source: its number in the import's list, the file's name.
struct Kind {
    const char* number;
    const char* file;
};

void PrintTo(const Kind& k, std::ostream* out) {
    *out << k.file;
}

class SlowSource : public ::testing::TestWithParam<Kind> {};

// The road to the reading of the file: the kind, the file, the root.
void toreading(acc::Script& s, const char* kind, const QString& file) {
    acc::pastNotice(s);
    acc::menu(s, {acc::tr("Fichier", "File"), acc::tr("Importer", "Import")});
    acc::onButton(s, acc::tr("accès aux données", "data access"), QStringLiteral("ok"));
    s.on(acc::tr("choisir un type de fichier", "choose a file type"),
         [kind](QWidget& w) { acc::replyIn(w, QLatin1String(kind)); });
    acc::chooseFile(s, file);
    s.on(acc::tr("commenceront par : ", "will begin with : "),
         [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
    // A Paradox table may be locked by a password: this one is not.
    if (QLatin1String(kind) == QLatin1String("7"))
        s.on(acc::tr("Entrez le mot de passe", "Enter password"),
             [](QWidget& w) { acc::clickButton(&w, QStringLiteral("ok")); });
}

} // namespace

TEST_P(SlowSource, TheWaitShowsAndItsCloseButtonEndsTheImport) {
    SlowFile f(GetParam().file);
    ASSERT_TRUE(f.ok);
    acc::importTimeout(60);
    bool hourglass = false;
    QStringList faults;
    QElapsedTimer clock;
    qint64 shownafter = -1, closedat = -1;
    acc::Script s;
    toreading(s, GetParam().number, f.path);
    s.then([&clock] { clock.start(); });
    s.when(
        QStringLiteral("the wait"), [] { return acc::findWindow(waitline()); },
        [&](QWidget& w) {
            shownafter = clock.elapsed();
            const QCursor* c = QApplication::overrideCursor();
            hourglass = c && c->shape() == Qt::WaitCursor;
            faults = acc::textfaults(&w, {QStringLiteral("clé prim.")});
            acc::picture(&w).save(acc::testout(QStringLiteral("slowsource")) + QStringLiteral("/wait_") +
                                  QLatin1String(GetParam().number) + (acc::french() ? "_fr.png" : "_en.png"));
            acc::clickButton(&w, acc::tr("fermer", "close"));
            closedat = clock.elapsed();
        });
    // The main window is back long before the source would have ended.
    s.when(
        QStringLiteral("the main window"), [] { return acc::mainWindowUp(); },
        [&](QWidget&) { EXPECT_LT(clock.elapsed() - closedat, 3000); });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::importTimeout(-1);
    acc::expectClean(o);
    EXPECT_TRUE(hourglass);
    EXPECT_GE(shownafter, 0);
    EXPECT_LT(shownafter, 5000);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(SlowSource, TheTimeOutGivesTheReadingUpAndSaysSo) {
    SlowFile f(GetParam().file);
    ASSERT_TRUE(f.ok);
    acc::importTimeout(2);
    QString told;
    acc::Script s;
    toreading(s, GetParam().number, f.path);
    s.on(acc::tr("n'a pas abouti en 2 s", "was given up"), [&told](QWidget& box) {
        told = acc::texts(&box).join(QLatin1Char('\n'));
        acc::clickButton(&box, acc::tr("non", "no"));
    });
    acc::quit(s);
    const acc::Outcome o = acc::run({}, s);
    acc::importTimeout(-1);
    acc::expectClean(o);
    EXPECT_TRUE(told.contains(acc::tr("La lecture de la source", "The source was not read")))
        << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kind, SlowSource,
                         ::testing::Values(Kind{"11", "lent.txt"}, Kind{"2", "lent.dbf"},
                                           Kind{"7", "LENT.DB"}),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return std::string(i.param.number[0] == '1'   ? "Text"
                                                : i.param.number[0] == '2' ? "Dbase"
                                                                           : "Paradox");
                         });
