#include "dorvik6/association.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

QString desktopEntry(const QString& program, bool withIcon) {
    QString s = QStringLiteral("[Desktop Entry]\nType=Application\nName=Zelm-Curvano\nComment=") +
                kDescription + QStringLiteral("\nMimeType=") + xyMimeType + QStringLiteral(";\nExec=") +
                desktopExecArg(program) + QStringLiteral(" %f\n");
    if (withIcon) s += QStringLiteral("Icon=") + QFileInfo(program).completeBaseName() + QLatin1Char('\n');
    return s;
}

} // namespace

QString mimePackageFile() {
    return dataHome() + QStringLiteral("/mime/packages/zelm-curvano-graphic.xml");
}

QString desktopEntryFile() {
    return dataHome() + QStringLiteral("/applications/zelm-curvano.desktop");
}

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

DORVIK_API int16_t associationdesfichiers1(int16_t* stage) {
    using namespace dorvik;
    return guarded<int16_t>(0, [&]() -> int16_t {
        const QString program = QCoreApplication::applicationFilePath();
        const QString mimeDir = QFileInfo(mimePackageFile()).absolutePath();
        const QString appDir = QFileInfo(desktopEntryFile()).absolutePath();
        // The four entries: extension to type, the type's description, the
        // open command, the icon. Each is opened (its folder made) and then
        // written; the file of an entry is rewritten whole with what it holds
        // so far.
        struct Step {
            const char* name;
            std::function<bool()> run;
        };
        const Step steps[8] = {
            {"openkey 1", [&] { return QDir().mkpath(mimeDir); }},
            {"write 1", [&] { return writeWhole(mimePackageFile(), mimePackage(false)); }},
            {"openkey 2", [&] { return QFileInfo(mimeDir).isWritable(); }},
            {"write 2", [&] { return writeWhole(mimePackageFile(), mimePackage(true)); }},
            {"openkey 3", [&] { return QDir().mkpath(appDir); }},
            {"writte 3", [&] { return writeWhole(desktopEntryFile(), desktopEntry(program, false)); }},
            {"openkey 4", [&] { return QFileInfo(appDir).isWritable(); }},
            {"write 4", [&] { return writeWhole(desktopEntryFile(), desktopEntry(program, true)); }},
        };
        const bool reporting = stage && *stage != 0;
        if (reporting) *stage = 0;
        QString lastDone;
        for (int i = 0; i < 8; ++i) {
            if (!steps[i].run()) {
                if (reporting) {
                    rt::MessageRequest r;
                    r.lang = lastLang();
                    r.text = QStringLiteral("error at stage : ") + lastDone;
                    r.caption = QStringLiteral("Zelm-Curvano");
                    r.style = {'a', 'a', 'a', 'a'};
                    rt::messageSeam().ask(r);
                }
                return 0;
            }
            lastDone = QString::fromLatin1(steps[i].name);
            if (reporting) *stage = static_cast<int16_t>(*stage + (1 << i));
        }
        return 1;
    });
}
