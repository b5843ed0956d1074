#pragma once

// What the attachment processing suites attach and route under: a pending file by name, the
// active space's scope, and that scope as the wire carries it.

#include "core/services/capability_routing_scope.h"
#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include <QString>

namespace tolvane::test {

inline const CapabilityRoutingScope kScope{QStringLiteral("u1"), 2, QStringLiteral("s1"), 5};

inline brivanta::facade::capability::RoutingScope wireScope(const CapabilityRoutingScope& scope)
{
    namespace capability = brivanta::facade::capability;
    capability::RoutingScope made;
    made.set_authority_kind(capability::ROUTING_AUTHORITY_KIND_ACTIVE_SELECTION);
    made.set_profile_id(scope.profileId.toStdString());
    made.set_profile_generation(scope.profileGeneration);
    made.set_space_id(scope.spaceId.toStdString());
    made.set_space_revision(scope.spaceRevision);
    return made;
}

inline PendingChatAttachment file(const QString& name, bool image = false, bool folder = false)
{
    PendingChatAttachment made;
    made.name = name;
    made.path = QStringLiteral("/tmp/") + name;
    made.isImage = image;
    made.isFolder = folder;
    return made;
}

} // namespace tolvane::test
