// The main window's showing: the real window Feuille2 of mainwindow.cpp.
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/mainwin/mainwindow.h"

namespace mainwin {

std::function<void()>& showmainwindowhook() {
    static std::function<void()> hook;
    return hook;
}

void showmainwindow() {
    if (showmainwindowhook()) {
        showmainwindowhook()();
        return;
    }
    showmainform();
}

} // namespace mainwin
