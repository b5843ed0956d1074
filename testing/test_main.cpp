// main() of every Qt test suite: an offscreen QApplication exists before any test runs, so widget
// tests and code that posts to the UI thread work the same in every suite.
#include "core/grpc/grpc_runtime.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // As in the host: tests that end their last channel or server must not shut gRPC down under
    // its own threads.
    tolvane::keepCallbackQueue();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
