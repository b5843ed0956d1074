#pragma once

// Keeps gRPC initialised from main() to exit. Each channel, server and completion queue holds
// gRPC for its own lifetime only; when the last of them goes, gRPC shuts down while its
// completion-queue threads may still be finishing, and the next channel initialises it again
// beside them (a reference count then fails inside gRPC). One holder in main() keeps the count
// above zero between uses.
//
//   int main(int argc, char** argv)
//   {
//       tolvane::GrpcLibraryHolder grpc;   // before the application, so it ends after it
//       QApplication application(argc, argv);
//       ...
//   }

namespace tolvane {

class GrpcLibraryHolder {
public:
    GrpcLibraryHolder();
    ~GrpcLibraryHolder();

    GrpcLibraryHolder(const GrpcLibraryHolder&) = delete;
    GrpcLibraryHolder& operator=(const GrpcLibraryHolder&) = delete;
};

} // namespace tolvane
