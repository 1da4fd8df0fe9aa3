// Lets a test that loads the library at run time queue a driver for the
// library's next dialog, as the library's own tests do: without one a dialog
// on the offscreen platform is refused. Only in the test copy of the library.
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"

#include <QWidget>

DORVIK_API void drivenextdialog(void (*driver)(void* context, QWidget* window), void* context) {
    dorvik::driveNextDialog([driver, context](QWidget* w) { driver(context, w); });
}

DORVIK_API int32_t pendingdialogdrivers() {
    return dorvik::pendingDrivers();
}
