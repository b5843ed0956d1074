/*
 * Screens project memory messages and builds the requests that change them, holding no state
 * between calls. Items pass through itemRefusal; correction and revocation then take an active
 * item and copy what was read of it into the request as the expected state. An import runs from
 * file bytes through importBundle to a plan, which isSafeImportPlan screens before
 * matchesPreviewedPlan compares the applied plan with it. Refusals come back as a text, as false
 * or as an LlmRequestError, depending on the function.
 */
#include "features/llm/data/projects/project_memory_rules.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"

namespace tolvane {

namespace ProjectMemoryRules {

namespace {

void requireActive(const llm::ProjectMemoryItem& item)
{
    if (item.item_id().empty() || item.status() != llm::WORKSPACE_MEMORY_STATUS_ACTIVE)
        throw LlmRequestError("memory item is not active");
}

// Fills the fields that both change requests share. The expected trust level and update time come
// from the item as passed in, so callers should hand over the item as they last read it, not an
// edited copy.
template <class Request>
Request changeOf(const std::string& projectId, const llm::ProjectMemoryItem& item)
{
    Request request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_project_id(projectId);
    request.set_item_id(item.item_id());
    request.set_expected_trust_level(item.trust_level());
    request.set_expected_updated_at(item.updated_at());
    return request;
}

} // namespace

const char* itemRefusal(const llm::ProjectMemoryItem& item)
{
    const int trust = item.trust_level();
    // A numeric range test: it relies on the enum numbering every accepted level between CANDIDATE
    // and VERIFIED.
    if (trust < llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE || trust > llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED)
        return "Project memory trust is unspecified";
    if (item.status() != llm::WORKSPACE_MEMORY_STATUS_ACTIVE && item.status() != llm::WORKSPACE_MEMORY_STATUS_REVOKED)
        return "Project memory status is unspecified";
    if (item.status() == llm::WORKSPACE_MEMORY_STATUS_REVOKED) {
        const int reason = item.revocation_reason();
        const bool known = reason == llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST
            || reason == llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED;
        if (!known || item.revoked_at() <= 0)
            return "Revoked project memory has incomplete evidence";
    }
    // Stands outside the revoked branch, so an active item that carries the CORRECTED reason
    // without a replacement is refused too.
    if (item.revocation_reason() == llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED
        && item.superseded_by_item_id().empty())
        return "Corrected project memory has no replacement";
    // What the node agent says of itself is never a memory the user can review.
    const int origin = item.origin();
    // The range begins at UNSPECIFIED, so an item with no stated origin passes, unlike the trust
    // check, which begins at CANDIDATE.
    if (origin < llm::WORKSPACE_MEMORY_ORIGIN_UNSPECIFIED || origin > llm::WORKSPACE_MEMORY_ORIGIN_EXTERNAL_RESOURCE)
        return "Project memory has an invalid origin";
    return nullptr;
}

bool isValidItem(const llm::ProjectMemoryItem& item)
{
    return itemRefusal(item) == nullptr;
}

bool isExpired(const llm::ProjectMemoryItem& item, std::int64_t nowSeconds)
{
    // Without the zero test an item with no expiry would count as expired at once. With expires_at
    // 1000, second 999 is still live and second 1000 is expired.
    return item.expires_at() != 0 && nowSeconds >= item.expires_at();
}

llm::CorrectProjectMemoryRequest correction(const std::string& projectId,
    const llm::ProjectMemoryItem& item, const QString& correctedText)
{
    requireActive(item);
    const QString text = correctedText.trimmed();
    // QString counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
    // two of the 4096.
    if (text.isEmpty() || text.size() > kMaxCorrectionLength)
        throw LlmRequestError("corrected memory text is empty or too long");
    auto request = changeOf<llm::CorrectProjectMemoryRequest>(projectId, item);
    request.set_expected_status(llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    request.set_corrected_text(text.toStdString());
    // The target text is carried over from the item; a correction changes only the memory's own
    // text.
    request.set_corrected_target_text(item.target_text());
    return request;
}

llm::RevokeProjectMemoryRequest revocation(const std::string& projectId,
    const llm::ProjectMemoryItem& item, llm::WorkspaceMemoryRevocationReason reason)
{
    requireActive(item);
    auto request = changeOf<llm::RevokeProjectMemoryRequest>(projectId, item);
    request.set_expected_status(llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    request.set_reason(reason);
    return request;
}

llm::ProjectMemoryImportBundle importBundle(const QByteArray& fileBytes)
{
    // Must come before the parse: the upper bound also keeps the later cast of the size to int
    // from losing anything.
    if (fileBytes.isEmpty() || fileBytes.size() > kMaxImportFileBytes)
        throw LlmRequestError("Invalid project memory import file size");
    llm::ProjectMemoryImportBundle bundle;
    if (!bundle.ParseFromArray(fileBytes.constData(), static_cast<int>(fileBytes.size())))
        throw LlmRequestError("Invalid project memory protobuf bundle");
    // One entry of an unknown kind refuses the whole bundle, while a bundle with no entries
    // passes.
    for (const auto& memory : bundle.memories()) {
        const int kind = memory.kind();
        if (kind < llm::EXTERNAL_PROJECT_MEMORY_KIND_FACT || kind > llm::EXTERNAL_PROJECT_MEMORY_KIND_CONTEXT)
            throw LlmRequestError("External project memory kind is unspecified");
    }
    return bundle;
}

bool isSafeImportPlan(const llm::ProjectMemoryImportPlan& plan)
{
    return plan.resulting_trust_level() == llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE
        && plan.resulting_origin() == llm::WORKSPACE_MEMORY_ORIGIN_EXTERNAL_RESOURCE
        && plan.requires_explicit_confirmation() && plan.candidate_ttl_days() >= 1
        && plan.candidate_ttl_days() <= kMaxCandidateTtlDays;
}

bool matchesPreviewedPlan(const llm::ProjectMemoryImportPlan& applied,
    const llm::ProjectMemoryImportPlan& previewed)
{
    // Trust and origin are tested on the applied plan against fixed values, not against the
    // preview. The lifetime is only compared, so its 1 to 365 range rests on isSafeImportPlan
    // having passed the preview.
    return applied.plan_sha256() == previewed.plan_sha256()
        && applied.candidate_ttl_days() == previewed.candidate_ttl_days()
        && applied.resulting_trust_level() == llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE
        && applied.resulting_origin() == llm::WORKSPACE_MEMORY_ORIGIN_EXTERNAL_RESOURCE;
}

bool isValidRebuildReport(const llm::ProjectMemoryIndexRebuildReport& report)
{
    // Tests the length alone. A 32-byte value, the length a page cursor's digest must have, fails
    // here.
    return report.content_sha256().size() == kContentDigestLength;
}

} // namespace ProjectMemoryRules

} // namespace tolvane
