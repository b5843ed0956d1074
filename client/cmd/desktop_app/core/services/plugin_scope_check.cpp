/*
 * Decides whether work begun under a captured scope may go on, by asking a callback afresh at each
 * check.
 */
#include "core/services/plugin_scope_check.h"

namespace tolvane {

std::optional<grpc::Status> PluginScopeCheck::check() const
{
    // With a scope set, an empty callback counts as no longer current.
    if (!scope_ || (isCurrent_ && isCurrent_()))
        return std::nullopt;
    return scopeChangedStatus();
}

grpc::Status PluginScopeCheck::scopeChangedStatus()
{
    return grpc::Status(grpc::StatusCode::CANCELLED, "插件请求范围已改变");
}

PluginScopeCheck PluginScopeCheck::forHolder(std::optional<CapabilityRoutingScope> captured,
    std::function<std::optional<CapabilityRoutingScope>()> readScope, std::function<bool()> holderCurrent)
{
    // The holder is asked first, so readScope is not called once holderCurrent reports false.
    auto isCurrent = [captured, readScope = std::move(readScope), holderCurrent = std::move(holderCurrent)] {
        return holderCurrent && holderCurrent() && readScope && readScope() == captured;
    };
    return PluginScopeCheck(std::move(captured), std::move(isCurrent));
}

} // namespace tolvane
