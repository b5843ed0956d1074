/*
 * Copies the space id, both route identifiers and the file hash into one protobuf message, without
 * validating them.
 */
#include "core/services/p2p_governance_subject.h"

namespace tolvane {

namespace {

// The message type is deduced from the pointer, so one body serves both route fields.
template <class RouteId>
void fill(RouteId* target, const P2PRouteIdFacts& facts)
{
    target->set_algorithm_version(facts.algorithmVersion);
    target->set_key_epoch(facts.keyEpoch);
    target->set_digest(facts.digest);
}

} // namespace

brivanta::common::P2PFileContentGovernanceSubject makeGovernanceSubject(const QString& spaceId,
    const P2PRouteIdFacts& knowledgeBaseRouteId, const P2PRouteIdFacts& fileContentRouteId,
    const std::string& canonicalFileSha256)
{
    brivanta::common::P2PFileContentGovernanceSubject subject;
    subject.set_space_id(spaceId.toStdString());
    auto* logical = subject.mutable_logical_file();
    // The mutable accessor itself creates the submessage, so the field is present even when fill()
    // writes only zeros and an empty digest.
    fill(logical->mutable_knowledge_base_route_id(), knowledgeBaseRouteId);
    fill(logical->mutable_file_content_route_id(), fileContentRouteId);
    subject.set_canonical_file_sha256(canonicalFileSha256);
    return subject;
}

} // namespace tolvane
