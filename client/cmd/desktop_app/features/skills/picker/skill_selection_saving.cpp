#include "features/skills/picker/skill_selection_saving.h"

#include "features/chat/operations/project_gateway.h"
#include "features/chat/projects/project_providers.h"

#include <QPointer>

namespace tolvane {

QCoro::Task<void> updateProjectSelectedSkills(ProviderContainer& scope, QString projectId, QStringList skillIds)
{
    std::vector<std::string> ids;
    for (const QString& id : skillIds)
        ids.push_back(id.toStdString());
    // Taken before the wait: the scope may be gone by the time the node agent answers, and with
    // it the holders, which the pointers then tell.
    QPointer<CurrentProjectNotifier> current = &scope.read(currentProjectProvider);
    QPointer<ProjectListNotifier> list = &scope.read(projectListProvider);
    ProjectGateway* projects = scope.read(projectGatewayProvider);
    QCoro::Task<llm::UpdateProjectResponse> updating =
        projects->updateProject(projectId.toStdString(), ProjectUpdate{.selectedSkillIds = std::move(ids)});
    co_await updating;
    if (!current || !list)
        co_return;
    const ChatProject* now = current->project();
    if (now && now->id == projectId)
        list->upsertProject(now->copyWith({.selectedSkillIds = skillIds}));
}

} // namespace tolvane
