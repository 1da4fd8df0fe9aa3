#include "zelmcurvano/extdata/feuille10.h"

#include "forms/form.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"

#include <algorithm>

namespace extdata {

namespace {
QStringList& picture(int k) {
    OdbcImport& o = state().odbc;
    return k == 1 ? o.image1 : k == 2 ? o.image2 : o.image3;
}
// The print row of each picture: the line the next print writes on.
int& printrow(int k) {
    return state().printrows[k < 1 || k > 3 ? 0 : k];
}
} // namespace

void print10(int k, const QString& text, bool endline) {
    QStringList& p = picture(k);
    int& r = printrow(k);
    while (p.size() <= r) p.append(QString());
    p[r] += text;
    if (endline) ++r;
}

void row10(int k, int row) {
    printrow(k) = std::max(0, row);
}

void cls10(int k) {
    picture(k).clear();
    printrow(k) = 0;
}

std::function<void()>& show10hook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& mirror10hook() {
    static std::function<void()> hook;
    return hook;
}

void mirror10() {
    if (mirror10hook()) mirror10hook()();
}

void show10() {
    if (show10hook())
        show10hook()();
    else {
        if (forms::Form* f = messages::defaultWindow(10)) f->load();
        mirror10();
        output::showmodal(10, 0, 0);
    }
}

bool after10(bool& annulled) {
    annulled = false;
    if (core::isswitch(2)) {
        int16_t n = 10;
        messages::unloadform(n);
        return true;
    }
    if (messages::state().answer == QLatin1String("annul")) {
        core::showmsg(1, core::msg(29), 64, core::msg(99));
        annulled = true;
    }
    return false;
}

} // namespace extdata
