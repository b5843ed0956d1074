#pragma once

// The message list's providers. The conversation scope is this folder's seam for the current
// project: whoever owns the project list and the current project (with its thread) sets it.
//
//   container.read(conversationScopeProvider).setState(MessageListScope{projectId, threadId});
//   MessageListNotifier& list = container.read(messageListProvider);   // follows the scope
//
// Tests override messageListBackendProvider with a scripted backend.

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_scope.h"
#include "features/chat/state/run_collaboration_modes.h"

#include <memory>
#include <optional>

namespace tolvane {

using ConversationScopeHolder = StateHolder<std::optional<MessageListScope>>;

extern const NotifierProvider<ConversationScopeHolder> conversationScopeProvider;
extern const Provider<std::shared_ptr<MessageListBackend>> messageListBackendProvider;
// Emptied with the profile or space: whoever owns those invalidates it.
extern const NotifierProvider<BackgroundRunRegistry> backgroundRunRegistryProvider;
extern const NotifierProvider<MessageListNotifier> messageListProvider;
// The composer's choice; one for the whole app.
extern const NotifierProvider<StateHolder<RunReasoningEffort>> reasoningEffortProvider;
extern const NotifierProvider<RunCollaborationModes> runCollaborationModeProvider;

} // namespace tolvane
