#pragma once

// The two rules on processing settings that the composer and the processing panel share: whether
// a cloud choice still belongs to the routing scope in force, and the return to local processing
// whenever the attachment list changes.

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/capability/capability.pb.h"

#include <optional>

namespace tolvane {

// The text length a file is read with when nobody narrowed it.
inline constexpr quint32 kDefaultAttachmentTextLength = 8000;

// True only for an active-selection scope equal to the current one in profile, generation, space
// and space revision.
bool attachmentScopeMatches(const brivanta::facade::capability::RoutingScope& scope,
    const std::optional<CapabilityRoutingScope>& current);

// Every non-folder attachment back to local processing, keeping its narrowed selection.
PendingChatAttachments resetAttachmentCloudProcessing(const PendingChatAttachments& attachments);

// Local processing of the default text length.
brivanta::facade::llm::AttachmentProcessing defaultAttachmentProcessing();

} // namespace tolvane
