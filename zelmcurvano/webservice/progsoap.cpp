#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/maintenance/addstate.h"

#include "runtime/cp1252.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/textroutines.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/webservice/market.h"
#include "zelmcurvano/webservice/state.h"

namespace webservice {

namespace {

struct Field {
    int offset, width;
};
const Field fields[16] = {{0, 0},     {0, 9},    {9, 1},     {10, 50},   {60, 20},  {80, 150},
                          {230, 25},  {255, 25}, {280, 25},  {305, 100}, {405, 25}, {430, 20},
                          {450, 255}, {705, 25}, {730, 150}, {880, 250}};

using core::french;
using core::msg;
QString fitted(const QString& v, int width) {
    return v.left(width).leftJustified(width, QLatin1Char(' '));
}

} // namespace

const std::array<int16_t, 16> soarow = {-1, 0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 17, 10, 11};

QByteArray soaencode(const std::array<QString, 16>& f) {
    QString all;
    for (int k = 1; k <= 15; ++k) all += fitted(k == 4 ? QString() : f[size_t(k)], fields[k].width);
    return rt::toCp1252(all);
}

std::array<QString, 16> soadecode(const QByteArray& bytes) {
    const QByteArray b = bytes.leftJustified(soaRecLen, ' ', true);
    std::array<QString, 16> f;
    for (int k = 1; k <= 15; ++k) f[size_t(k)] = rt::fromCp1252(b.mid(fields[k].offset, fields[k].width));
    return f;
}

void soasplit() {
    State& s = state();
    for (int k = 1; k <= 15; ++k)
        s.soafields[size_t(soarow[size_t(k)])][2] = messages::stripnul(s.soaparams[size_t(k)]);
}

void soamerge() {
    State& s = state();
    for (int k = 1; k <= 15; ++k) {
        auto& row = s.soafields[size_t(soarow[size_t(k)])];
        if (row[3].trimmed().toInt() == 1) s.soaparams[size_t(k)] = fitted(row[2], fields[k].width);
    }
    s.soachanged = QStringLiteral("o");
}

int16_t openparfile(int16_t& kind) {
    core::State& c = core::state();
    const QString kept = c.curfile;
    QString dir = c.tempdir;
    services::choosefile(dir);
    if (core::isswitch(1)) return 0;
    const int16_t n = int16_t(rt::FreeFile());
    if (kind == 1) {
        core::popen(0, state().soapath, n, QStringLiteral("r"), int16_t(soaRecLen), 0);
        if (core::isswitch(4)) return 0;
    } else if (kind == 2 || kind == 3) {
        core::popen(0, c.uidpath, n, QStringLiteral("r"), 152, 0);
        if (core::isswitch(4)) return 0;
    }
    c.curfile = kept;
    return n;
}

void soaload(int16_t& source) {
    State& s = state();
    core::State& c = core::state();
    int16_t kind = 1;
    const int16_t n = openparfile(kind);
    if (core::isswitch(1) && source == 0) return;
    c.abortflag.clear();
    if (n <= 0) return;
    s.soaparams = soadecode(rt::fileGet(n, 1, soaRecLen));
    soasplit();
    // A password found in a parameter file is never used: the user types it.
    s.soafields[2][2].clear();
    s.fieldsready = false;
    touch12();
    s.w12.frame1 = true;
    for (int i = 0; i <= 11; ++i) {
        s.w12.text1[size_t(i)] = s.soafields[size_t(i + 1)][2];
        text1change(int16_t(i));
    }
    s.w12.text2 = s.soafields[3][2];
    text2change();
    s.w12.check1 = int16_t(s.soafields[16][2].trimmed().toInt());
    check1click();
    s.intranetaddr = s.soafields[17][2];
    s.fieldsready = true;
    core::closefile(n);
    refresh12();
}

namespace {

bool fileerror(int n) {
    switch (n) {
    case 53:
    case 57:
    case 61:
    case 67:
    case 68:
    case 70:
    case 71:
    case 75:
    case 76: return true;
    default: return false;
    }
}

void reportfailure(const rt::Error& e) {
    core::State& c = core::state();
    if (e.number() == 91) {
        core::showmsg(0, msg(1201), 16, QStringLiteral("information"));
        return;
    }
    core::seterrwhere();
    core::showmsg(0, msg(530) + core::crlf + e.description() + core::crlf + c.errwhere, 16, msg(98));
}

// One step of the command: a missing control array element (340) is passed
// over and the command goes on with the next step; the step answers whether
// the command goes on.
template <typename F> bool step(F&& f) {
    try {
        return f();
    } catch (const rt::Error& e) {
        if (e.number() == 340) return true;
        throw;
    }
}

// One step of the save: a file error is told to the user and the save goes
// on with its next step; any other error goes up.
template <typename F> bool savestep(F&& f) {
    try {
        return f();
    } catch (const rt::Error& e) {
        if (!fileerror(e.number())) throw;
        core::showmsg(0,
                      state().soapath + core::crlf + e.description() + QStringLiteral(" (") +
                          QString::number(e.number()) + QLatin1Char(')'),
                      48, msg(1228));
        return true;
    }
}

void savesoa() {
    State& s = state();
    core::State& c = core::state();
    int16_t n = 0;
    const bool chosen = savestep([&] {
        if (s.soapath.isEmpty()) {
            int16_t kind = 0;
            n = openparfile(kind);
            if (s.soapath.isEmpty()) return false;
        } else {
            n = int16_t(rt::FreeFile());
        }
        return true;
    });
    if (!chosen) return;
    if (n <= 0) n = int16_t(rt::FreeFile());
    c.abortflag.clear();
    core::popen(0, s.soapath, n, QStringLiteral("r"), int16_t(soaRecLen), 0);
    if (core::isswitch(4)) return;
    savestep([&] {
        rt::filePut(n, 1, soaencode(s.soaparams));
        return true;
    });
    savestep([&] {
        core::closefile(n);
        return true;
    });
}

} // namespace

void callfig() {
    State& s = state();
    core::State& c = core::state();
    c.modid = QStringLiteral("soapcall");
    c.procname = QStringLiteral("callfig");
    // Each run starts with an empty answers table, so that "XY" never adds
    // the answers of an earlier run.
    maintenance::addstate().soapanswers.assign(1, {});
    s.querycount = 0;
    auto& m = messages::state();
    try {
        const bool goon =
            step([&] {
                messages::resetf3();
                const QString crlf = core::crlf;
                if (french()) {
                    m.msgtext = messages::addmsg(
                        1,
                        QStringLiteral("Ceci est un programme d'intégration de données de tracé de courbes"));
                    m.msgtext = messages::addmsg(
                        1, crlf + QStringLiteral("Vous devez être abonné à un fournisseur de "
                                                 "service web pour utiliser cette fonction"));
                    m.msgtext = messages::addmsg(
                        1, crlf + QStringLiteral(
                                      "Les paramêtres à entrer sont : utilisateur, mot de passe, adresse "
                                      "du service, fonction du service...  "));
                } else {
                    m.msgtext = messages::addmsg(
                        1, QStringLiteral("This program enables to integrate data for making graphs."));
                    m.msgtext = messages::addmsg(
                        1,
                        crlf + QStringLiteral(
                                   "You have to subscribe to a web servive supplier to use this function"));
                    m.msgtext = messages::addmsg(
                        1, crlf + QStringLiteral("Input parameters are : user, password, service address, "
                                                 "service function...  "));
                }
                return true;
            }) &&
            step([&] {
                m.f3showcancel = QStringLiteral("N");
                m.needanswer = QStringLiteral("n");
                messages::f3turn();
                m.f3showcancel.clear();
                if (core::isswitch(1)) {
                    core::finmodule();
                    return false;
                }
                return true;
            }) &&
            step([&] {
                messages::resetf3();
                m.msgtext = messages::addmsg(1, core::getmsg(1200, 1));
                m.needanswer = QStringLiteral("n");
                messages::f3turn();
                if (core::isswitch(1)) {
                    core::finmodule();
                    return false;
                }
                return true;
            }) &&
            step([&] {
                if (m.answer == QLatin1String("annul")) {
                    c.abortflag = QStringLiteral("O");
                    return false;
                }
                return true;
            }) &&
            step([&] {
                if (messages::yesno(m.answer, QStringLiteral("non")) == QLatin1String("O")) {
                    int16_t source = 0;
                    soaload(source);
                } else {
                    touch12();
                    s.w12.text2back = 0x4080FF;
                    refresh12();
                    core::showmsg(0, msg(1202), 32, QStringLiteral("information"));
                }
                return true;
            }) &&
            step([&] {
                for (auto& row : s.soafields) row[3] = QStringLiteral("0");
                return true;
            }) &&
            step([&] {
                output::showmodal(12, 0, 1);
                return true;
            });
        if (!goon) return;
    } catch (const rt::Error& e) {
        reportfailure(e);
        return;
    }
    if (s.soachanged != QLatin1String("o")) return;
    try {
        if (core::showmsg(1, msg(1227), 36, msg(1228)) != rt::btnYes) return;
        savesoa();
    } catch (const rt::Error& e) { reportfailure(e); }
}

void installhooks() {
    services::soapathhook() = [](const QString& path) { state().soapath = path; };
    installwindow12();
    installsoapsteps();
}

} // namespace webservice
