#pragma once

// The user's agent projects as the node agent lists them, each with the thread the sidebar opens,
// plus local changes applied without a reload. After every reload the current project is kept
// valid: its fresh copy, else the first project, else none.
//
//   ProjectListNotifier& projects = ref.read(projectListProvider);
//   co_await projects.createProject(providerId, title);   // listed first and made current
//   co_await projects.refresh();                          // old list stays visible meanwhile
//
// Two counters order overlapping work: a local change raises the mutation revision, a reload the
// reload sequence; a reload publishes only if neither moved while it ran.

#include "features/chat/domain/chat_project.h"
#include "features/chat/projects/current_project_notifier.h"

#include "features/chat/operations/project_gateway.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolvane {

using ProjectList = std::vector<ChatProject>;
using ProjectListState = AsyncValue<ProjectList>;

// What the voice-interaction resolution needs from above this module: the active space as it is
// at each check, and the reload of the project's thread views once it has a new thread.
struct VoiceInteractionResolutionHooks {
    std::function<QString()> activeSpaceId;
    std::function<void(const QString& projectId)> threadViewsChanged;
};

class ProjectListNotifier : public Notifier<ProjectListState> {
public:
    static constexpr std::int32_t kPageSize = 50;
    // A listing longer than this is a node agent that keeps paging; it fails instead of looping.
    static constexpr int kMaxPages = 2000;

    ProjectListNotifier(ProjectGateway& projects, ThreadGateway& threads, CurrentProjectNotifier& current);

    // The first load; its failure becomes the error state.
    void build();

    QCoro::Task<void> refresh();
    // Publishes only while `isAuthorityCurrent` answers true; a failed load is thrown to the
    // caller and the published list stays.
    QCoro::Task<void> refreshForAuthority(std::function<bool()> isAuthorityCurrent);

    QCoro::Task<void> createProject(QString providerId, QString title,
        std::optional<QString> workspacePath = std::nullopt);
    void upsertProject(const ChatProject& project);
    void updateMessageCount(const QString& projectId, int messageCount);
    // The listed entry with this id; none while the list has no value.
    const ChatProject* findProject(const QString& projectId) const;
    // The renamed entry keeps the thread it shows and that thread's counts; a current project on
    // another thread of it stays there.
    QCoro::Task<void> updateProjectTitle(QString projectId, QString title);
    QCoro::Task<brivanta::facade::llm::ProjectPurgeReport> deleteProject(QString projectId, QString requestId,
        brivanta::facade::llm::ProjectWorkspaceDisposition disposition);
    // The project voice conversations use, found or made by the node agent for the expected
    // space, on its voice thread (the same one each time for that project). The space must be the
    // active one before the request, again once the thread exists and again when the entry is
    // listed (after a wait for the first load); otherwise, or when the list is disposed meanwhile,
    // StateError "语音工作区解析期间 Space 已切换", and nothing is listed. The result is listed
    // (upserted); making it current is the caller's.
    QCoro::Task<ChatProject> resolveVoiceInteractionProject(QString expectedSpaceId, QString providerId,
        VoiceInteractionResolutionHooks hooks);

private:
    QCoro::Task<ProjectList> loadProjects();
    QCoro::Task<ProjectList> loadEntries();
    void reconcileCurrentProject(const ProjectList& list, std::uint64_t revision,
        std::optional<std::uint64_t> expectedRefreshSequence = std::nullopt,
        const std::function<bool()>& isAuthorityCurrent = {});
    void publish(ProjectList list);

    ProjectGateway& projects_;
    ThreadGateway& threads_;
    CurrentProjectNotifier& current_;
    std::uint64_t mutationRevision_ = 0;
    std::uint64_t reloadSequence_ = 0;
};

} // namespace tolvane
