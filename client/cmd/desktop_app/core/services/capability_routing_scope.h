#pragma once

#include "brivanta/facade/capability/capability.pb.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

// The authority under which a capability or plug-in call is routed: the signed-in profile and
// the space active for it. Immutable; compared by value.
struct CapabilityRoutingScope {
    QString profileId;
    std::int64_t profileGeneration = 0;
    QString spaceId;
    std::int64_t spaceRevision = 0;

    friend bool operator==(const CapabilityRoutingScope&, const CapabilityRoutingScope&) = default;
};

std::size_t qHash(const CapabilityRoutingScope& scope, std::size_t seed = 0) noexcept;

// The wire message with fields 1 to 4 set in that order and never the authority kind (so it
// encodes no field 5). It validates nothing.
brivanta::facade::capability::RoutingScope makeRoutingScope(std::int64_t profileGeneration,
    const QString& profileId, const QString& spaceId, std::int64_t spaceRevision);
brivanta::facade::capability::RoutingScope toRoutingScope(const CapabilityRoutingScope& scope);

// The binary encoding carried in the "x-brivanta-routing-scope-bin" header.
std::string routingScopeHeaderBytes(const CapabilityRoutingScope& scope);

// A scope received from the node agent matches the current one only when it is an
// active-selection scope with the same four values.
bool matchesCurrentScope(const brivanta::facade::capability::RoutingScope& received,
    const std::optional<CapabilityRoutingScope>& current);

} // namespace tolvane
