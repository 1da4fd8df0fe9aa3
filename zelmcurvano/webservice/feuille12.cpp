#include "zelmcurvano/webservice/feuille12.h"
#include "zelmcurvano/maintenance/addstate.h"

#include "forms/form.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/services/choosers.h"
#include "zelmcurvano/webservice/address.h"
#include "zelmcurvano/webservice/newset.h"
#include "zelmcurvano/webservice/progsoap.h"
#include "zelmcurvano/webservice/state.h"

namespace webservice {

namespace {

using core::msg;
State::Window12& w() {
    return state().w12;
}
void run(const std::function<void()>& f) {
    if (f) f();
}
void unload12() {
    int16_t n = 120;
    messages::unloadform(n);
}

} // namespace

StepHooks& stephooks() {
    static StepHooks h;
    return h;
}

void blink_select(int16_t step) {
    if (step >= 0 && step <= 4) w().blinkstep = step;
}

int32_t changecol() {
    return w().tickcount % 2 == 0 ? 0xE6E6E6 : 0x3475BF;
}

void timertick() {
    auto& x = w();
    x.tickcount = int16_t(x.tickcount + 1);
    if (x.blinkstep == 0)
        for (int k = 1; k <= 4; ++k) x.stepback[size_t(k)] = 0xE6E6E6;
    else if (x.blinkstep >= 1 && x.blinkstep <= 4)
        x.stepback[size_t(x.blinkstep)] = changecol();
}

void frame3clear() {
    auto& x = w();
    for (int k = 1; k <= 5; ++k) {
        x.lists[size_t(k)].clear();
        x.listindex[size_t(k)] = -1;
    }
    x.text3.clear();
}

void load12() {
    State& s = state();
    auto& x = s.w12;
    if (messages::state().formstate[12] == QLatin1String("loaded")) return;
    x.addrcolor = x.text2back;
    s.sendcount = 0;
    x.check1 = 1;
    check1click();
    static const char* const keys[18] = {"",         "name", "paswd", "address", "function", "parameters",
                                         "position", "",     "",      "",        "file",     "",
                                         "",         "",     "",      "",        "conectm",  "intradr"};
    for (int r = 0; r < 18; ++r) s.soafields[size_t(r)][1] = QString::fromLatin1(keys[r]);
    x.frame1 = x.frame3 = x.frame4 = x.frame6 = false;
    x.caption = core::tr2("Paramêtres de service web", "Web service parameters");
    x.command4 = x.command7 = false;
    x.check2enabled = false;
    x.loaded = true;
    messages::formloaded(12, 0);
}

void check1click() {
    State& s = state();
    auto& x = s.w12;
    if (x.check1 == 0) {
        s.connmode = 0;
        if (s.fieldsready) {
            const QString prompt = core::msg(1226);
            for (;;) {
                s.intranetaddr = messages::inputdlg(prompt, QStringLiteral("Internet server"),
                                                    QStringLiteral("localhost"), 0, 0);
                if (core::isswitch(3)) return;
                if (s.intranetaddr.size() <= 25) break;
                if (core::showmsg(1, msg(89) + QStringLiteral(" ; ") + msg(97), 36,
                                  QStringLiteral("information")) != rt::btnYes) {
                    s.intranetaddr.clear();
                    break;
                }
            }
            if (s.intranetaddr.isEmpty()) s.intranetaddr = QStringLiteral("localhost");
        }
    } else {
        s.connmode = 1;
        s.intranetaddr.clear();
    }
    if (!s.fieldsready) return;
    s.fieldedits[16] = int16_t(s.fieldedits[16] + 1);
    s.fieldedits[17] = int16_t(s.fieldedits[17] + 1);
    s.soafields[16][2] = QString::number(s.connmode);
    s.soafields[17][2] = s.intranetaddr;
    s.soafields[16][3] = s.soafields[17][3] = QStringLiteral("1");
    x.frame6 = x.command4 = true;
}

void check2click() {
    auto& x = w();
    core::State& c = core::state();
    if (x.check2 == 2) {
        x.command7 = false;
        return;
    }
    c.procname = x.check2 == 0 ? QStringLiteral("filexist") : QStringLiteral("filenew");
    x.command7 = true;
}

void command1click() {
    grid::delemptyset();
    run(stephooks().stepsready);
    w().visible = false;
    if (forms::Form* f = messages::existingWindow(12)) f->hideForm();
}

void command2click() {
    core::State& c = core::state();
    auto steps = {std::function<void()>([] { grid::delemptyset(); }),
                  std::function<void()>([&c] { c.cmdcount += 1; }),
                  std::function<void()>([] { unload12(); })};
    for (const auto& step : steps) {
        try {
            step();
        } catch (const rt::Error& e) {
            if (e.number() == 30015) continue;
            core::showmsg(0, msg(591) + e.description(), 64, QStringLiteral("information"));
            return;
        }
    }
    c.abortflag = QStringLiteral("O");
}

void command3click() {
    core::State& c = core::state();
    c.procname = QStringLiteral("filexist");
    services::choosedataset();
    c.procname = QStringLiteral("filexist"); // the chooser writes its own name there
    if (core::isswitch(1)) return unload12();
    w().text1[11] = c.curfile;
    text1change(11);
    w().frame1 = true;
}

void command4click() {
    soamerge();
    w().command4 = false;
}

void command5click() {
    State& s = state();
    auto& x = s.w12;
    StepHooks& h = stephooks();
    s.connected = false;
    // Nothing is loaded from an address line left empty (the address may
    // have been typed into another field): the user is told where it goes.
    if (x.text2.trimmed().isEmpty()) {
        x.text2back = 0x4080FF;
        refresh12();
        core::showmsg(0, msg(1202), 32, QStringLiteral("information"));
        return;
    }
    wfiles(QStringLiteral("wsdl"));
    wfiles(QStringLiteral("wsml"));
    run(h.newwsdlreader);
    if (core::state().abortflag == QLatin1String("O")) return;
    QString desc;
    int32_t number = 0;
    auto load = [&] { return h.loadwsdl ? h.loadwsdl(desc, number) : false; };
    auto offerupdate = [&](int16_t style, const QString& text) {
        if (core::showmsg(1, text, style, QStringLiteral("information")) != rt::btnYes) return;
        x.text1[2] = s.wsdlurl.trimmed();
        text1change(2);
    };
    if (!load()) {
        if (load()) {
            offerupdate(52, msg(1208) + QStringLiteral(". ") + msg(1207));
        } else {
            if (desc.contains(QLatin1String("Parser failed at linenumber 1")))
                core::showmsg(0, msg(1249), 16, QStringLiteral("information"));
            else
                core::showmsg(0, msg(1203) + core::crlf + desc + core::crlf + QString::number(number), 16,
                              QStringLiteral("information"));
            offerupdate(20, msg(1207));
            return;
        }
    }
    s.connected = true;
    x.text2back = 0xFF00;
    s.fieldsready = true;
    x.text1[2] = s.wsdlurl;
    text1change(2);
    x.frame1 = x.frame3 = x.frame4 = true;
    run(h.soapsteps);
    x.commandusr[0] = true;
}

void command6click() {
    run(stephooks().soapreplay);
}

void command7click() {
    unload12();
    QString mode = QStringLiteral("frmsoap");
    maintenance::progajout(mode);
}

void command8click() {
    int16_t source = 1;
    soaload(source);
    auto& x = w();
    x.text2back = x.label21back = x.addrcolor;
}

void command9click() {
    newsetclick();
}

void commandusrclick(int16_t index) {
    State& s = state();
    auto& x = s.w12;
    StepHooks& h = stephooks();
    switch (index) {
    case 0:
        run(h.loadonserver);
        run(h.listservices);
        break;
    case 1: run(h.listports); break;
    case 2: run(h.listoperations); break;
    case 3:
        run(h.paramentry);
        if (s.sendcount >= 1) maintenance::addstate().soaredo = QStringLiteral("O");
        break;
    case 4: {
        s.endpointurl = x.text1[2].trimmed();
        auto rtrim = [](QString t) {
            while (t.endsWith(QLatin1Char(' '))) t.chop(1);
            return t;
        };
        s.soapuser = rtrim(x.text1[0]);
        s.soappassword = rtrim(x.text1[1]);
        s.paramerror = false;
        run(h.resulttag);
        run(h.paramassign);
        if (s.paramerror) return;
        run(h.soaprawcall);
        s.sendcount = int16_t(s.sendcount + 1);
        break;
    }
    default: return;
    }
    core::State& c = core::state();
    if (core::isswitch(1))
        c.abortflag.clear();
    else if (index <= 3)
        run(h.soapsteps);
}

void list1click() {
    if (stephooks().pickservice) stephooks().pickservice(2);
}

void list2click() {
    if (stephooks().pickport) stephooks().pickport(2);
}

void list3click() {
    try {
        if (stephooks().pickoperation) stephooks().pickoperation(2);
        commandusrclick(3);
        w().commandusr[4] = false;
        blink_select(4);
    } catch (const rt::Error& e) {
        if (e.number() == 91) core::showmsg(0, msg(1201), 16, QStringLiteral("information"));
    }
}

void text1change(int16_t i) {
    State& s = state();
    auto& x = s.w12;
    if (i < 0 || i > 15) return;
    s.fieldedits[size_t(i)] = int16_t(s.fieldedits[size_t(i)] + 1);
    if (s.fieldsready && i <= 11) {
        auto& row = s.soafields[size_t(i + 1)];
        if (x.text1[size_t(i)].trimmed() != row[2].trimmed()) {
            row[2] = x.text1[size_t(i)];
            row[3] = QStringLiteral("1");
            x.frame6 = x.command4 = true;
        }
    }
    if (i == 6) {
        x.commandusr[4] = true;
        blink_select(0);
    }
}

void text2change() {
    State& s = state();
    auto& x = s.w12;
    if (x.text2 != s.wsdlurl) x.text2back = sysWindow;
    if (!s.fieldsready) return;
    s.fieldedits[3] = int16_t(s.fieldedits[3] + 1);
    s.soafields[3][2] = x.text2;
    s.soafields[3][3] = QStringLiteral("1");
    frame3clear();
    x.frame6 = x.command4 = true;
}

} // namespace webservice
