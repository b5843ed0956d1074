/*
 * Goes through the persisted messages in their order, choosing the stored or the listed copy by
 * id, then adds streaming messages that are not stored yet.
 */
#include "features/chat/state/native_audio_history_merge.h"

#include <QHash>
#include <QSet>

namespace tolvane {

namespace {

bool unfinished(const ChatMessage& message)
{
    return message.isStreaming || message.status == MessageStatus::streaming || message.status == MessageStatus::pending;
}

} // namespace

QList<ChatMessage> mergeNativeAudioHistory(const QList<ChatMessage>& persisted, const QList<ChatMessage>& listed)
{
    // The pointers refer into `listed`, which must stay unchanged while the map is used.
    QHash<QString, const ChatMessage*> listedById;
    for (const ChatMessage& message : listed) {
        listedById.insert(message.id, &message);
    }
    QList<ChatMessage> merged;
    merged.reserve(persisted.size());
    QSet<QString> persistedIds;
    for (const ChatMessage& stored : persisted) {
        persistedIds.insert(stored.id);
        const ChatMessage* shown = listedById.value(stored.id, nullptr);
        // An interrupted listed answer yields to a stored completed one, but stays when the stored
        // one is still streaming, because that copy is not final either.
        const bool keepShown = shown
            && (shown->isStreaming || (shown->status == MessageStatus::connectionInterrupted && unfinished(stored)));
        if (!keepShown) {
            merged.append(stored);
            continue;
        }
        ChatMessage kept = *shown;
        kept.nativeAudio = stored.nativeAudio;
        merged.append(std::move(kept));
    }
    for (const ChatMessage& message : listed) {
        // The id check keeps a streaming message that is already merged from appearing twice.
        if (message.isStreaming && !persistedIds.contains(message.id)) {
            merged.append(message);
        }
    }
    return merged;
}

} // namespace tolvane
