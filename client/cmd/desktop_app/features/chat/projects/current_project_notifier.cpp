/*
 * Holds an optional project inside a data state, so having no project is a value too, neither
 * loading nor an error.
 */
#include "features/chat/projects/current_project_notifier.h"

namespace tolvane {

CurrentProjectNotifier::CurrentProjectNotifier()
    : Notifier<CurrentProjectState>(CurrentProjectState::data(std::nullopt))
{
}

void CurrentProjectNotifier::setProject(std::optional<ChatProject> project)
{
    setState(CurrentProjectState::data(std::move(project)));
}

void CurrentProjectNotifier::clear()
{
    setProject(std::nullopt);
}

const ChatProject* CurrentProjectNotifier::project() const
{
    const auto* value = state().valueOrNull();
    // The pointer reaches into the state; copy the project before a setProject or co_await.
    return value && value->has_value() ? &**value : nullptr;
}

} // namespace tolvane
