/*
 * Registers the program as the opener of .xy files by writing three per-user files: a MIME
 * package, a desktop entry and the default in mimeapps.list. The exported function at the end runs
 * eight steps in order and stops at the first that fails, leaving what was already written in
 * place. The text builders above it do no writing, and writeWhole() turns a failed write into
 * false, which is what stops the sequence. A caller can follow the progress through a bit mask.
 */
#include "dorvik6/association.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

namespace dorvik {

namespace {

const QString kDescription = QStringLiteral("Paramêtres et coordonnées pour graphiques Zelm-Curvano");

QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool writeWhole(const QString& path, const QString& content) {
    try {
        rt::replaceFile(path, content.toUtf8());
        return true;
    } catch (const rt::Error&) { return false; }
}

QString xmlEscape(QString s) {
    // The ampersand goes first: done later, it would turn the &lt; made from < into &amp;lt;.
    return s.replace('&', QLatin1String("&amp;"))
        .replace('<', QLatin1String("&lt;"))
        .replace('>', QLatin1String("&gt;"))
        .replace('"', QLatin1String("&quot;"));
}

QString mimePackage(bool withDescription) {
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                               "  <mime-type type=\"") +
                xyMimeType + QStringLiteral("\">\n");
    if (withDescription)
        s += QStringLiteral("    <comment>") + xmlEscape(kDescription) + QStringLiteral("</comment>\n");
    s += QStringLiteral("    <glob pattern=\"*.xy\"/>\n  </mime-type>\n</mime-info>\n");
    return s;
}

// The same keys as the installed entry of that name, which this one hides,
// so that the program keeps its place in the desktop's menu.
QString desktopEntry(const QString& program, bool withIcon) {
    QString s = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zelm-Curvano\nComment=") +
                kDescription + QStringLiteral("\nMimeType=") + xyMimeType + QStringLiteral(";\nExec=") +
                desktopExecArg(program) + QStringLiteral(" %f\nCategories=Science;Math;\n");
    // The icon is given by name, not by path, for the desktop to find in its theme: a program file
    // named zelm-curvano gives zelm-curvano.
    if (withIcon) s += QStringLiteral("Icon=") + QFileInfo(program).completeBaseName() + QLatin1Char('\n');
    return s;
}

// A file that is not there reads as empty text, from which withDefaultApplication() builds a new
// list.
QString readWhole(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The desktop reads the type from its compiled database: brought up to date
// when the tool is there. Without it the package stays in place for the
// desktop's own tools.
void refreshMimeDatabase(const QString& mimeDir) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty()) return;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(tool, {mimeDir});
    // Waits up to 30 seconds. The outcome is not looked at, so a failed refresh does not fail the
    // registration step.
    p.waitForFinished(30000);
}

} // namespace

QString mimePackageFile() {
    return dataHome() + QStringLiteral("/mime/packages/zelm-curvano-graphic.xml");
}

QString desktopEntryFile() {
    return dataHome() + QStringLiteral("/applications/zelm-curvano.desktop");
}

QString mimeAppsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mimeapps.list");
}

// Looks for the type's line inside the section and, failing that, remembers where the section
// ends. The result always ends in a single added newline, and a line that is replaced keeps its
// position.
QString withDefaultApplication(const QString& mimeapps, const QString& type, const QString& desktopId) {
    const QString section = QStringLiteral("[Default Applications]");
    const QString entry = type + QLatin1Char('=') + desktopId;
    QStringList lines = mimeapps.split(QLatin1Char('\n'));
    // The newline at the end of the text leaves an empty last element, which would come back as an
    // extra blank line in the join. Empty input also splits into one element, so last() is valid.
    if (lines.last().isEmpty()) lines.removeLast();
    int at = -1;  // where the entry goes
    int end = -1; // past the last line of the section
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The next header ends the search, so the same type listed under another section is
            // left alone.
            if (inside) break;
            inside = line == section;
            if (inside) end = i + 1;
            continue;
        }
        if (!inside) continue;
        // Blank lines do not move the end, so with a header, one entry, a blank line and another
        // header, end is 2 and the new entry lands above the blank line.
        if (!line.isEmpty()) end = i + 1;
        // The equals sign belongs to the match, so a longer type that begins with this one is not
        // taken for it.
        if (line.startsWith(type + QLatin1Char('=')) || line.startsWith(type + QStringLiteral(" ="))) {
            at = i;
            break;
        }
    }
    if (at >= 0)
        lines[at] = entry;
    else if (end >= 0)
        lines.insert(end, entry);
    else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << section << entry;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Works in two passes, and the order counts: the second also doubles the backslashes the first put
// in. A dollar sign ends up behind two backslashes, a backslash becomes four, and a percent sign
// is doubled so that it is not read as a field code.
QString desktopExecArg(const QString& program) {
    QString quoted;
    for (QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    QString out;
    for (QChar c : quoted) {
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '%')
            out += QLatin1String("%%");
        else
            out += c;
    }
    return out;
}

} // namespace dorvik

// Returns 1 when all eight steps succeed and 0 when one fails. A non-null stage holding a non-zero
// value asks for reporting; on return it holds the bits of the steps done. With a null or zero
// stage a failed step shows no message.
DORVIK_API int16_t associationdesfichiers1(int16_t* stage) {
    using namespace dorvik;
    return guarded<int16_t>(0, [&]() -> int16_t {
        const QString program = QCoreApplication::applicationFilePath();
        const QString mimeDir = QFileInfo(mimePackageFile()).absolutePath();
        const QString appDir = QFileInfo(desktopEntryFile()).absolutePath();
        const QString configDir = QFileInfo(mimeAppsFile()).absolutePath();
        // The four entries: extension to type, the type's description, the
        // open command (the desktop entry, made the type's default
        // application), the icon. Each is opened (its folder made) and then
        // written; the file of an entry is rewritten whole with what it holds
        // so far.
        struct Step {
            const char* name;
            std::function<bool()> run;
        };
        // The lambdas capture the local paths by reference, which holds because they run within
        // this same call.
        const Step steps[8] = {
            {"openkey 1", [&] { return QDir().mkpath(mimeDir); }},
            {"write 1", [&] { return writeWhole(mimePackageFile(), mimePackage(false)); }},
            {"openkey 2", [&] { return QFileInfo(mimeDir).isWritable(); }},
            {"write 2",
             [&] {
                 if (!writeWhole(mimePackageFile(), mimePackage(true))) return false;
                 // mimeDir is the packages folder; absolutePath() of it gives its parent, the mime
                 // folder that the database tool takes as its argument.
                 refreshMimeDatabase(QFileInfo(mimeDir).absolutePath());
                 return true;
             }},
            {"openkey 3", [&] { return QDir().mkpath(appDir) && QDir().mkpath(configDir); }},
            {"writte 3",
             [&] {
                 const QString id = QFileInfo(desktopEntryFile()).fileName();
                 // The desktop entry is written first, so the default list does not name an entry
                 // that failed to be written.
                 return writeWhole(desktopEntryFile(), desktopEntry(program, false)) &&
                        writeWhole(mimeAppsFile(),
                                   withDefaultApplication(readWhole(mimeAppsFile()), xyMimeType, id));
             }},
            {"openkey 4", [&] { return QFileInfo(appDir).isWritable(); }},
            {"write 4", [&] { return writeWhole(desktopEntryFile(), desktopEntry(program, true)); }},
        };
        // Read before the reset below, since stage serves both as the request and as the result.
        const bool reporting = stage && *stage != 0;
        if (reporting) *stage = 0;
        QString lastDone;
        for (int i = 0; i < 8; ++i) {
            if (!steps[i].run()) {
                if (reporting) {
                    rt::MessageRequest r;
                    r.lang = lastLang();
                    // Names the last step that succeeded, not the one that failed: if the fifth
                    // step fails, the text ends in write 2 and stage holds 15. When the first step
                    // fails the name is empty.
                    r.text = QStringLiteral("error at stage : ") + lastDone;
                    r.caption = QStringLiteral("Zelm-Curvano");
                    r.style = {'a', 'a', 'a', 'a'};
                    rt::messageSeam().ask(r);
                }
                return 0;
            }
            lastDone = QString::fromLatin1(steps[i].name);
            // Step i adds bit i: 7 after three steps, 255 after all eight.
            if (reporting) *stage = static_cast<int16_t>(*stage + (1 << i));
        }
        return 1;
    });
}
