/*
 * Fills in what the composer has chosen when a chat run starts. The object hands the current
 * message list a callback; the list calls it with the conversation and the run to start, and fill
 * copies the choices from the container's providers and the page's sources. A watch on the list
 * provider repeats the binding when a new list is built.
 */
#include "features/chat/controller/composer_run_choices.h"

#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/state/reasoning_effort_selection.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/mcp/state/web_search_config_notifier.h"
#include "features/chat/projects/project_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

namespace {

std::vector<std::string> idsOf(const QStringList& ids)
{
    std::vector<std::string> converted;
    converted.reserve(ids.size());
    for (const QString& id : ids)
        converted.push_back(id.toStdString());
    return converted;
}

} // namespace

ModelReasoningCapabilities currentModelReasoningCapabilities(ProviderContainer& scope)
{
    const ChatProject* project = scope.read(currentProjectProvider).project();
    const auto* providers = scope.read(llmProviderListProvider).state().valueOrNull();
    // Stays unset while the provider list has no value, which keeps "not known yet" apart from a
    // loaded list that is empty.
    std::optional<QList<ProviderReasoning>> reasoning;
    if (providers) {
        reasoning.emplace();
        for (const ProviderDetail& provider : *providers)
            reasoning->append({provider.providerId, provider.reasoningCapabilities});
    }
    return currentModelReasoningCapabilities(project ? std::optional(project->providerId) : std::nullopt, reasoning);
}

RunReasoningEffort currentReasoningEffort(ProviderContainer& scope)
{
    return effectiveReasoningEffort(scope.read(reasoningEffortProvider).state(), currentModelReasoningCapabilities(scope));
}

ComposerRunChoices::ComposerRunChoices(ProviderContainer& scope, RunStartSources sources, QObject* parent)
    : QObject(parent), scope_(scope), sources_(std::move(sources))
{
    bind();
    // The first bind covers the list that exists now; this watch covers its replacements.
    listWatch_ = scope_.listen(messageListProvider, this, [this] { bind(); });
}

void ComposerRunChoices::bind()
{
    MessageListNotifier& list = scope_.read(messageListProvider);
    // A notification from the list already bound changes nothing. The pointer clears itself when a
    // list is destroyed, so a new list at the same address is still bound.
    if (bound_ == &list)
        return;
    bound_ = &list;
    // The list may outlive the page: a send after that carries no choices.
    list.setRunChoices([self = QPointer<const ComposerRunChoices>(this)](const MessageListScope& conversation,
                           RunStart& start) {
        if (self)
            self->fill(conversation, start);
    });
}

void ComposerRunChoices::fill(const MessageListScope& conversation, RunStart& start) const
{
    const ChatProject* project = scope_.read(currentProjectProvider).project();
    // Both ids must match: a run for thread t1 of a project now showing t2 must not take t2's
    // choices.
    if (!project || project->id != conversation.projectId || project->threadId != conversation.threadId)
        return;
    // With a tools source, its answer for this thread replaces the project's selection; without
    // one the selection passes unchanged.
    start.selectedToolIds = idsOf(sources_.tools ? sources_.tools(project->threadId, project->selectedToolIds)
                                                 : project->selectedToolIds);
    start.selectedSkillIds = idsOf(project->selectedSkillIds);
    if (sources_.goal)
        start.goal = sources_.goal();
    start.reasoningEffort = currentReasoningEffort(scope_);
    // The mode stored for the thread counts only in an agent project; another project runs as
    // execute whatever was chosen.
    start.collaborationMode = project->isAgent() ? scope_.read(runCollaborationModeProvider).modeOf(project->threadId)
                                                 : RunCollaborationMode::execute;
    start.webSearchEnabled = scope_.read(webSearchConfigProvider).state().config.enabled;
}

} // namespace tolvane
