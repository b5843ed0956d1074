#pragma once

// The sidebar's model over the project state of the running app, until the sidebar projection
// and the branch controller take its place: the project list and current project as they are,
// each project's active tasks and a thread's ancestry loaded on first use, pinned tasks and the
// eight most recent derived from the loaded lists. No reconciliations are pending here.
//
//   ProjectListSidebarModel model(container);
//   auto* list = new ProjectListView(model, actions, addWorkspace);

#include "features/sidebar/presentation/sidebar_model.h"

#include "core/state/subscription.h"

#include <QHash>

#include <vector>

namespace tolvane {

class BackgroundRunRegistry;
class CurrentProjectNotifier;
class MessageListNotifier;
class ProviderContainer;
class ThreadGateway;

class ProjectListSidebarModel : public SidebarModel {
    Q_OBJECT
public:
    static constexpr std::size_t kRecentCount = 8;

    explicit ProjectListSidebarModel(ProviderContainer& scope, QObject* parent = nullptr);

    const ProjectListState& projects() const override;
    const ChatProject* currentProject() const override;
    AsyncValue<ThreadSidebarProjection> projection() const override;
    AsyncValue<ThreadList> projectTasks(const QString& projectId) const override;
    AsyncValue<ThreadList> ancestry(const QString& threadId) const override;
    std::vector<PendingLifecycleReconciliation> pendingReconciliations() const override { return {}; }
    bool isRunning(const brivanta::facade::llm::Thread& thread) const override;
    bool isGenerating() const override;
    void reloadProjection() override;
    void reloadProjectTasks(const QString& projectId) override;

private:
    void loadTasks(const QString& projectId);
    void loadAncestry(const QString& threadId);

    // Follows the message list's generation flag; a reload replaces the list, so it binds again.
    void bindMessages();

    ProviderContainer& scope_;
    ProjectListNotifier& projects_;
    CurrentProjectNotifier& current_;
    BackgroundRunRegistry& runs_;
    MessageListNotifier* messages_ = nullptr;
    QMetaObject::Connection generating_;
    ThreadGateway& threads_;
    std::vector<Subscription> subscriptions_;
    mutable QHash<QString, AsyncValue<ThreadList>> tasks_;
    mutable QHash<QString, AsyncValue<ThreadList>> ancestries_;
    QHash<QString, quint64> taskLoads_;
};

} // namespace tolvane
