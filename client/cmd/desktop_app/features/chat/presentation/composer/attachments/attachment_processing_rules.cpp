/*
 * Compares a routing scope with the current one field by field, and rebuilds an attachment list
 * with its files set to local processing.
 */
#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"

#include "features/llm/data/chat/attachment_processing.h"

namespace tolvane {

namespace capability = brivanta::facade::capability;
namespace llm = brivanta::facade::llm;

bool attachmentScopeMatches(const capability::RoutingScope& scope, const std::optional<CapabilityRoutingScope>& current)
{
    if (!current || scope.authority_kind() != capability::ROUTING_AUTHORITY_KIND_ACTIVE_SELECTION) {
        return false;
    }
    // All four must agree: a scope saved at space revision 5 no longer matches once the current
    // one is at 6, even in the same space.
    return QString::fromStdString(scope.profile_id()) == current->profileId
        && static_cast<std::int64_t>(scope.profile_generation()) == current->profileGeneration
        && QString::fromStdString(scope.space_id()) == current->spaceId
        && static_cast<std::int64_t>(scope.space_revision()) == current->spaceRevision;
}

llm::AttachmentProcessing defaultAttachmentProcessing()
{
    llm::AttachmentProcessing processing;
    processing.set_mode(llm::FILE_PROCESSING_MODE_LOCAL);
    processing.set_text_length(kDefaultAttachmentTextLength);
    return processing;
}

PendingChatAttachments resetAttachmentCloudProcessing(const PendingChatAttachments& attachments)
{
    PendingChatAttachments reset;
    reset.reserve(attachments.size());
    for (const PendingChatAttachment& attachment : attachments) {
        // Folders pass through untouched and keep their place, so the result has the same length
        // and order as the input.
        if (attachment.isFolder) {
            reset.append(attachment);
            continue;
        }
        // A file without settings starts from the default; one that has them is changed on a copy,
        // leaving the caller's list as it was.
        llm::AttachmentProcessing processing = attachment.processing.value_or(defaultAttachmentProcessing());
        AttachmentProcessingChoice::chooseLocal(processing);
        PendingChatAttachment local = attachment;
        local.processing = std::move(processing);
        reset.append(std::move(local));
    }
    return reset;
}

} // namespace tolvane
