// The message list's refresh of cloud voice audio: the persisted thread merged into what is shown.

#include "features/chat/state/message_list_notifier.h"

#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/native_audio_history_merge.h"

#include <QPointer>

namespace tolvane {

QCoro::Task<void> MessageListNotifier::refreshNativeAudioHistory(std::function<bool()> stillWanted)
{
    if (!boundScope_) {
        co_return;
    }
    QPointer<MessageListNotifier> self(this);
    const MessageListScope scope = *boundScope_;
    const quint64 read = ++historyReads_;
    QList<ChatMessage> persisted = co_await backend_.loadMessages(scope);
    if (!self || !isCurrentScope(scope) || read != historyReads_ || !state().hasValue()
        || (stillWanted && !stillWanted())) {
        co_return;
    }
    const MessageListValue& listed = state().value();
    publish(mergeNativeAudioHistory(persisted, listed ? *listed : QList<ChatMessage>()), true);
}

} // namespace tolvane
