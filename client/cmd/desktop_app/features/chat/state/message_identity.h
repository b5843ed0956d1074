#pragma once

// Gives a local message the node agent's id. When the same message was also loaded under its
// stable id (from history), that copy goes, so the list holds it once, where the local one was.

#include "features/chat/state/chat_message.h"

#include <QList>

namespace tolvane {

// The same list when nothing changes (an id empty, both equal, or no message with `localId`).
QList<ChatMessage> adoptStableMessageIdentity(
    const QList<ChatMessage>& messages, const QString& stableId, const QString& localId);

} // namespace tolvane
