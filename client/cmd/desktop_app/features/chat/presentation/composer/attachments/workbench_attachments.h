#pragma once

// Turns the draft's pending attachments into the Attachment messages of a run start or guidance
// send. On the node agent's own machine it reads them by path; elsewhere each file is uploaded
// first, one after another. The preparation fails as a whole (nothing is sent): a cloud choice
// whose provider or scope changed, a folder on another machine, or a failed upload.
//
//   auto attachments = co_await prepareWorkbenchAttachments(pending, providerId, sameMachine,
//       scope, [&](PendingChatAttachment a) { return upload(a, projectId); });

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "core/services/capability_routing_scope.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace tolvane {

using SameMachineCheck = std::function<QCoro::Task<bool>()>;
using AttachmentUploader = std::function<QCoro::Task<brivanta::facade::llm::Attachment>(PendingChatAttachment)>;

// Image, folder or file, as the agent protocol names the attachment's kind.
brivanta::facade::llm::AttachmentKind attachmentKindOf(const PendingChatAttachment& attachment);

// The message of one pending attachment before any upload: kind, name, MIME type, size and the
// processing (none for a folder; local processing of 8000 characters when it has none).
brivanta::facade::llm::Attachment buildAttachmentMessage(const PendingChatAttachment& attachment);

QCoro::Task<std::vector<brivanta::facade::llm::Attachment>> prepareWorkbenchAttachments(
    PendingChatAttachments pending, QString providerId, SameMachineCheck isSameMachine,
    std::optional<CapabilityRoutingScope> scope, AttachmentUploader upload);

} // namespace tolvane
