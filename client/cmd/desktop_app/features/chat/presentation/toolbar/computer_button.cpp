/*
 * Keeps one computer control button pointed at the current project's thread and the active space,
 * recomputing the scope whenever either provider reports a change.
 */
#include "features/chat/presentation/toolbar/computer_button.h"

#include "features/chat/projects/project_providers.h"

#include "features/computer_use/presentation/computer_control_button.h"

#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/workspace/active_space_providers.h"

#include <QHBoxLayout>

namespace tolvane {

ComputerButton::ComputerButton(ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , container_(container)
    , button_(new ComputerControlButton(container, std::nullopt, this))
{
    rowLayout(this, {0, 0, 0, 0})->addWidget(button_);
    projectWatch_ = container_.listen(currentProjectProvider, this, [this] { sync(); });
    spaceWatch_ = container_.listen(activeSpaceIdProvider, this, [this] { sync(); });
    // The button was built without a scope, so it gets its first one here.
    sync();
}

void ComputerButton::sync()
{
    std::optional<ComputerScope> scope;
    const ChatProject* project = container_.read(currentProjectProvider).project();
    // Without a project or thread id the scope stays empty and is still passed on, which clears
    // the previous thread's scope.
    if (project && !project->threadId.isEmpty())
        scope = ComputerScope{container_.read(activeSpaceIdProvider), project->threadId};
    button_->setScope(std::move(scope));
}

} // namespace tolvane
