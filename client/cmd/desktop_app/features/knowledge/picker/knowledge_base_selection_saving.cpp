/*
 * Writes a new knowledge-base choice for one project to the node agent and then mirrors it in the
 * local project list. The freshest known copy of the project supplies the other tools, and the
 * local list is touched only after the call has succeeded.
 */
#include "features/knowledge/picker/knowledge_base_selection_saving.h"

#include "features/knowledge/picker/knowledge_base_tool_ids.h"

#include "features/chat/operations/project_gateway.h"
#include "features/chat/projects/project_providers.h"

#include <QPointer>

namespace tolvane {

// The project and the ids are taken by value, so the coroutine owns them across the wait.
QCoro::Task<void> updateProjectKnowledgeBases(ProviderContainer& scope, ChatProject openedFor, QStringList chosenIds)
{
    // Held as pointers: the scope may be gone by the time the node agent answers, and with it the
    // holders, which the pointers then tell.
    QPointer<ProjectListNotifier> list = &scope.read(projectListProvider);
    QPointer<CurrentProjectNotifier> current = &scope.read(currentProjectProvider);
    ChatProject base = openedFor;
    if (const ChatProject* now = current->project(); now && now->id == openedFor.id)
        base = *now;
    else if (const ChatProject* listed = list->findProject(openedFor.id))
        base = *listed;
    // Tools {"web", "kb/a"} with the choice {"b"} give {"web", "kb/b"}.
    const QStringList merged = mergeKnowledgeBaseToolIds(base.selectedToolIds, chosenIds);
    std::vector<std::string> toolIds;
    for (const QString& id : merged)
        toolIds.push_back(id.toStdString());
    ProjectGateway* projects = scope.read(projectGatewayProvider);
    QCoro::Task<llm::UpdateProjectResponse> updating =
        projects->updateProject(openedFor.id.toStdString(), ProjectUpdate{.selectedToolIds = std::move(toolIds)});
    co_await updating;
    if (!list || !current)
        co_return;
    // Looked up again because the project may have vanished during the wait; an upsert would then
    // bring it back into the list.
    const ChatProject* now = current->project();
    if ((now && now->id == openedFor.id) || list->findProject(openedFor.id))
        list->upsertProject(base.copyWith({.selectedToolIds = merged}));
}

} // namespace tolvane
