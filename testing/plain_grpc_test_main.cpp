// main() of the plain suites that use gRPC without Qt: gRPC stays initialised from the first test
// to exit, as in the app.
#include "core/grpc/grpc_runtime.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    tolvane::keepCallbackQueue();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
