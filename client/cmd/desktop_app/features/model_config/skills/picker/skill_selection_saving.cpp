/*
 * Saves a project's chosen skills remotely, then mirrors them in the local project list.
 */
#include "features/model_config/skills/picker/skill_selection_saving.h"

#include "features/chat/operations/project_gateway.h"
#include "features/projects/project_providers.h"

namespace tolvane {

QCoro::Task<void> updateProjectSelectedSkills(ProviderContainer& scope, QString projectId, QStringList skillIds)
{
    std::vector<std::string> ids;
    for (const QString& id : skillIds)
        ids.push_back(id.toStdString());
    ProjectGateway* projects = scope.read(projectGatewayProvider);
    QCoro::Task<llm::UpdateProjectResponse> updating =
        projects->updateProject(projectId.toStdString(), ProjectUpdate{.selectedSkillIds = std::move(ids)});
    // If the call throws, the exception passes to the caller and the local list stays as it was.
    co_await updating;
    // Read after the await, since the user may have switched projects meanwhile; another project
    // must not receive these skills.
    const ChatProject* current = scope.read(currentProjectProvider).project();
    if (current && current->id == projectId)
        scope.read(projectListProvider).upsertProject(current->copyWith({.selectedSkillIds = skillIds}));
}

} // namespace tolvane
