/*
 * Serves the sidebar from the app's project, run and message state, with task lists and ancestries
 * cached by id. A read that misses the cache stores a loading value, queues the load and returns
 * at once; when the load ends it stores data or an error and emits changed(), upon which views
 * read again. projection() is computed anew from those cached lists at each call and so starts the
 * loads that are still missing. Reloads go through the same load functions, with a counter per
 * project that keeps late answers from overwriting newer ones.
 */
#include "features/sidebar/presentation/project_list_sidebar_model.h"

#include "features/sidebar/presentation/sidebar_log.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

bool isActiveRootTask(const llm::Thread& thread)
{
    return !thread.thread_id().empty() && thread.parent_thread_id().empty() && thread.kind() == llm::THREAD_KIND_USER
        && thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ACTIVE;
}

} // namespace

ProjectListSidebarModel::ProjectListSidebarModel(ProviderContainer& scope, QObject* parent)
    : SidebarModel(parent)
    , scope_(scope)
    , projects_(scope.read(projectListProvider))
    , current_(scope.read(currentProjectProvider))
    , runs_(scope.read(backgroundRunRegistryProvider))
    , threads_(*scope.read(threadGatewayProvider))
{
    const auto changedAgain = [this] { emit changed(); };
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{&projectListProvider,
             &currentProjectProvider, &backgroundRunRegistryProvider}) {
        subscriptions_.push_back(scope.listen(*provider, this, changedAgain));
    }
    // Of the message list only its generation flag shows here: its other publications (one per
    // streamed delta) would rebuild every row for nothing.
    subscriptions_.push_back(scope.listen(messageListProvider, this, [this] { bindMessages(); }));
    // The first call always binds, as messages_ is still null. isRunning() and isGenerating()
    // dereference that pointer without a check, so the constructor must not end before this.
    bindMessages();
}

void ProjectListSidebarModel::bindMessages()
{
    MessageListNotifier& list = scope_.read(messageListProvider);
    // The provider can report a change while the list object is the same one; binding again would
    // only cause a needless rebuild.
    if (&list == messages_) {
        return;
    }
    // Dropped first, so that an earlier list no longer triggers rebuilds. On the first call the
    // connection is empty and nothing is disconnected.
    disconnect(generating_);
    messages_ = &list;
    generating_ = connect(messages_, &MessageListNotifier::generatingChanged, this, [this] { emit changed(); });
    emit changed();
}

const ProjectListState& ProjectListSidebarModel::projects() const
{
    return projects_.state();
}

const ChatProject* ProjectListSidebarModel::currentProject() const
{
    return current_.project();
}

// Asks projectTasks() for each project, so the first call queues a load for every listed project.
// The value is marked as loading while the project list has no value or any task list is loading,
// yet it still carries what could be gathered.
AsyncValue<ThreadSidebarProjection> ProjectListSidebarModel::projection() const
{
    ThreadSidebarProjection projection;
    std::vector<ThreadSidebarEntry> all;
    bool loading = !projects_.state().hasValue();
    if (const ProjectList* list = projects_.state().valueOrNull()) {
        for (const ChatProject& project : *list) {
            const AsyncValue<ThreadList> tasks = projectTasks(project.id);
            loading = loading || tasks.isLoading();
            if (tasks.hasError()) {
                projection.failedProjectIds.append(project.id);
            }
            // Without a value an empty list stands in, so a failed project without tasks to show
            // adds only its id to the failed list.
            for (const llm::Thread& thread : tasks.valueOrNull() ? *tasks.valueOrNull() : ThreadList{}) {
                if (isActiveRootTask(thread)) {
                    all.push_back({project, thread});
                }
            }
        }
    }
    // Ordered by whole seconds of the last message, latest first; a thread without one counts as
    // 0. The stable sort leaves ties in project-list order, so equal times don't swap between two
    // calls.
    std::stable_sort(all.begin(), all.end(), [](const ThreadSidebarEntry& a, const ThreadSidebarEntry& b) {
        return a.thread.last_message_at().seconds() > b.thread.last_message_at().seconds();
    });
    for (const ThreadSidebarEntry& entry : all) {
        if (entry.thread.is_pinned()) {
            projection.pinned.push_back(entry);
        } else if (projection.recent.size() < kRecentCount) {
            projection.recent.push_back(entry);
        }
    }
    AsyncValue<ThreadSidebarProjection> value = AsyncValue<ThreadSidebarProjection>::data(std::move(projection));
    return loading ? value.toLoading() : value;
}

AsyncValue<ThreadList> ProjectListSidebarModel::projectTasks(const QString& projectId) const
{
    const auto found = tasks_.constFind(projectId);
    if (found != tasks_.cend()) {
        return *found;
    }
    // Stored before the load starts, so that further calls in the meantime find an entry and don't
    // queue a second load. A failed load is stored as well, so it is not repeated until a reload.
    tasks_.insert(projectId, AsyncValue<ThreadList>::loading());
    // Started outside the view's build that asked.
    QTimer::singleShot(0, const_cast<ProjectListSidebarModel*>(this),
        [self = const_cast<ProjectListSidebarModel*>(this), projectId] { self->loadTasks(projectId); });
    return AsyncValue<ThreadList>::loading();
}

AsyncValue<ThreadList> ProjectListSidebarModel::ancestry(const QString& threadId) const
{
    // No thread has no ancestors: answered directly, without a cache entry or a request.
    if (threadId.isEmpty()) {
        return AsyncValue<ThreadList>::data({});
    }
    const auto found = ancestries_.constFind(threadId);
    if (found != ancestries_.cend()) {
        return *found;
    }
    ancestries_.insert(threadId, AsyncValue<ThreadList>::loading());
    QTimer::singleShot(0, const_cast<ProjectListSidebarModel*>(this),
        [self = const_cast<ProjectListSidebarModel*>(this), threadId] { self->loadAncestry(threadId); });
    return AsyncValue<ThreadList>::loading();
}

void ProjectListSidebarModel::loadTasks(const QString& projectId)
{
    // Numbers the loads of one project. If load 1 is still waiting when a reload starts load 2,
    // the counter stands at 2 and the answer to load 1 is dropped, whichever arrives first.
    const quint64 load = ++taskLoads_[projectId];
    // The lambda captures nothing and takes all it needs as parameters, because those live in the
    // coroutine frame, while captures would end with the lambda object when this function returns.
    // The guarded pointer tells after the wait whether the model still exists.
    auto run = [](QPointer<ProjectListSidebarModel> self, ThreadGateway& threads, QString id, quint64 load) -> QCoro::Task<void> {
        AsyncValue<ThreadList> result;
        try {
            QCoro::Task<ThreadList> listing = threads.listThreadTree(id.toStdString());
            result = AsyncValue<ThreadList>::data(co_await listing);
        } catch (...) {
            sidebarLogger().w(QStringLiteral("A project's task list could not be loaded"), {.error = std::current_exception()});
            result = AsyncValue<ThreadList>::error(std::current_exception());
        }
        // Only the newest load of the project publishes.
        if (!self || self->taskLoads_.value(id) != load) {
            co_return;
        }
        self->tasks_.insert(id, result);
        emit self->changed();
    };
    launchGuarded(run(this, threads_, projectId, load));
}

void ProjectListSidebarModel::loadAncestry(const QString& threadId)
{
    auto run = [](QPointer<ProjectListSidebarModel> self, ThreadGateway& threads, QString id) -> QCoro::Task<void> {
        AsyncValue<ThreadList> result;
        try {
            QCoro::Task<ThreadList> reading = threads.getThreadAncestry(id.toStdString());
            result = AsyncValue<ThreadList>::data(co_await reading);
        } catch (...) {
            sidebarLogger().w(QStringLiteral("A thread's ancestry could not be loaded"), {.error = std::current_exception()});
            result = AsyncValue<ThreadList>::error(std::current_exception());
        }
        // The model may have been destroyed during the wait, so its cache is touched only after
        // this check.
        if (self) {
            self->ancestries_.insert(id, result);
            emit self->changed();
        }
    };
    launchGuarded(run(this, threads_, threadId));
}

bool ProjectListSidebarModel::isRunning(const llm::Thread& thread) const
{
    const QString threadId = QString::fromStdString(thread.thread_id());
    // The registry covers runs of any thread. The generation flag belongs to the message list
    // alone, so below it counts only for the current project's thread.
    if (runs_.state().contains(threadId)) {
        return true;
    }
    const ChatProject* current = current_.project();
    return current && current->threadId == threadId && messages_->isGenerating();
}

bool ProjectListSidebarModel::isGenerating() const
{
    return messages_->isGenerating();
}

void ProjectListSidebarModel::reloadProjection()
{
    // A copy of the keys, since every reload writes to tasks_ and emits changed(), whose listeners
    // may add entries. Projects that were never asked for are not loaded here.
    const QStringList projectIds = tasks_.keys();
    for (const QString& projectId : projectIds) {
        reloadProjectTasks(projectId);
    }
}

void ProjectListSidebarModel::reloadProjectTasks(const QString& projectId)
{
    tasks_.insert(projectId, tasks_.value(projectId).toLoading());
    // The ancestries of all projects are dropped, as the cache is keyed by thread and not by
    // project. The next ancestry() call for a thread loads it afresh.
    ancestries_.clear();
    emit changed();
    loadTasks(projectId);
}

} // namespace tolvane
