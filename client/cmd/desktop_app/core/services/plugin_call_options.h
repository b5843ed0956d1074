#pragma once

#include "core/grpc/call_options.h"
#include "core/services/capability_routing_scope.h"

#include "brivanta/client/common/common.pb.h"

#include <optional>

namespace tolvane {

inline constexpr const char* kWorkerTypeHeader = "x-brivanta-local-plugin-worker-type";
inline constexpr const char* kRoutingScopeHeader = "x-brivanta-routing-scope-bin";

// The headers of a plug-in call and nothing else (the deadline comes from the per-call options):
// the worker type's number in decimal, and the routing scope's binary encoding when a scope
// exists (gRPC base64-encodes "-bin" values on the wire).
CallOptions localPluginCallOptions(brivanta::client::common::WorkerType workerType,
    const std::optional<CapabilityRoutingScope>& scope);

} // namespace tolvane
