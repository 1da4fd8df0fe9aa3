#include "zelmcurvano/acquisition/probe.h"

#include "runtime/errors.h"
#include "runtime/seams.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/trelvanz.h"

#include <QFileInfo>
#include <QProcess>

namespace acquisition {

namespace {

using core::msg;

const QString crlf = QStringLiteral("\r\n");

QString runprogram(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(30000)) return p.errorString();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return p.errorString();
    }
    if (p.exitStatus() != QProcess::NormalExit) return p.errorString();
    if (p.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return err.isEmpty() ? QStringLiteral("exit code %1").arg(p.exitCode()) : err;
    }
    return QString();
}

QString& folderoverride() {
    static QString f;
    return f;
}

void fail(const QString& text, const QString& title) {
    core::showmsg(1, text, 16, title);
    core::state().abortflag = QStringLiteral("O");
}

} // namespace

RunProgram& runprogramhook() {
    static RunProgram hook = runprogram;
    return hook;
}

void setregisterfolder(const QString& folder) {
    folderoverride() = folder;
}

QString registertool() {
    return core::state().sysdir + QStringLiteral("pivrelaa-register");
}

QStringList registerargs() {
    return {core::state().sysdir + QStringLiteral("libpivrelaa.so")};
}

void trelvanprobe() {
    auto& c = core::state();
    int16_t retries = 0;
    for (;;) {
        try {
            core::trelvanobj().registri();
            return;
        } catch (const rt::Error& e) {
            core::seterrwhere();
            const QString description = e.description();
            c.sysdir = folderoverride().isEmpty() ? core::systemdir() : folderoverride() + QLatin1Char('/');
            const QString tool = registertool();
            if (e.number() != 429) {
                c.abortflag = QStringLiteral("O");
                return;
            }
            if (!QFileInfo(tool).isFile()) {
                // Without the registration program nothing can be mended:
                // say so rather than end silently.
                fail(description + c.errwhere + crlf + msg(1074) + crlf + tool + crlf + msg(1076), msg(98));
                return;
            }
            const QString text = description + crlf + c.errwhere + crlf + msg(1074) + crlf +
                                 core::getmsg(1075, 1) + crlf + msg(698);
            if (core::showmsg(1, text, 20, msg(98)) != rt::btnYes) return;
            ++retries;
            const QString why = runprogramhook()(tool, registerargs());
            if (!why.isEmpty()) {
                fail(msg(1076) + crlf + why, QStringLiteral("information"));
                return;
            }
            if (retries > 1) {
                fail(msg(1324), msg(1325));
                return;
            }
        }
    }
}

} // namespace acquisition
