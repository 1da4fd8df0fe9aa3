// pelvorn: builds and consults the chi-square 95 % table.
#include "forms/plainseams.h"
#include "runtime/paths.h"
#include "runtime/platformlang.h"
#include "tablegen/fisher.h"
#include "tablegen/stattables.h"
#include "tablegen/window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rt::initApplicationNames();
    forms::installPlainSeams();
    rt::usePlatformFrench(true); // the program speaks French only
    tablegen::QtShell shell(tablegen::chi2WindowLook());
    tablegen::runTableProgram(tablegen::TableKind::Chi2, shell);
    return 0;
}
