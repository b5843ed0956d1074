#pragma once

// The sidebar's model over the app's sidebar state: the project list and current project, the
// cross-project projection, each project's task list and a thread's ancestry from the thread
// query providers, and the pending reconciliations of the branch controller. A family member is
// first read outside the view's build that asks for it; until then it shows as loading. While it
// lives, the runs going on in other threads are watched to their end.
//
//   SidebarStateModel model(container);
//   auto* list = new ProjectListView(model, actions, onNewTask);

#include "features/sidebar/presentation/sidebar_model.h"

#include "core/state/subscription.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace tolvane {

class BackgroundRunRegistry;
class CurrentProjectNotifier;
class MessageListNotifier;
class ProviderContainer;

class SidebarStateModel : public SidebarModel {
    Q_OBJECT
public:
    explicit SidebarStateModel(ProviderContainer& scope, QObject* parent = nullptr);

    const ProjectListState& projects() const override;
    const ChatProject* currentProject() const override;
    AsyncValue<ThreadSidebarProjection> projection() const override;
    AsyncValue<Threads> projectTasks(const QString& projectId) const override;
    AsyncValue<Threads> ancestry(const QString& threadId) const override;
    std::vector<ThreadLifecyclePendingReconciliation> pendingReconciliations() const override;
    bool isRunning(const brivanta::facade::llm::Thread& thread) const override;
    bool isGenerating() const override;
    void reloadProjection() override;
    void reloadProjectTasks(const QString& projectId) override;

private:
    enum class Listing { tasks, ancestry };

    AsyncValue<Threads> listing(Listing kind, const QString& key) const;
    void follow(Listing kind, const QString& key);
    // Follows the message list's generation flag; a reload replaces the list, so it binds again.
    void bindMessages();

    ProviderContainer& scope_;
    ProjectListNotifier& projects_;
    CurrentProjectNotifier& current_;
    BackgroundRunRegistry& runs_;
    MessageListNotifier* messages_ = nullptr;
    QMetaObject::Connection generating_;
    std::vector<Subscription> subscriptions_;
    // The listings followed so far, by kind and key; a key asked for is followed once.
    QSet<QString> followed_[2];
    mutable QSet<QString> requested_[2];
    // The last projection with a value: a reload keeps it on screen.
    mutable AsyncValue<ThreadSidebarProjection> lastProjection_;
};

} // namespace tolvane
