// Every command that rewrites a set's work files, run through the command
// loop's road in a child process and killed with SIGKILL at a seeded instant:
// at a write, sync or rename of its work files or of a set (the instants are
// counted in a run that is not killed), or at rest once it is over. Then a
// new session opens the set, answers the offer of the interrupted work Yes
// or No, and quits: the set opens and holds the state before the command or
// the state after it (or one the command itself saved on its way, as the
// checker's safety save before its repair), never anything else; after No,
// the set as the kill left it. The seed is printed; rounds that once failed
// are kept among the cases. ZELM_KILL_SEED and ZELM_KILL_ROUNDS choose other
// rounds, ZELM_KILL_ALL every instant, ZELM_KILL_ONLY one command, and
// ZELM_KILL_DEBUG shows the instants and boxes of the children.
#include "runtime/codec.h"
#include "runtime/numfile.h"
#include "runtime/putinplace.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/component.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/freshstate.h"
#include "zelmcurvano/testsupport/maintfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace maintest;
using namespace testsupport;

namespace {

using Prompt = rt::Script<rt::PromptRequest, rt::PromptReply>;
using Chooser = rt::Script<rt::FileRequest, rt::FileReply>;

ConsoleReply say(const char* t) {
    return ConsoleReply::answer(QString::fromUtf8(t));
}

// Console turns answered in order by the first that matches (an empty
// match takes any question); any other turn takes its default.
class Turns {
  public:
    Turns(std::initializer_list<std::pair<QString, ConsoleReply>> turns) : left_(turns) {
        old_ = rt::consoleSeam().set([this](const rt::ConsoleRequest& r) {
            if (!left_.empty() && r.text.contains(left_.front().first)) {
                const ConsoleReply reply = left_.front().second;
                left_.pop_front();
                return reply;
            }
            if (qEnvironmentVariableIsSet("ZELM_KILL_DEBUG"))
                std::fprintf(stderr, "turn: %s\n", qPrintable(r.text.left(200)));
            return ConsoleReply::answer(QString());
        });
    }
    ~Turns() { rt::consoleSeam().set(std::move(old_)); }

  private:
    std::deque<std::pair<QString, ConsoleReply>> left_;
    rt::Seam<rt::ConsoleRequest, rt::ConsoleReply>::Fn old_;
};

// Prompts answered in order while they match; any other is cancelled (a
// command that a failing disk ends early leaves answers unasked).
class Answers {
  public:
    Answers() {
        old_ = rt::promptSeam().set([this](const rt::PromptRequest& r) {
            if (!left_.empty() && r.describe().contains(left_.front().first)) {
                const QString a = left_.front().second;
                left_.pop_front();
                return rt::PromptReply::answer(a);
            }
            return rt::PromptReply::cancel();
        });
    }
    ~Answers() { rt::promptSeam().set(std::move(old_)); }
    Answers& expect(const QString& match, const char* answer) {
        left_.emplace_back(match, QString::fromUtf8(answer));
        return *this;
    }

  private:
    std::deque<std::pair<QString, QString>> left_;
    rt::Seam<rt::PromptRequest, rt::PromptReply>::Fn old_;
};

// The instants a run goes through: each write of the run time's files, of
// the working copy and of a set, each phase of a set's writing and each
// sync, close and rename of a file put in place. At the chosen one the
// process is killed.
struct Instants {
    int64_t count = 0, killat = 0;
    // From instant failat on, the disk fails to the end of the session: a
    // full disk (every write), or every sync, rename or close.
    int64_t failat = 0;
    enum Fault { None, Full, Sync, Rename, Close } fault = None;
    std::function<void()> seen; // at each instant of the run not killed
    bool failing() const { return failat > 0 && count >= failat; }
    int writefails() const { return failing() && fault == Full ? ENOSPC : 0; }
    int stepfails(const char* step) const {
        const auto is = [step](const char* s) { return std::strcmp(step, s) == 0; };
        if (!failing()) return 0;
        if ((fault == Sync && is("sync")) || (fault == Rename && (is("rename") || is("move"))) ||
            (fault == Close && is("close")))
            return EIO;
        return 0;
    }
    void tick(const char* what) {
        ++count;
        if (qEnvironmentVariableIsSet("ZELM_KILL_DEBUG"))
            std::fprintf(stderr, "instant %lld: %s\n", static_cast<long long>(count), what);
        if (count == killat) ::raise(SIGKILL);
        if (seen) seen();
    }
    void install() {
        rt::writeFaultHook() = [this](qsizetype) {
            tick("write");
            return writefails();
        };
        core::pointwritefaulthook() = [this](qsizetype) {
            tick("points");
            return writefails();
        };
        rt::putFaultHook() = [this](const char* step) {
            tick(step);
            return stepfails(step);
        };
        core::writefaulthook() = [this](const char* phase) { tick(phase); };
    }
    static void uninstall() {
        rt::writeFaultHook() = nullptr;
        core::pointwritefaulthook() = nullptr;
        rt::putFaultHook() = nullptr;
        core::writefaulthook() = nullptr;
    }
};

// Byte offset of point record k (1-based) of a set of n curves.
qsizetype at(int n, int k) {
    return 62 * n + 105 + 30 * (k - 1);
}

class Killed : public MaintTest {
  protected:
    QTimer closer;
    QTemporaryDir side; // what the runs not killed tell of the states they saved
    std::vector<mainwin::CommandRow> table = mainwin::commandrows();
    Killed() {
        ensurecomponent();
        zelm::installcommands(); // the words as the command loop runs them
        replies.push_back({msg(755).left(20), rt::btnYes});
        replies.push_back({msg(23).left(20), rt::btnNo});
        // The user presses ok on every page as soon as it is shown.
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (graphform->isVisible()) graphform->hideForm();
        });
        closer.start();
        core::state().fontname = QStringLiteral("Courier");
        core::state().fontsize = 10;
    }
    ~Killed() override { mainwin::setcommands(table); }
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // Opens the set as the data-file chooser would; the chooser then offers
    // to keep it (message 755, Yes) and the safety copy is declined (23, No).
    static void open(const QString& p) {
        chooseset(p);
        core::openregroup();
    }
    // A new session: nothing of the last one's state.
    void restart() {
        rt::fileCloseAll();
        freshstate();
        core::setsectionmarks();
        core::state().lang = QStringLiteral("F");
        core::state().fontname = QStringLiteral("Courier");
        core::state().fontsize = 10;
    }

    // Two unsaved edits before the command, failing disks after an instant.
    struct Session {
        bool earlier = false;
        bool command = true;
        int64_t failat = 0;
        Instants::Fault fault = Instants::None;
    };
    // "× 3" on the ordinates of the first curve, the same on the second.
    static void formula(Killed& t) {
        t.replies.insert(t.replies.begin(), {{msg(764).left(30), rt::btnNo},
                                             {msg(989), rt::btnYes},
                                             {msg(477), rt::btnYes},
                                             {msg(482), rt::btnNo},
                                             {msg(483), rt::btnYes}});
        Answers prompts;
        for (int i = 0; i < 2; ++i)
            prompts.expect(msg(474), "1").expect(msg(476), "3").expect(msg(478), "3").expect(msg(766), "y");
        mainwin::runcommand(QStringLiteral("traitement-mono"));
    }

    struct Command {
        const char* name;
        QByteArray set;
        std::function<void(Killed&)> run; // the answers and the command, through the command loop's road
        const char* made = nullptr;       // a set the command writes besides (the merge's)
    };
    static std::vector<Command> commands();

    // Curves sharing their abscissae, for the multi-curve arithmetic.
    static QByteArray shared() {
        XyLayout l = makelayout(2, 0);
        for (int k = 1; k <= 12; ++k)
            for (int c = 0; c < 2; ++c) {
                l.curves[size_t(c)].x.push_back(k + 0.1);
                l.curves[size_t(c)].y.push_back(k * (c + 1.5));
            }
        return buildxy(l);
    }

    // Two curves of three points; record 5, in curve 2's range, carries curve 1
    // point 2: the checker's repair eliminates it and rebuilds the set.
    static QByteArray stray() {
        QByteArray b = buildxy(sized({3, 3}, true));
        QByteArray r = b.mid(at(2, 5), 30);
        const int16_t curve = 1;
        const int32_t point = 2;
        std::memcpy(r.data() + 16, &curve, 2);
        std::memcpy(r.data() + 18, &point, 4);
        b.replace(at(2, 5), 30, r);
        return b;
    }

    // What the files hold: the set's bytes, and those of the set the
    // command makes besides (empty while there is none).
    struct Sets {
        QByteArray set, made;
    };
    Sets files(const Command& c) const {
        return {readbytes(file("mesures.xy")), c.made ? readbytes(file(c.made)) : QByteArray()};
    }
    void reset(const Command& c) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writefile(dir.path(), QStringLiteral("mesures.xy"), c.set);
        writefile(dir.path(), QStringLiteral("autre.xy"), buildxy(sized({4}, true)));
    }

    // One run of the command in a child: killed at instant killat (0: not
    // killed: the run goes on to Quit). The instants it went through, read
    // from the child, and whether it was killed.
    std::pair<int64_t, bool> child(const Command& c, int64_t killat) { return child(c, killat, Session{}); }
    std::pair<int64_t, bool> child(const Command& c, int64_t killat, const Session& how) {
        int fd[2];
        EXPECT_EQ(::pipe(fd), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fd[0]);
            ::alarm(60); // a run that hangs ends too
            int code = 0;
            try {
                restart();
                rt::messageSeam().set([this](const rt::MessageRequest& r) -> int16_t {
                    if (qEnvironmentVariableIsSet("ZELM_KILL_DEBUG"))
                        std::fprintf(stderr, "box: %s\n", qPrintable(r.text.left(200)));
                    for (const auto& [key, reply] : replies)
                        if (r.text.contains(key)) return reply;
                    return rt::btnOK;
                });
                open(file("mesures.xy"));
                if (core::state().openresult != QStringLiteral("o")) ::_exit(2);
                if (how.earlier)
                    for (int i = 0; i < 2; ++i) formula(*this);
                Instants in;
                in.killat = killat;
                in.failat = how.failat;
                in.fault = how.fault;
                // The run not killed keeps every state its set goes through:
                // the command's own saves on its way are whole states too.
                QByteArray last = readbytes(file("mesures.xy"));
                int kept = 0;
                if (killat == 0 && how.failat == 0)
                    in.seen = [&] {
                        const QByteArray now = readbytes(file("mesures.xy"));
                        if (now == last) return;
                        last = now;
                        writefile(side.path(), QStringLiteral("state%1").arg(kept++), now);
                    };
                in.install();
                if (how.command) c.run(*this);
                if (killat > 0) ::raise(SIGKILL); // at rest, the command over
                // A failing disk stays failing through the save at the end.
                if (how.failat == 0) Instants::uninstall();
                core::state().abortflag = QStringLiteral("N");
                core::regroupement();
                core::letgoofset();
                Instants::uninstall();
                rt::fileCloseAll();
                code = ::write(fd[1], &in.count, sizeof in.count) == sizeof in.count ? 0 : 3;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "the child failed: %s\n", e.what());
                code = 4;
            }
            // Nothing of the test goes on in the child, its folder above all.
            ::_exit(code);
        }
        ::close(fd[1]);
        int64_t count = 0;
        const bool got = ::read(fd[0], &count, sizeof count) == sizeof count;
        ::close(fd[0]);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) { EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && got) << status; }
        return {count, killed};
    }

    // A new session on the set that offers the interrupted work (answered
    // yes or no), then quits. The texts of its boxes.
    QStringList recover(const QString& p, bool yes) {
        restart();
        QStringList asked;
        rt::messageSeam().set([&](const rt::MessageRequest& r) -> int16_t {
            asked << r.text;
            if (r.text == core::leftovermsg(p)) return yes ? rt::btnYes : rt::btnNo;
            return rt::btnYes;
        });
        open(p);
        EXPECT_EQ(core::state().openresult, QStringLiteral("o")) << asked.join('\n').toStdString();
        core::regroupement();
        rt::fileCloseAll();
        rt::messageSeam().set(nullptr);
        return asked;
    }
};

std::vector<Killed::Command> Killed::commands() {
    return {
        {"swap", buildxy(sized({30, 20}, true)),
         [](Killed&) { mainwin::runcommand(QStringLiteral("symxy")); }},
        {"formula", buildxy(sized({25, 15}, true)), &Killed::formula},
        {"multi-curve arithmetic", shared(),
         [](Killed& t) {
             t.replies.insert(t.replies.begin(), {{msg(764).left(30), rt::btnNo}, {msg(989), rt::btnYes}});
             Turns turns{{QString(), say("1")}, {QString(), say("c1-c2")}, {QString(), say("0")}};
             Prompt prompts(rt::promptSeam());
             prompts.expect(msg(1331), rt::PromptReply::answer(QStringLiteral("1")));
             mainwin::runcommand(QStringLiteral("traitement-multi"));
         }},
        {"deletion", buildxy(sized({10, 5, 15}, true)),
         [](Killed&) {
             Turns turns{{QStringLiteral("supprimer une courbe"), say("1")},
                         {QStringLiteral("combien de fiches"), say("12")},
                         {QStringLiteral("partir de quelle fiche"), say("8")},
                         {QStringLiteral("confirmez-vous"), say("o")}};
             mainwin::runcommand(QStringLiteral("suppression"));
         }},
        {"checker repair", stray(),
         [](Killed&) {
             Turns turns{{QStringLiteral("voulez-vous éliminer"), say("1")},
                         {QStringLiteral("voulez-vous visualiser"), say("n")}};
             mainwin::runcommand(QStringLiteral("détection"));
         }},
        {"addition", buildxy(sized({3, 2}, true)),
         [](Killed&) {
             Turns turns{{QString(), say("")},          {msg(696).left(25), say("1")},
                         {msg(40).left(25), say("1")},  {msg(34).left(25), say("7.5")},
                         {msg(35).left(25), say("-2")}, {msg(680).left(25), say("n")},
                         {msg(681).left(25), say("n")}};
             mainwin::runcommand(QStringLiteral("progajout"));
         }},
        {"merge", buildxy(sized({6, 4}, true)),
         [](Killed& t) {
             Turns turns{{msg(345).left(20), say("")}};
             Prompt prompts(rt::promptSeam());
             prompts.expect(QStringLiteral("No other file"), rt::PromptReply::answer("oui"));
             for (const char* a : {"5", "5", "80", "25", "Fusion"})
                 prompts.expect(QString(), rt::PromptReply::answer(a));
             Chooser files(rt::fileSeam());
             files.expect(QStringLiteral("open"), rt::FileReply::choose(t.file("autre.xy")));
             files.expect(QStringLiteral("save"), rt::FileReply::choose(t.file("fusionne.xy")));
             mainwin::runcommand(QStringLiteral("fusion"));
         },
         "fusionne.xy"},
    };
}

} // namespace

TEST_F(Killed, EveryKillLeavesTheStateBeforeOrAfterTheCommand) {
    const uint64_t seed = qEnvironmentVariableIsSet("ZELM_KILL_SEED")
                              ? qEnvironmentVariable("ZELM_KILL_SEED").toULongLong()
                              : 98;
    const int perCommand =
        qEnvironmentVariableIsSet("ZELM_KILL_ROUNDS") ? qEnvironmentVariableIntValue("ZELM_KILL_ROUNDS") : 8;
    // Rounds that once failed, by command and instant (as counted then).
    const std::vector<std::pair<std::string, int64_t>> kept = {{"checker repair", 7}, {"deletion", 20}};
    std::printf("kill rounds: seed %llu, %d a command\n", static_cast<unsigned long long>(seed), perCommand);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0, offered = 0, damaged = 0, after = 0;
    for (const Command& c : commands()) {
        if (qEnvironmentVariableIsSet("ZELM_KILL_ONLY") && qEnvironmentVariable("ZELM_KILL_ONLY") != c.name)
            continue;
        SCOPED_TRACE(c.name);
        // The run not killed: the instants it goes through, and the files after it.
        reset(c);
        const Sets before = files(c);
        const auto [instants, killed] = child(c, 0);
        ASSERT_FALSE(killed);
        const Sets done = files(c);
        ASSERT_NE(done.set.mid(5) + done.made, before.set.mid(5) + before.made)
            << "the command changed nothing";
        QList<QByteArray> whole{before.set, done.set};
        for (const QString& f : QDir(side.path()).entryList(QDir::Files)) {
            whole << readbytes(side.path() + QLatin1Char('/') + f);
            QFile::remove(side.path() + QLatin1Char('/') + f);
        }
        const auto iswhole = [&](const QByteArray& b) {
            return std::any_of(whole.begin(), whole.end(),
                               [&](const QByteArray& w) { return w.mid(5) == b.mid(5); });
        };
        std::mt19937_64 pick(seed ^ std::hash<std::string>{}(c.name));
        std::vector<int64_t> at;
        for (int i = 0; i < perCommand; ++i)
            at.push_back(int64_t(pick() % uint64_t(instants + 1)) + 1); // instants + 1: at rest
        for (const auto& [name, instant] : kept)
            if (name == c.name) at.push_back(instant);
        if (qEnvironmentVariableIsSet("ZELM_KILL_ALL")) {
            at.clear();
            for (int64_t i = 1; i <= instants + 1; ++i) at.push_back(i);
        }
        for (size_t r = 0; r < at.size(); ++r) {
            const bool yes = r % 2 == 0;
            SCOPED_TRACE(testing::Message() << "killed at instant " << at[r] << " of " << instants << ", "
                                            << (yes ? "yes" : "no"));
            reset(c);
            const auto [count, wasKilled] = child(c, at[r]);
            EXPECT_TRUE(wasKilled);
            if (qEnvironmentVariableIsSet("ZELM_KILL_DEBUG"))
                std::fprintf(stderr, "left: %s\n",
                             qPrintable(QDir(dir.path())
                                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                            .join(' ')));
            // At the kill, each file is whole as before or as after.
            const Sets left = files(c);
            const auto same = [](const QByteArray& a, const QByteArray& b) { return a.mid(5) == b.mid(5); };
            EXPECT_TRUE(iswhole(left.set));
            EXPECT_TRUE(left.made == before.made || same(left.made, done.made));
            const QStringList asked = recover(file("mesures.xy"), yes);
            const bool wasoffered = asked.contains(core::leftovermsg(file("mesures.xy")));
            const bool wasdamaged = std::any_of(asked.begin(), asked.end(), [&](const QString& t) {
                return t.contains(core::damagedleftovermsg(file("mesures.xy"), QString()));
            });
            offered += wasoffered;
            damaged += wasdamaged;
            // The first command of a session, killed before or after its
            // seal: no edit was lost beyond its own, so nothing is damaged,
            // and nothing is left aside beside the set.
            EXPECT_FALSE(wasdamaged) << asked.join('\n').toStdString();
            EXPECT_TRUE(QDir(dir.path())
                            .entryList({QStringLiteral("*.damaged*")},
                                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                            .isEmpty());
            const QByteArray got = readbytes(file("mesures.xy"));
            const auto diff = [](const QByteArray& a, const QByteArray& b) {
                qsizetype i = 5;
                while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
                return QString::asprintf("sizes %lld/%lld, first difference at %lld", (long long)a.size(),
                                         (long long)b.size(), (long long)i);
            };
            if (yes) {
                EXPECT_TRUE(iswhole(got))
                    << asked.join('\n').toStdString()
                    << "\nagainst before: " << diff(got, before.set).toStdString()
                    << "\nagainst after: " << diff(got, done.set).toStdString()
                    << "\nat the kill against before: " << diff(left.set, before.set).toStdString();
                after += same(got, done.set);
            } else {
                EXPECT_TRUE(same(got, left.set)) << asked.join('\n').toStdString();
            }
            // Opened again, the set is whole and nothing is asked of the killed session.
            restart();
            QStringList again;
            rt::messageSeam().set([&](const rt::MessageRequest& m) {
                again << m.text;
                return int16_t(rt::btnYes);
            });
            open(file("mesures.xy"));
            EXPECT_EQ(core::state().openresult, QStringLiteral("o"));
            EXPECT_TRUE(again.isEmpty()) << again.join('\n').toStdString();
            core::regroupement();
            rt::messageSeam().set(nullptr);
            EXPECT_EQ(readbytes(file("mesures.xy")), got);
            if (c.made && QFileInfo::exists(file(c.made))) {
                const QStringList madeasked = recover(file(c.made), yes);
                const QByteArray m = readbytes(file(c.made));
                EXPECT_TRUE(same(m, done.made)) << madeasked.join('\n').toStdString();
            }
            ++rounds;
            if (::testing::Test::HasFailure()) {
                std::printf("round failed: %s at instant %lld (seed %llu)\n", c.name,
                            static_cast<long long>(at[r]), static_cast<unsigned long long>(seed));
                return;
            }
        }
    }
    std::printf("%d rounds in %.1f s: the offer asked %d times, damaged work kept aside %d times, "
                "the state after the command %d times after yes\n",
                rounds, clock.elapsed() / 1000.0, offered, damaged, after);
    EXPECT_GE(rounds, 30);
}

// After two unsaved edits, a command killed at a seeded instant, or run on a
// disk that fails from a seeded instant to the end of the session (full, or
// failing its syncs, renames or closes): the next session, answered Yes,
// gives back the set with both edits, with or without the command, never
// without them. ZELM_KILL_SEED and ZELM_KILL_ROUNDS as above.
TEST_F(Killed, EarlierEditsSurviveAKillOrAFailingDisk) {
    const uint64_t seed = qEnvironmentVariableIsSet("ZELM_KILL_SEED")
                              ? qEnvironmentVariable("ZELM_KILL_SEED").toULongLong()
                              : 111;
    const int perCommand =
        qEnvironmentVariableIsSet("ZELM_KILL_ROUNDS") ? qEnvironmentVariableIntValue("ZELM_KILL_ROUNDS") : 4;
    std::printf("rounds after earlier edits: seed %llu, %d kills and %d faults a command\n",
                static_cast<unsigned long long>(seed), perCommand, 2 * perCommand);
    int kills = 0, faults = 0, withcommand = 0;
    for (const Command& c : commands()) {
        if (qEnvironmentVariableIsSet("ZELM_KILL_ONLY") && qEnvironmentVariable("ZELM_KILL_ONLY") != c.name)
            continue;
        SCOPED_TRACE(c.name);
        reset(c);
        const QByteArray base = files(c).set;
        ASSERT_FALSE(child(c, 0, Session{true, false}).second);
        const QByteArray edited = files(c).set;
        ASSERT_NE(edited.mid(5), base.mid(5)) << "the edits changed nothing";
        reset(c);
        const auto [instants, killed] = child(c, 0, Session{true, true});
        ASSERT_FALSE(killed);
        const QByteArray done = files(c).set;
        QList<QByteArray> whole{edited, done};
        for (const QString& f : QDir(side.path()).entryList(QDir::Files)) {
            whole << readbytes(side.path() + QLatin1Char('/') + f);
            QFile::remove(side.path() + QLatin1Char('/') + f);
        }
        const auto iswhole = [&](const QByteArray& b) {
            return std::any_of(whole.begin(), whole.end(),
                               [&](const QByteArray& w) { return w.mid(5) == b.mid(5); });
        };
        std::mt19937_64 pick(seed ^ std::hash<std::string>{}(c.name));
        for (int r = 0; r < 3 * perCommand; ++r) {
            const int64_t instant = int64_t(pick() % uint64_t(instants)) + 1;
            Session how{true, true};
            if (r >= perCommand) {
                how.failat = instant;
                how.fault = Instants::Fault(1 + r % 4);
            }
            static const char* const kinds[] = {"a kill", "a full disk", "failing syncs", "failing renames",
                                                "failing closes"};
            SCOPED_TRACE(testing::Message()
                         << kinds[how.fault] << " at instant " << instant << " of " << instants);
            reset(c);
            const auto [count, wasKilled] = child(c, how.failat ? 0 : instant, how);
            EXPECT_EQ(wasKilled, how.failat == 0);
            const QStringList asked = recover(file("mesures.xy"), true);
            const QByteArray got = readbytes(file("mesures.xy"));
            EXPECT_TRUE(iswhole(got)) << asked.join('\n').toStdString();
            EXPECT_NE(got.mid(5), base.mid(5)) << "the earlier edits are lost\n"
                                               << asked.join('\n').toStdString();
            withcommand += got.mid(5) == done.mid(5);
            (how.failat ? faults : kills) += 1;
            if (::testing::Test::HasFailure()) {
                std::printf("round failed: %s, %s at instant %lld (seed %llu)\n", c.name, kinds[how.fault],
                            static_cast<long long>(instant), static_cast<unsigned long long>(seed));
                return;
            }
        }
    }
    std::printf("%d kill rounds and %d failing-disk rounds after two edits: every edit kept, the command's "
                "result as well %d times\n",
                kills, faults, withcommand);
    EXPECT_GE(kills + faults, 30);
}
