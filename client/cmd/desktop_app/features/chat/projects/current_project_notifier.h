#pragma once

// The one project (and thread) the conversation, the run workspace and the run engine work on.
// Starts with none; changes only through setProject and clear.
//
//   CurrentProjectNotifier& current = ref.read(currentProjectProvider);
//   if (const ChatProject* project = current.project()) open(project->threadId);

#include "features/chat/domain/chat_project.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <optional>

namespace tolvane {

using CurrentProjectState = AsyncValue<std::optional<ChatProject>>;

class CurrentProjectNotifier : public Notifier<CurrentProjectState> {
public:
    CurrentProjectNotifier();

    void setProject(std::optional<ChatProject> project);
    void clear();

    // The current project, or null when there is none.
    const ChatProject* project() const;
};

} // namespace tolvane
