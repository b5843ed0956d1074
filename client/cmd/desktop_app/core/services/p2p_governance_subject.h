#pragma once

#include "brivanta/common/p2p_governance.pb.h"

#include <QString>

#include <cstdint>
#include <string>

namespace tolvane {

// A route identifier as an audit record carries it.
struct P2PRouteIdFacts {
    std::uint32_t algorithmVersion = 0;
    std::uint32_t keyEpoch = 0;
    std::string digest;
};

// The governance subject of an audited transfer. The logical file and both route identifiers are
// always set, also when the facts are empty; the values are copied unchanged.
brivanta::common::P2PFileContentGovernanceSubject makeGovernanceSubject(const QString& spaceId,
    const P2PRouteIdFacts& knowledgeBaseRouteId, const P2PRouteIdFacts& fileContentRouteId,
    const std::string& canonicalFileSha256);

} // namespace tolvane
