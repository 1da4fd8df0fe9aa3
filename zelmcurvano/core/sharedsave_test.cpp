// Two instances that opened one set save it at the same moment: one save is
// put in place, the other is told before it would replace it, whatever became
// of the set's lock file meanwhile.
#include "runtime/errors.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/settexts.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"

#include <QFile>

#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class SharedSave : public DataSetTest {};

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void send(char c) const { EXPECT_EQ(::write(fd[1], &c, 1), 1); }
    char receive() const {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1 ? c : '\0';
    }
};

constexpr int toldexit = 10;

// One instance in a child process: opens the set (a warning about the other
// user answered Yes), changes point 1, says it is ready, saves on the word and
// ends: 0 when the save was put in place without a word, toldexit when the
// user was told that the file had been replaced (and saved nothing now).
pid_t instance(const QString& set, const QByteArray& record, const Pipe& ready, const Pipe& go) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    bool told = false;
    rt::messageSeam().set([&](const rt::MessageRequest& r) {
        if (r.text == core::setreplacedmsg(set)) {
            told = true;
            return int16_t(rt::btnCancel);
        }
        return int16_t(rt::btnYes);
    });
    model::reset();
    core::setsectionmarks();
    auto& s = core::state();
    s.curfile = s.curfolder = s.chosenpath = set;
    s.titlefile = QFileInfo(set).fileName();
    s.curfilename = QFileInfo(set).completeBaseName();
    s.abortflag = QStringLiteral("N");
    s.lockdeclined = QStringLiteral("n");
    core::openregroup();
    if (s.openresult != QStringLiteral("o")) ::_exit(2);
    core::putpoints(1, record);
    // A slow disk: the write of the new file takes a while.
    core::writefaulthook() = [](const char* at) {
        if (std::strcmp(at, "rename") == 0) ::usleep(3000);
    };
    ready.send('r');
    if (go.receive() != 'g') ::_exit(3);
    core::savedataset();
    ::_exit(told ? toldexit : 0);
}

} // namespace

// Released together, twenty times: each round the set holds exactly one of
// the two saves, and the instance whose save it does not hold was told. In
// every other round the set's lock file is removed before the saves (as the
// "unlock" command does), which must change nothing.
TEST_F(SharedSave, TwoSavesAtOnceNeverReplaceEachOtherSilently) {
    const QByteArray bytes = buildxy(makelayout(2, 400));
    const QByteArray records[2] = {pointrecord(1.5, 2.5, 1, 1), pointrecord(-4, -4, 1, 1)};
    constexpr qsizetype first = 105 + 124;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const QString folder = path(QStringLiteral("r%1").arg(round));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString set = writefile(folder, QStringLiteral("commun.xy"), bytes);
        Pipe ready[2], go[2];
        pid_t pid[2];
        for (int i = 0; i < 2; ++i) {
            pid[i] = instance(set, records[i], ready[i], go[i]);
            ASSERT_GE(pid[i], 0);
            ASSERT_EQ(ready[i].receive(), 'r');
        }
        if (round % 2 == 1) { ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/commun0"))); }
        go[0].send('g');
        go[1].send('g');
        int code[2];
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid[i], &status, 0), pid[i]);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            code[i] = WEXITSTATUS(status);
        }
        ASSERT_TRUE((code[0] == 0 && code[1] == toldexit) || (code[0] == toldexit && code[1] == 0))
            << code[0] << " " << code[1];
        QByteArray expected = bytes;
        expected.replace(first, 30, records[code[0] == 0 ? 0 : 1]);
        EXPECT_EQ(readbytes(set), expected);
    }
}
