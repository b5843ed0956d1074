/*
 * Fills in how attachments are processed and turns edited numbers into the unsigned values the
 * messages hold. Choosing the provider's cloud first tests the policy against the current scope,
 * then copies the policy's identity into the attachments; choosing local removes that identity
 * again.
 */
#include "features/llm/data/chat/attachment_processing.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/providers/provider_file_policy.h"

#include <QUrl>

#include <algorithm>
#include <limits>

namespace tolvane {

namespace AttachmentProcessingChoice {

namespace {

// Every kind but a folder counts, an unspecified one included.
bool isFileOrImage(const llm::Attachment& attachment)
{
    return attachment.kind() != llm::ATTACHMENT_KIND_FOLDER;
}

// Clamps before the cast, which would otherwise wrap: -5 becomes 0, and 5,000,000,000 becomes
// 4,294,967,295 instead of 705,032,704.
std::uint32_t clampToUnsigned(qint64 value)
{
    return static_cast<std::uint32_t>(
        std::clamp<qint64>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

bool offersProviderCloud(const llm::ProviderFilePolicy& policy,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    // A relative text such as "files/upload" is also a valid QUrl, so scheme and host are tested
    // separately.
    const QUrl endpoint(QString::fromStdString(policy.endpoint()), QUrl::StrictMode);
    return policy.supports_vision() && endpoint.isValid() && !endpoint.scheme().isEmpty()
        && !endpoint.host().isEmpty()
        && ProviderFilePolicies::isCurrent(policy, policy.provider_id(), currentScope);
}

void chooseProviderCloud(std::vector<llm::Attachment>& attachments, const llm::ProviderFilePolicy& policy,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    // Checked before the loop, so a refusal leaves no attachment half bound.
    if (!offersProviderCloud(policy, currentScope))
        throw LlmRequestError("provider does not process attachments in the current scope");
    for (auto& attachment : attachments) {
        if (!isFileOrImage(attachment))
            continue;
        // Creates the processing message if absent and otherwise edits it in place, keeping fields
        // not set here, such as selections.
        auto* processing = attachment.mutable_processing();
        processing->set_mode(llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
        processing->set_provider_id(policy.provider_id());
        processing->set_provider_revision(policy.provider_revision());
        processing->set_space_id(policy.space_id());
        processing->set_provider_config_sha256(policy.provider_config_sha256());
        *processing->mutable_scope() = policy.scope();
    }
}

void chooseLocal(llm::AttachmentProcessing& processing)
{
    processing.set_mode(llm::FILE_PROCESSING_MODE_LOCAL);
    processing.clear_provider_id();
    processing.clear_provider_revision();
    processing.clear_space_id();
    processing.clear_provider_config_sha256();
    processing.clear_scope();
}

std::uint32_t textStartFromPosition(qint64 oneBasedPosition)
{
    // Position 1 gives offset 0; position 0 gives -1, which is clamped to 0.
    return clampToUnsigned(oneBasedPosition - 1);
}

llm::AttachmentImageRegion newImageRegion()
{
    llm::AttachmentImageRegion region;
    region.set_x(0);
    region.set_y(0);
    region.set_width(kDefaultRegionSide);
    region.set_height(kDefaultRegionSide);
    return region;
}

std::uint32_t regionValue(qint64 typed)
{
    return clampToUnsigned(typed);
}

} // namespace AttachmentProcessingChoice

} // namespace tolvane
