/*
 * Keeps the user's folders and numbers as settings read and written through dorvik(), and works
 * out the folder a file chooser starts in. Texts travel in 256-entry buffers held in the shared
 * state, rdbuf for reading and wrbuf for writing, so each call overwrites what the previous one
 * left there. getdir turns a stored folder into a usable one, falling back on a default under the
 * documents folder; savedir and resetdirs write what it reads later.
 */
#include "zelmcurvano/core/settings.h"

#include "runtime/cp1252.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/core/workfiles.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

QString defaultFolderName(int16_t key) {
    switch (key) {
    case keyDataDir: return QStringLiteral("xy_files");
    case keyImageDir: return QStringLiteral("img_files");
    case keyDrawingDir: return QStringLiteral("drawing_app");
    default: return QString();
    }
}

QString docsfolder() {
    const QString& d = state().docsdir;
    return d.isEmpty() ? specialfolder(5) : d;
}

// The drive number of a stored drive path (A = 0), or -1 for a path of this
// system, which is always local.
int drivenumber(const QString& folder) {
    // "c:\data" gives 67 - 65 = 2, and "/home/data" gives -1, which getdir compares with the last
    // local drive.
    if (folder.size() >= 2 && folder[1] == ':' && folder[0].isLetter())
        return folder[0].toUpper().unicode() - 65;
    return -1;
}

// Overwrites wrbuf, so a text waiting there to be written must be stored before this call.
bool writable(const QString& folder) {
    strtobuf(folder);
    return dorvik().isdirectorywriteable(state().wrbuf.data()) == 1;
}

// A bare drive root ("c:\") is the setting's first value, never a folder
// the user chose: it stands for no choice yet.
bool unchosen(const QString& stored) {
    // "c:\" has three characters and counts as no choice; "c:\xy" has five and is a real one. "/"
    // has no drive letter, so it counts as chosen.
    return stored.isEmpty() || (drivenumber(stored) >= 0 && stored.size() <= 3);
}

// Where the data-file choosers start before the user has chosen a folder:
// the folder of the set last used, else the demonstration sets.
QString firstdatafolder() {
    const QString last = state().lastsetpath;
    if (!last.isEmpty()) {
        // A set that has since been deleted still leads to its folder, as long as the folder
        // itself exists.
        const QFileInfo fi(rt::fromStoredPath(last));
        const QString folder = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    const QString demo = userfolders().docsdemo;
    return QFileInfo(demo).isDir() ? demo : QString();
}

} // namespace

// Entry 0 holds the length and the characters follow from entry 1. Text beyond 255 characters is
// cut, since the buffer has 256 entries; the rest stays zero.
void strtobuf(const QString& text) {
    auto& b = state().wrbuf;
    b.fill(0);
    const int len = static_cast<int>(std::min<qsizetype>(text.size(), 255));
    b[0] = static_cast<int16_t>(len);
    for (int i = 0; i < len; ++i) b[i + 1] = static_cast<int16_t>(rt::ascval(text[i]));
}

// Ignores the length in entry 0 and joins the non-zero entries, unlike readtextkey, which trusts
// that length.
QString buftostr(const std::array<int16_t, 256>& buf) {
    QString s;
    for (int i = 1; i < 256; ++i)
        if (buf[i] != 0) s += rt::chrval(buf[i] & 0xFF);
    return s;
}

QString readtextkey(int16_t key) {
    auto& b = state().rdbuf;
    b.fill(0);
    int16_t number = 0;
    dorvik().readkey(0, key, &number, b.data());
    int len = b[0] & 0xFF;
    QString s;
    for (int i = 1; i <= len; ++i) s += rt::chrval(b[i] & 0xFF);
    return s;
}

int16_t readnumkey(int16_t key) {
    auto& b = state().rdbuf;
    b.fill(0);
    // The number starts at 1, where the text readers start at 0, so it stays 1 if readkey does not
    // set it.
    int16_t number = 1;
    dorvik().readkey(0, key, &number, b.data());
    return number;
}

void writetextkey(int16_t key, const QString& text) {
    strtobuf(text);
    dorvik().writekey(0, key, 0, state().wrbuf.data());
}

void writenumkey(int16_t key, int16_t number) {
    // Empties wrbuf first, otherwise the text of an earlier write would go out with the number.
    strtobuf(QString());
    dorvik().writekey(0, key, number, state().wrbuf.data());
}

QString defdatadir(const QString& name) {
    const QString docs = docsfolder();
    const QString folder = docs + '/' + name;
    if (!QFileInfo(folder).isDir()) {
        // A new account may have no documents folder yet.
        if (!QFileInfo(docs).isDir()) rt::makePrivateDir(docs);
        mkdirsafe(folder);
    }
    return folder;
}

// The order of the cases matters: a data folder not yet chosen takes the last set's folder or the
// demonstration sets, then a local folder is used if writable, and only a drive above the last
// local one leads to the question. If the last local drive is 3, "c:\data" (2) passes silently and
// "f:\data" (5) asks.
QString getdir(int16_t key) {
    State& s = state();
    const QString defname = defaultFolderName(key);
    s.rdbuf.fill(0);
    int16_t number = 0;
    dorvik().readkey(0, key, &number, s.rdbuf.data());
    // The folder keeps its letter case: names differ by case here.
    QString stored = buftostr(s.rdbuf);
    while (stored.endsWith(' ')) stored.chop(1);
    const QString folder = rt::mapFixedPath(stored);
    const bool canwrite = !folder.isEmpty() && writable(folder);

    QString result;
    const QString first = key == keyDataDir && unchosen(stored) ? firstdatafolder() : QString();
    if (!first.isEmpty()) {
        result = first;
    } else if (drivenumber(stored) <= lastlocaldrive()) {
        // A local folder that is empty or cannot be written gives way to the default one, which
        // defdatadir creates when needed.
        result = canwrite ? folder : defdatadir(defname);
    } else if (rt::samePathNoCase(folder, s.netfolder) && s.netanswer != 0) {
        // The answer kept in netanswer holds only for the folder in netfolder; 6 is Yes, and
        // another network folder asks again.
        result = s.netanswer == 6 ? folder : defdatadir(defname);
    } else if (showmsg(1, core::msg(954) + stored, 36, core::msg(955)) == 6) {
        s.netanswer = 6;
        if (canwrite) {
            result = folder;
            s.netfolder = folder;
        } else {
            result = defdatadir(defname);
        }
    } else {
        s.netanswer = 7;
        result = defdatadir(defname);
    }
    s.getdirlast = result;
    s.filedlginitdir = result;
    core::traceprint(14, QStringLiteral("répertoire initial de  recherche : ") + result);
    return result;
}

void savedir(const QString& path, int16_t key) {
    const QString p = rt::fromStoredPath(path);
    // The full path is kept as given, not just its folder, because firstdatafolder converts it and
    // takes the folder itself.
    if (key == keyDataDir) state().lastsetpath = path;
    const QString folder = rt::GetAttr(p) == rt::attrDirectory ? p : parentdir(p);
    writetextkey(key, folder);
}

void resetdirs(const QString& kind) {
    struct Reset {
        const char* kind;
        const char* suffix;
        const char* title;
        const char* folder;
        int16_t key;
    };
    // The folder names repeat those of defaultFolderName and must change with them, or a reset
    // would point elsewhere than getdir's fallback.
    static const Reset resets[] = {
        {"df", " : data files xy", "information", "xy_files", keyDataDir},
        {"im", " : image files", "", "img_files", keyImageDir},
        {"dr", " : drawing files (bellows ...)", "", "drawing_app", keyDrawingDir},
    };
    for (const Reset& r : resets) {
        if (kind != QLatin1String(r.kind)) continue;
        // Answer 2 is Cancel: it leaves before the key is written and before the closing message.
        if (showmsg(1, core::msg(1444) + QString::fromUtf8(r.suffix), 65, QString::fromUtf8(r.title)) == 2)
            return;
        // Only the path is stored. If the folder is missing, getdir finds it not writable and has
        // defdatadir create it.
        writetextkey(r.key, docsfolder() + '/' + QString::fromUtf8(r.folder));
        break;
    }
    showmsg(1, core::msg(1097), 32, QStringLiteral("information"));
}

} // namespace core
