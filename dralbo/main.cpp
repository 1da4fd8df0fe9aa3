/*
 * Installs the seams before the window is built, then runs the event loop.
 */
#include "dralbo/form1.h"
#include "forms/plainseams.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::installPlainSeams();
    dralbo::Form1 w;
    w.show();
    return app.exec();
}
