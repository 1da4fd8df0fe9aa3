#include "runtime/seams.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests read their fixtures from the source tree, also when run by hand.
    if (qEnvironmentVariableIsEmpty("ZELM_SOURCE_DIR")) qputenv("ZELM_SOURCE_DIR", ZELM_SOURCE_ROOT);
    QApplication app(argc, argv);
    rt::setScriptFailureHook([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
