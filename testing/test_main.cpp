// main() of every Qt test suite: an offscreen QApplication exists before any test runs, so widget
// tests and code that posts to the UI thread work the same in every suite. gRPC stays initialised
// from before the application to exit, as in the app.
#include "core/grpc/grpc_library_holder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    tolvane::GrpcLibraryHolder grpc;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
