#pragma once

// The voice-interaction project for a wake conversation: found or made by the node agent for the
// space, on its voice thread, listed in the sidebar with that thread's views reloaded.
//
//   const VoiceInteractionProjectResolver& resolve = container.read(voiceInteractionProjectResolverProvider);
//   ChatProject project = co_await resolve(providerId, spaceId);   // the caller makes it current

#include "features/chat/domain/chat_project.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

using VoiceInteractionProjectResolver =
    std::function<QCoro::Task<ChatProject>(QString providerId, QString expectedSpaceId)>;

extern const Provider<VoiceInteractionProjectResolver> voiceInteractionProjectResolverProvider;

} // namespace tolvane
