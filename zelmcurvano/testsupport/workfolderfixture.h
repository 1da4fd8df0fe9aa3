#pragma once
// A fixture for the work a session leaves in its private folder: a set, a
// session on it killed after its first point (sealed or not), and a new
// program that opens the set again with every box answered.
#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/openregroup.h"
#include "zelmcurvano/core/workcopy.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/model/reset.h"
#include "zelmcurvano/testsupport/datasetfixture.h"
#include "zelmcurvano/testsupport/xybuilder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class WorkFolder : public DataSetTest {
  protected:
    void SetUp() override {
        DataSetTest::SetUp();
        p = write(QStringLiteral("mesures.xy"), bytes);
        ASSERT_TRUE(elsewhere.isValid());
        victim = writefile(elsewhere.path(), QStringLiteral("notes.txt"), victimbytes);
    }
    // A session on the set, killed: it writes point 2, runs body, seals its
    // workspace when asked and dies there. Its folder is what a crash leaves.
    // With after, it goes on past the seal (the command a kill interrupts).
    QString killed(bool sealed, const std::function<void()>& body = {},
                   const std::function<void()>& after = {}) {
        const pid_t child = ::fork();
        if (child == 0) {
            rt::messageSeam().set([](const rt::MessageRequest&) { return int16_t(rt::btnYes); });
            choose(p);
            core::openregroup();
            core::putpoints(2, rec);
            if (body) body();
            if (sealed) core::sealworkspace();
            if (after) try {
                    after();
                } catch (const rt::Error&) {}
            ::raise(SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        const QStringList f = workfolders();
        EXPECT_EQ(f.size(), 1) << f.join(' ').toStdString();
        return f.isEmpty() ? QString() : path(f.first());
    }
    QStringList workfolders() const {
        return QDir(dir.path())
            .entryList({QStringLiteral(".mesures.xy.zc-*")},
                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A new program opens the set; every box is answered with answer. The boxes.
    QStringList reopen(int16_t answer) {
        model::reset();
        core::setsectionmarks();
        choose(p);
        QStringList boxes;
        rt::messageSeam().set([&](const rt::MessageRequest& r) {
            boxes << r.text;
            return answer;
        });
        core::openregroup();
        rt::messageSeam().set(nullptr);
        return boxes;
    }
    static bool asked(const QStringList& boxes, const QString& text) {
        for (const QString& b : boxes)
            if (b.contains(text)) return true;
        return false;
    }
    QByteArray withrec() const {
        QByteArray b = bytes;
        b.replace(105 + 124 + 30, 30, rec);
        return b;
    }
    static void putfile(const QString& file, const QByteArray& b) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    static void ownermark(const QString& folder, const QByteArray& mark) { putfile(folder + "/owner", mark); }
    static QByteArray lockrecord(int16_t count) {
        QByteArray b("*****");
        putle16(b, count);
        return b;
    }

    QTemporaryDir elsewhere; // the user's files outside the set's folder
    const QByteArray bytes = buildxy(makelayout(2, 40, true, false, 2));
    const QByteArray rec = pointrecord(9.5, -9.5, 1, 2);
    // Bytes 5 and 6 read as a count of 1.
    const QByteArray victimbytes = QByteArray("notes\x01\x00 du jour\n", 16);
    QString p, victim;
};

} // namespace testsupport
