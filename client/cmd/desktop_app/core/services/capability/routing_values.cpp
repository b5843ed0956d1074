/*
 * Checks routing replies strictly and converts them into plain Qt values. The two conversion
 * functions first test the reply as a whole, its size limit included, and then each entry while
 * building the result. The first bad entry throws through refuse, so a caller gets either the
 * complete value or none of it. Both rely on isRoutableCapability to keep out worker types that
 * the editor does not list.
 */
#include "core/services/capability/routing_values.h"

#include "core/utils/app_errors.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <limits>
#include <set>

namespace tolvane {

namespace {

namespace cap = brivanta::facade::capability;

[[noreturn]] void refuse(const char* message)
{
    throw FormatError(QString::fromLatin1(message));
}

// An allow list: the unspecified mode and any number outside these four are refused.
bool isKnownMode(RoutingMode mode)
{
    return mode == cap::ROUTING_MODE_LOCAL_FIRST || mode == cap::ROUTING_MODE_LOCAL_ONLY
        || mode == cap::ROUTING_MODE_AUTOMATIC || mode == cap::ROUTING_MODE_PINNED_CLOUD;
}

} // namespace

bool isRoutableCapability(WorkerType type)
{
    return std::find(routableCapabilities.begin(), routableCapabilities.end(), type) != routableCapabilities.end();
}

// Covers the same fields as operator==, which hashed containers need: equal targets must give
// equal hashes.
std::size_t qHash(const RoutingTarget& target, std::size_t seed) noexcept
{
    return qHashMulti(seed, static_cast<int>(target.capability), target.providerId, target.modelId);
}

bool RoutingCandidate::supports(WorkerType capability) const
{
    return active && validationCurrentPassed && capabilities.contains(capability);
}

// Leaves the capability out of the comparison; whether the candidate can serve it is a question
// for supports.
bool RoutingCandidate::matches(const RoutingTarget& target) const
{
    return providerId == target.providerId && modelId == target.modelId;
}

RoutingConfiguration routingConfigurationOf(const cap::RoutingPolicy& policy)
{
    // The revision is compared while still unsigned, because a value above the qint64 maximum
    // would turn negative in the cast below.
    if (!isKnownMode(policy.mode()) || policy.revision() > static_cast<quint64>(std::numeric_limits<qint64>::max())
        || policy.cloud_targets_size() > kMaxRoutingTargets) {
        refuse("Invalid routing policy");
    }
    RoutingConfiguration configuration;
    configuration.mode = policy.mode();
    configuration.revision = static_cast<qint64>(policy.revision());
    std::set<int> seen;
    for (const cap::CloudModelTarget& target : policy.cloud_targets()) {
        // Each capability may have one target, so a second entry for the same type refuses the
        // policy. With twelve routable types, a policy of 13 targets passes the limit of 32 above
        // but always fails in this loop.
        if (!isRoutableCapability(target.capability()) || !seen.insert(target.capability()).second
            || target.provider_id().empty() || target.model_id().empty()) {
            refuse("Invalid routing target");
        }
        configuration.targets.append({target.capability(), QString::fromStdString(target.provider_id()),
            QString::fromStdString(target.model_id())});
    }
    return configuration;
}

QList<RoutingCandidate> routingCandidatesOf(const cap::ListCloudTargetsResponse& reply,
    const cap::RoutingScope& requestedScope)
{
    // Equals compares the authority kind too. The requested scope leaves it unset, so a reply that
    // sets it to a non-default value is refused.
    if (!google::protobuf::util::MessageDifferencer::Equals(reply.scope(), requestedScope)
        || reply.candidates_size() > kMaxRoutingCandidates) {
        refuse("Invalid routing catalog scope");
    }
    QList<RoutingCandidate> candidates;
    std::set<std::string> providers;
    for (const cap::CloudTargetCandidate& candidate : reply.candidates()) {
        // all_of is true for an empty list, so a candidate without capabilities is accepted;
        // supports then answers false for every type.
        const bool routable = std::all_of(candidate.capabilities().begin(), candidate.capabilities().end(),
            [](int type) { return isRoutableCapability(static_cast<WorkerType>(type)); });
        // A provider may appear only once in the catalog. Empty display names and model ids are
        // let through.
        if (candidate.provider_id().empty() || !providers.insert(candidate.provider_id()).second || !routable) {
            refuse("Invalid routing catalog");
        }
        RoutingCandidate value;
        value.providerId = QString::fromStdString(candidate.provider_id());
        value.displayName = QString::fromStdString(candidate.display_name());
        value.modelId = QString::fromStdString(candidate.model_id());
        for (const int type : candidate.capabilities()) {
            value.capabilities.append(static_cast<WorkerType>(type));
        }
        value.active = candidate.active();
        value.validationCurrentPassed = candidate.validation_current_passed();
        candidates.append(std::move(value));
    }
    return candidates;
}

} // namespace tolvane
