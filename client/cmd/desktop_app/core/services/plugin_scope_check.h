#pragma once

#include "core/services/capability_routing_scope.h"

#include <grpcpp/support/status.h>

#include <functional>
#include <optional>

namespace tolvane {

// The scope a plug-in client was built under and a question to its owner: is that scope still
// the current one? A client built while no scope existed is never stopped by scope changes.
class PluginScopeCheck {
public:
    PluginScopeCheck(std::optional<CapabilityRoutingScope> scope, std::function<bool()> isCurrent)
        : scope_(std::move(scope)), isCurrent_(std::move(isCurrent))
    {
    }

    // CANCELLED with "插件请求范围已改变" once the scope is no longer current; no value otherwise.
    std::optional<grpc::Status> check() const;

    const std::optional<CapabilityRoutingScope>& scope() const { return scope_; }

    static grpc::Status scopeChangedStatus();

    // The check of a client built by a state holder under `captured`: current while the holder
    // that built it is alive and not rebuilt (`holderCurrent`) and the scope read now equals the
    // captured one (a scope that became absent is not equal).
    static PluginScopeCheck forHolder(std::optional<CapabilityRoutingScope> captured,
        std::function<std::optional<CapabilityRoutingScope>()> readScope, std::function<bool()> holderCurrent);

private:
    std::optional<CapabilityRoutingScope> scope_;
    std::function<bool()> isCurrent_;
};

} // namespace tolvane
