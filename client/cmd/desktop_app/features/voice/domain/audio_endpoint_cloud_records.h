#pragma once

// What binds a cloud voice connection to its session: the endpoint offers, the node agent passes
// the cloud's answer on, and capture starts only with the session revision that allowed it.

#include "core/services/capability_routing_scope.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

struct AudioEndpointCloudBinding {
    CapabilityRoutingScope scope;
    QString sessionId;
    QString sessionGeneration;
    QString negotiationGeneration;
    QString grantId;
    std::vector<int> termsSha256;

    // Every identity present and a 32-byte terms digest.
    bool complete() const;
    bool matches(const AudioEndpointCloudBinding& other) const;
};

struct AudioEndpointCloudOpenRequest {
    AudioEndpointCloudBinding binding;
    std::optional<QString> inputDeviceId;
    std::optional<QString> outputDeviceId;
};

struct AudioEndpointCloudOffer {
    QString offerSdp;
};

struct AudioEndpointCloudReady {
    AudioEndpointCloudBinding binding;
    std::int64_t revision = 0;
};

inline bool AudioEndpointCloudBinding::complete() const
{
    const auto present = [](const QString& text) { return !text.trimmed().isEmpty(); };
    if (!present(scope.profileId) || !present(scope.spaceId) || scope.profileGeneration <= 0
        || scope.spaceRevision <= 0) {
        return false;
    }
    if (!present(sessionId) || !present(sessionGeneration) || !present(negotiationGeneration) || !present(grantId)) {
        return false;
    }
    if (termsSha256.size() != 32) {
        return false;
    }
    return std::all_of(termsSha256.begin(), termsSha256.end(), [](int byte) { return byte >= 0 && byte <= 255; });
}

inline bool AudioEndpointCloudBinding::matches(const AudioEndpointCloudBinding& other) const
{
    return scope == other.scope && sessionId == other.sessionId && sessionGeneration == other.sessionGeneration
        && negotiationGeneration == other.negotiationGeneration && grantId == other.grantId
        && termsSha256 == other.termsSha256;
}

} // namespace tolvane
