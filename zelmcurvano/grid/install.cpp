/*
 * Connects the grid to the program: window and editing first, then a services hook that reaches
 * f8disablero only while the window reports itself loaded.
 */
#include "zelmcurvano/grid/install.h"

#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/grid/editing.h"
#include "zelmcurvano/grid/feuille8.h"
#include "zelmcurvano/services/loophooks.h"

namespace grid {

void install() {
    installgridwindow();
    installediting();
    services::f8disablerohook() = [](int16_t flag) {
        if (windowhooks().loaded && windowhooks().loaded()) f8disablero(flag);
    };
}

} // namespace grid
