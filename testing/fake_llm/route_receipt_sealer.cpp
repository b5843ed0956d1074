/*
 * Computes SHA-256 seals and writes them into a route receipt in place. Each seal covers a
 * serialised copy of its message with the seal field cleared, so sealing the same receipt twice
 * gives the same values. Every other field must be filled in before sealing: a later edit leaves
 * the seals that cover it stale.
 */
#include "testing/fake_llm/route_receipt_sealer.h"

#include "client/cmd/desktop_app/features/run_workspace/routes/domain/route_seal_labels.h"

#include <openssl/sha.h>

namespace tolvane::test {

namespace {

std::string sha256(const std::string& bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

// The message's seal over itself with its seal field cleared.
template <class Message, class Clear>
std::string sealOf(const char* label, const Message& message, Clear clear)
{
    Message copy = message;
    clear(copy);
    return routeSeal(label, copy.SerializeAsString());
}

}  // namespace

std::string routeSeal(const char* label, const std::string& canonical)
{
    std::string input(label);
    // Marks where the label ends: without it, label "ab" with body "c" would hash the same bytes
    // as label "a" with body "bc".
    input.push_back('\0');
    input += canonical;
    return sha256(input);
}

std::string routeDigestOf(const std::string& text)
{
    return sha256(text);
}

void sealRouteReceipt(route::ExecutionRouteReceipt& receipt)
{
    using namespace route_seal;
    auto* decision = receipt.mutable_decision();
    auto* authority = decision->mutable_authority();
    auto* limits = authority->mutable_resource_limits();
    limits->set_limits_sha256(sealOf(kLimitsLabel, *limits, [](auto& m) { m.clear_limits_sha256(); }));
    authority->set_authority_sha256(sealOf(kAuthorityLabel, *authority, [](auto& m) { m.clear_authority_sha256(); }));
    // The decision's seal covers the candidates' seals too, so this loop has to finish before the
    // decision is sealed.
    for (auto& candidate : *decision->mutable_candidates()) {
        candidate.set_candidate_sha256(sealOf(kCandidateLabel, candidate, [](auto& m) { m.clear_candidate_sha256(); }));
    }
    decision->set_decision_sha256(sealOf(kDecisionLabel, *decision, [](auto& m) { m.clear_decision_sha256(); }));
    receipt.set_receipt_sha256(sealOf(kReceiptLabel, receipt, [](auto& m) { m.clear_receipt_sha256(); }));
}

}  // namespace tolvane::test
