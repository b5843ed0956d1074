/*
 * Ties one reference on the gRPC library to an object's lifetime.
 */
#include "core/grpc/grpc_library_holder.h"

#include <grpc/grpc.h>

namespace tolvane {

GrpcLibraryHolder::GrpcLibraryHolder()
{
    grpc_init();
}

GrpcLibraryHolder::~GrpcLibraryHolder()
{
    grpc_shutdown();
}

} // namespace tolvane
