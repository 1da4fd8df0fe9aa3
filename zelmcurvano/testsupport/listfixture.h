#pragma once
// A session whose graph window picture (target 11) records what is drawn,
// for the listing and editor tests.
#define ZELM_DEMO_DIR ""
#include "tests/session.h"

#include "draw/graphics.h"
#include "draw/recording_surface.h"
#include "forms/controls.h"
#include "pivrelaa/registry.h"
#include "pivrelaa/trelvan.h"
#include "runtime/numfile.h"
#include "runtime/paths.h"

#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/listedit/state.h"
#include "zelmcurvano/output/displayz.h"
#include "zelmcurvano/output/imageelem.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/testsupport/screentext.h"
#include "zelmcurvano/testsupport/xybuilder.h"
#include <QSettings>

namespace listedit {

class ListSession : public e2e::Session {
  protected:
    forms::Form form{QStringLiteral("Feuille1")};
    forms::PictureBox* pic = form.add<forms::PictureBox>(QStringLiteral("Image1"), 0, 0, 9600, 7200);
    draw::RecordingSurface screen;
    output::WindowProvider kept;

    ListSession() {
        kept = output::setWindowProvider({
            [this](int16_t w, int16_t i) -> forms::Form* {
                return w == 1 ? &form : kept.form ? kept.form(w, i) : nullptr;
            },
            [this](int16_t w, int16_t k, int16_t i) -> forms::PictureBox* {
                return w == 1 && k == 1 ? pic : kept.picture ? kept.picture(w, k, i) : nullptr;
            },
        });
        output::resetbindings();
        output::graphicsOf(pic)->setSurface(&screen);
        core::state().fontname = QStringLiteral("DejaVu Sans");
        core::state().fontsize = 8;
    }
    ~ListSession() override {
        output::resetbindings();
        output::setWindowProvider(kept);
    }
    // The texts (quoted) and clears drawn since the last call, one a line.
    // The texts drawn, one line each, tab pieces joined back to their row.
    QString drawn() {
        QString out;
        for (const QString& t : testsupport::rowtexts(screen, true))
            out += (t == QStringLiteral("clear") ? t : QLatin1Char('"') + t + QLatin1Char('"')) +
                   QLatin1Char('\n');
        screen.reset();
        return out;
    }
};

using testsupport::buildxy;
using testsupport::makelayout;

// Where two files first differ, for a short failure report.
inline std::string firstdiff(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "same";
    return "differ at byte " + std::to_string(i) + " (sizes " + std::to_string(a.size()) + ", " +
           std::to_string(b.size()) + "): " + a.mid(i, 8).toHex().toStdString() + " vs " +
           b.mid(i, 8).toHex().toStdString();
}

inline QByteArray patched(QByteArray b, int at, const QByteArray& bytes) {
    return b.replace(at, bytes.size(), bytes);
}
inline QByteArray i16(int16_t v) {
    QByteArray b;
    testsupport::putle16(b, v);
    return b;
}
inline QByteArray i32(int32_t v) {
    QByteArray b;
    testsupport::putle32(b, v);
    return b;
}
inline QByteArray f32(float v) {
    QByteArray b;
    testsupport::putlef32(b, v);
    return b;
}
inline QByteArray f64(double v) {
    QByteArray b;
    testsupport::putlef64(b, v);
    return b;
}

// The command "programme" on a set of the user's folder, merged back at the
// end as the program does when it closes.
class EditSession : public ListSession {
  protected:
    QString set;
    QByteArray original;
    EditSession() { core::state().lang = QStringLiteral("F"); }
    void make(const QByteArray& bytes, const QString& name = QStringLiteral("essai.xy")) {
        original = bytes;
        set = testsupport::writefile(data, name, original);
    }
    void make(const testsupport::XyLayout& l) { make(buildxy(l)); }
    // The introduction, the file, then each answer to the next question.
    void edit(const QStringList& answers) {
        say(QString(), QString());
        files.push_back(set);
        for (const QString& a : answers) say(QString(), a);
        core::state().abortflag = QStringLiteral("N");
        mainwin::dispatch(QStringLiteral("programme"));
        core::regroupement();
        rt::fileCloseAll();
    }
    QByteArray saved() const { return testsupport::readbytes(set); }
    // The numeric component in this session's registry, for date sets.
    static void registercomponent() {
        QSettings reg(pivrelaa::registryFile(), QSettings::IniFormat);
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/class"), QLatin1String(pivrelaa::classId));
        reg.setValue(pivrelaa::registryGroup() + QStringLiteral("/library"),
                     rt::programDir() + QStringLiteral("/libpivrelaa.so"));
        reg.sync();
    }
    QString conversation() const { return transcript.join('\n'); }
};

} // namespace listedit
