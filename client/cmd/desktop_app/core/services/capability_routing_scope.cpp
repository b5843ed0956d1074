/*
 * Converts the local routing scope to its wire message and header bytes, and compares a received
 * scope with the current one. Everything that is sent goes through makeRoutingScope, which casts
 * the signed numbers to unsigned; matchesCurrentScope casts the same way, so both directions agree
 * on every value.
 */
#include "core/services/capability_routing_scope.h"

#include <QHashFunctions>

namespace tolvane {

namespace cap = brivanta::facade::capability;

// Must cover the same fields as operator==, so that equal scopes hash alike.
std::size_t qHash(const CapabilityRoutingScope& scope, std::size_t seed) noexcept
{
    return qHashMulti(seed, scope.profileId, scope.profileGeneration, scope.spaceId, scope.spaceRevision);
}

cap::RoutingScope makeRoutingScope(std::int64_t profileGeneration, const QString& profileId,
    const QString& spaceId, std::int64_t spaceRevision)
{
    cap::RoutingScope message;
    message.set_profile_id(profileId.toStdString());
    // Same bits as the signed value.
    message.set_profile_generation(static_cast<std::uint64_t>(profileGeneration));
    message.set_space_id(spaceId.toStdString());
    message.set_space_revision(static_cast<std::uint64_t>(spaceRevision));
    return message;
}

cap::RoutingScope toRoutingScope(const CapabilityRoutingScope& scope)
{
    return makeRoutingScope(scope.profileGeneration, scope.profileId, scope.spaceId, scope.spaceRevision);
}

std::string routingScopeHeaderBytes(const CapabilityRoutingScope& scope)
{
    // These are raw protobuf bytes and may contain zeros, so the string's size counts, not a
    // terminator.
    std::string bytes;
    toRoutingScope(scope).SerializeToString(&bytes);
    return bytes;
}

bool matchesCurrentScope(const cap::RoutingScope& received, const std::optional<CapabilityRoutingScope>& current)
{
    // Testing current first guards the dereferences below; without a current scope nothing
    // matches. A scope received for space revision 4 stops matching once the current one is 5.
    return current && received.authority_kind() == cap::ROUTING_AUTHORITY_KIND_ACTIVE_SELECTION
        && QString::fromStdString(received.profile_id()) == current->profileId
        && received.profile_generation() == static_cast<std::uint64_t>(current->profileGeneration)
        && QString::fromStdString(received.space_id()) == current->spaceId
        && received.space_revision() == static_cast<std::uint64_t>(current->spaceRevision);
}

} // namespace tolvane
