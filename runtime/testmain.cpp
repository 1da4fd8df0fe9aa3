#include "runtime/seams.h"

#include "runtime/eventguard.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests read their fixtures from the source tree, also when run by hand.
    if (qEnvironmentVariableIsEmpty("ZELM_SOURCE_DIR")) qputenv("ZELM_SOURCE_DIR", ZELM_SOURCE_ROOT);
    // CTest runs the tests in parallel, and the program keeps its work files
    // under the home folder: each test program gets a home of its own.
    QTemporaryDir home;
    if (home.isValid() && qEnvironmentVariableIsEmpty("ZELM_KEEP_HOME")) {
        qputenv("HOME", home.path().toLocal8Bit());
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) qunsetenv(v);
        // Nor does the machine's configuration reach the tests (a component
        // registered for every user by an installed package).
        qputenv("XDG_CONFIG_DIRS", (home.path() + "/.xdg-system").toLocal8Bit());
    }
    rt::GuardedApplication app(argc, argv);
    rt::setScriptFailureHook([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
