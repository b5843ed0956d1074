/*
 * Provides one gRPC gateway for resolving approvals; the function-local static is built on first
 * read and shared by all containers afterwards.
 */
#include "features/run_workspace/approvals/run_approval_providers.h"

#include "features/run_workspace/approvals/run_approval_resolution_gateway.h"

#include <memory>

namespace tolvane {

const Provider<RunApprovalResolutionGateway*> runApprovalResolutionGatewayProvider{
    "runApprovalResolutionGatewayProvider", [](Ref&) -> RunApprovalResolutionGateway* {
        static GrpcRunApprovalResolutionGateway gateway;
        return &gateway;
    }};

} // namespace tolvane
