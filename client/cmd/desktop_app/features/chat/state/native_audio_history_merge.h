#pragma once

// The chat's messages after the thread's persisted history was read again for the audio of cloud
// voice turns (transcripts and usage arrive after the run): the persisted message wins unless the
// listed one is still streaming, or was interrupted while the persisted one is still streaming or
// pending; then the listed one stays, with the persisted native audio. Listed streaming messages
// the thread does not have yet stay at the end.
//
//   list = mergeNativeAudioHistory(persisted, list);

#include "features/chat/state/chat_message.h"

#include <QList>

namespace tolvane {

QList<ChatMessage> mergeNativeAudioHistory(const QList<ChatMessage>& persisted, const QList<ChatMessage>& listed);

} // namespace tolvane
