/*
 * Serves the sidebar's reads from the scope's providers and turns their publications into one
 * changed() signal. Fixed sources are subscribed at construction; task lists and ancestries are
 * subscribed on first request, one event-loop turn later, and answer loading until then. The
 * message list is followed separately for its generating flag. Reloads return nothing: their
 * outcome reaches views through the same subscriptions.
 */
#include "features/sidebar/presentation/sidebar_state_model.h"

#include "features/sidebar/state/background_run_watchers.h"
#include "features/sidebar/state/thread_branch_providers.h"
#include "features/sidebar/state/thread_query_providers.h"
#include "features/sidebar/state/thread_sidebar_projection_provider.h"

#include "features/chat/state/background_run_registry.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/state/provider_container.h"

#include <QTimer>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// `kind` is a Listing cast to int, so Listing::tasks has to be 0; any other value selects the
// ancestry.
const NotifierProviderFamily<ThreadListNotifier, QString>& familyOf(int kind)
{
    return kind == 0 ? projectTaskListProvider : threadAncestryProvider;
}

} // namespace

SidebarStateModel::SidebarStateModel(ProviderContainer& scope, QObject* parent)
    : SidebarModel(parent)
    , scope_(scope)
    , projects_(scope.read(projectListProvider))
    , current_(scope.read(currentProjectProvider))
    , runs_(scope.read(backgroundRunRegistryProvider))
{
    const auto changedAgain = [this] { emit changed(); };
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{&projectListProvider,
             &currentProjectProvider, &backgroundRunRegistryProvider, &threadSidebarProjectionProvider,
             &threadLifecyclePendingReconciliationsProvider}) {
        subscriptions_.push_back(scope.listen(*provider, this, changedAgain));
    }
    // Of the message list only its generation flag shows here: its other publications (one per
    // streamed delta) would rebuild every row for nothing.
    subscriptions_.push_back(scope.listen(messageListProvider, this, [this] { bindMessages(); }));
    // Binds once by hand, so messages_ is set before isRunning() or isGenerating() uses it.
    bindMessages();
    new BackgroundRunWatchers(scope, this);
}

void SidebarStateModel::bindMessages()
{
    MessageListNotifier& list = scope_.read(messageListProvider);
    // The listener also fires when the same notifier merely publishes new state; comparing
    // addresses drops those and lets only a replaced notifier through.
    if (&list == messages_) {
        return;
    }
    disconnect(generating_);
    messages_ = &list;
    generating_ = connect(messages_, &MessageListNotifier::generatingChanged, this, [this] { emit changed(); });
    // The new list may differ from the old one in whether it is generating, so views have to ask
    // again.
    emit changed();
}

const ProjectListState& SidebarStateModel::projects() const
{
    return projects_.state();
}

const ChatProject* SidebarStateModel::currentProject() const
{
    return current_.project();
}

// Remembers the last projection that had a value and falls back on it when the provider has none:
// an error or loading state is then laid over the old value. Before any value has arrived, the
// provider's bare state is returned.
AsyncValue<ThreadSidebarProjection> SidebarStateModel::projection() const
{
    const AsyncValue<ThreadSidebarProjection>& value = scope_.read(threadSidebarProjectionProvider);
    if (value.hasValue()) {
        lastProjection_ = value;
        return value;
    }
    if (lastProjection_.hasValue()) {
        return value.hasError() ? lastProjection_.toError(value.error(), value.errorText()) : lastProjection_.toLoading();
    }
    return value;
}

AsyncValue<Threads> SidebarStateModel::projectTasks(const QString& projectId) const
{
    return listing(Listing::tasks, projectId);
}

AsyncValue<Threads> SidebarStateModel::ancestry(const QString& threadId) const
{
    return listing(Listing::ancestry, threadId);
}

// For a new key, the first call queues follow() and returns loading; further calls before the
// timer fires also return loading but queue nothing. After follow() has emitted changed(), the
// view asks again and gets the provider's state.
AsyncValue<Threads> SidebarStateModel::listing(Listing kind, const QString& key) const
{
    const int index = int(kind);
    if (!followed_[index].contains(key)) {
        // Read (and so started) outside the view's build that asked.
        if (!requested_[index].contains(key)) {
            requested_[index].insert(key);
            auto* self = const_cast<SidebarStateModel*>(this);
            // With the model as context object, the queued call is dropped if the model is
            // destroyed first. The const_cast is needed because follow() changes the model and
            // emits.
            QTimer::singleShot(0, self, [self, kind, key] { self->follow(kind, key); });
        }
        return AsyncValue<Threads>::loading();
    }
    const AsyncValue<ThreadList>& listed = scope_.read(familyOf(index)(key)).state();
    AsyncValue<Threads> value = listed.hasValue() ? AsyncValue<Threads>::data(listed.value().threads)
                                                  : AsyncValue<Threads>::loading();
    // Checked before loading, so a failed list reports its error even while it reloads; threads it
    // still has stay in the value.
    if (listed.hasError()) {
        return value.toError(listed.error(), listed.errorText());
    }
    // A reload with threads at hand becomes loading that keeps them, so rows need not vanish;
    // without threads, `value` is loading already.
    return listed.isLoading() && listed.hasValue() ? value.toLoading() : value;
}

void SidebarStateModel::follow(Listing kind, const QString& key)
{
    const int index = int(kind);
    subscriptions_.push_back(scope_.listen(familyOf(index)(key), this, [this] { emit changed(); }));
    scope_.read(familyOf(index)(key));
    // Marked before the signal, because a view may call listing() from its changed() handler and
    // would otherwise be told loading again.
    followed_[index].insert(key);
    emit changed();
}

std::vector<ThreadLifecyclePendingReconciliation> SidebarStateModel::pendingReconciliations() const
{
    std::vector<ThreadLifecyclePendingReconciliation> entries;
    // Only the entries are handed out, in the map's own order; the identity keys are dropped.
    for (const auto& [identity, entry] : scope_.read(threadLifecyclePendingReconciliationsProvider).state()) {
        entries.push_back(entry);
    }
    return entries;
}

bool SidebarStateModel::isRunning(const llm::Thread& thread) const
{
    const QString threadId = QString::fromStdString(thread.thread_id());
    // A registered background run is enough by itself. Otherwise the thread must be the current
    // project's and the conversation must be generating, so an idle current thread gives false.
    if (runs_.state().contains(threadId)) {
        return true;
    }
    const ChatProject* current = current_.project();
    return current && current->threadId == threadId && messages_->isGenerating();
}

bool SidebarStateModel::isGenerating() const
{
    return messages_->isGenerating();
}

void SidebarStateModel::reloadProjection()
{
    retryFailedSidebarProjects(scope_);
}

void SidebarStateModel::reloadProjectTasks(const QString& projectId)
{
    // Marks this project's views as outdated instead of touching its list; no changed() is emitted
    // here, so a redraw waits for a provider to publish.
    scope_.read(threadViewsRevisionProvider).invalidate(projectId);
}

} // namespace tolvane
