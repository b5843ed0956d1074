/*
 * Renames one message of a list from its local id to its stable id and drops a copy already listed
 * under the stable id.
 */
#include "features/chat/state/message_identity.h"

namespace tolvane {

QList<ChatMessage> adoptStableMessageIdentity(
    const QList<ChatMessage>& messages, const QString& stableId, const QString& localId)
{
    if (stableId.isEmpty() || localId.isEmpty() || stableId == localId)
        return messages;
    qsizetype local = -1;
    for (qsizetype i = 0; i < messages.size() && local < 0; ++i)
        if (messages[i].id == localId)
            local = i;
    if (local < 0)
        return messages;
    QList<ChatMessage> adopted;
    adopted.reserve(messages.size());
    bool duplicateRemoved = false;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (i == local) {
            adopted.append(messages[i].copyWith({.id = stableId}));
        } else if (!duplicateRemoved && messages[i].id == stableId) {
            // With local L and stable S, [S, L, X] becomes [S, X], where S now carries the local
            // content; only the first copy is dropped.
            duplicateRemoved = true;
        } else {
            adopted.append(messages[i]);
        }
    }
    return adopted;
}

} // namespace tolvane
