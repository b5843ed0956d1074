/*
 * Builds one protocol message per draft attachment, then gives each its location: the local path
 * when the agent shares this machine, the uploader's stored message otherwise. All messages are
 * built and all cloud choices checked first, so an outdated choice throws before the machine check
 * and before any upload. The built messages stay parallel to the pending list by index, which the
 * last loop relies on.
 */
#include "features/chat/presentation/composer/attachments/workbench_attachments.h"

#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

// The image flag is tested first, so an attachment with both flags set counts as an image.
llm::AttachmentKind attachmentKindOf(const PendingChatAttachment& attachment)
{
    return attachment.isImage ? llm::ATTACHMENT_KIND_IMAGE
        : attachment.isFolder ? llm::ATTACHMENT_KIND_FOLDER
                              : llm::ATTACHMENT_KIND_FILE;
}

llm::Attachment buildAttachmentMessage(const PendingChatAttachment& attachment)
{
    llm::Attachment message;
    message.set_kind(attachmentKindOf(attachment));
    message.set_name(attachment.name.toStdString());
    message.set_mime_type(attachment.mimeType.toStdString());
    message.set_size(static_cast<std::int64_t>(attachment.size));
    if (!attachment.isFolder) {
        *message.mutable_processing() = attachment.processing.value_or(defaultAttachmentProcessing());
    }
    return message;
}

QCoro::Task<std::vector<llm::Attachment>> prepareWorkbenchAttachments(PendingChatAttachments pending,
    QString providerId, SameMachineCheck isSameMachine, std::optional<CapabilityRoutingScope> scope,
    AttachmentUploader upload)
{
    std::vector<llm::Attachment> built;
    built.reserve(static_cast<std::size_t>(pending.size()));
    for (const PendingChatAttachment& attachment : pending) {
        built.push_back(buildAttachmentMessage(attachment));
    }
    // A cloud choice is only good for the provider and scope it was made under: checked before
    // anything leaves the machine.
    for (const llm::Attachment& message : built) {
        if (!message.has_processing() || message.processing().mode() != llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD) {
            continue;
        }
        // Provider and scope must both match, and a cloud choice that recorded no scope is refused
        // as well.
        const llm::AttachmentProcessing& processing = message.processing();
        if (QString::fromStdString(processing.provider_id()) != providerId || !processing.has_scope()
            || !attachmentScopeMatches(processing.scope(), scope)) {
            throw StateError(QStringLiteral("文件云端处理范围已改变，请重新选择。"));
        }
    }
    // An empty draft returns here without asking for the machine check.
    if (pending.isEmpty()) {
        co_return built;
    }
    const bool sameMachine = co_await isSameMachine();
    for (qsizetype i = 0; i < pending.size(); ++i) {
        llm::Attachment& message = built[static_cast<std::size_t>(i)];
        if (sameMachine) {
            message.set_url(pending[i].path.toStdString());
            continue;
        }
        if (pending[i].isFolder) {
            throw UnsupportedOperationError(QStringLiteral("Remote folder attachments are not supported"));
        }
        QCoro::Task<llm::Attachment> uploading = upload(pending[i]);
        llm::Attachment stored = co_await std::move(uploading);
        // The stored message replaces the built one whole, so the processing chosen in the draft
        // is copied onto it first; whatever processing the uploader returned is dropped.
        if (message.has_processing()) {
            *stored.mutable_processing() = message.processing();
        } else {
            stored.clear_processing();
        }
        message = std::move(stored);
    }
    co_return built;
}

} // namespace tolvane
