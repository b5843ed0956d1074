#pragma once

// A stored thread message as the conversation shows it. Tool messages and assistant messages
// with nothing to show give none; an inconsistent voice part throws std::runtime_error.
//
//   if (auto message = mapProjectMessage(stored, sanitizer)) list.append(*message);

#include "features/chat/state/chat_message.h"
#include "features/chat/state/visible_content_filter.h"

#include "brivanta/facade/llm/chat.pb.h"

#include <optional>

namespace tolvane {

std::optional<ChatMessage> mapProjectMessage(
    const brivanta::facade::llm::Message& message, const VisibleContentFilter& visibleContent = {});

NativeAudioMessage mapNativeAudioMessage(
    const brivanta::facade::llm::NativeAudioMessage& message, const VisibleContentFilter& visibleContent = {});

} // namespace tolvane
