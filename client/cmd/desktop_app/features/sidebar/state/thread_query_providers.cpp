/*
 * Defines the cached thread listings by starting a gateway call in each builder and handing its
 * task to a notifier that holds the loading, value or error state. The two listings keyed by
 * project also watch that project's revision, so raising it builds a new member with a new call.
 */
#include "features/sidebar/state/thread_query_providers.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/thread_gateway.h"

#include "core/state/ref.h"

#include <utility>

namespace tolvane {

namespace {

// Adapts the gateway's vector to the list type the notifier holds. A failed listing throws at the
// await and so passes through this task to the notifier.
QCoro::Task<ThreadList> listed(QCoro::Task<std::vector<llm::Thread>> listing)
{
    // Named first: GCC 12 frees a co_await result used inside a braced initializer twice.
    std::vector<llm::Thread> threads = co_await listing;
    co_return ThreadList{std::move(threads)};
}

QCoro::Task<ThreadList> nothingListed()
{
    co_return ThreadList{};
}

// Rebuilt whenever the project's thread views are invalidated.
void watchProjectRevision(Ref& ref, const QString& projectId)
{
    ref.watch(threadViewsRevisionProvider,
        [projectId](const ThreadViewsRevision& revision) { return revision.of(projectId); });
}

} // namespace

const NotifierProviderFamily<ThreadListNotifier, QString> projectTaskListProvider{"projectTaskListProvider",
    [](Ref& ref, const QString& projectId) {
        // Selects only this project's number, so invalidating project A leaves the members of
        // project B cached.
        watchProjectRevision(ref, projectId);
        auto notifier = std::make_unique<ThreadListNotifier>();
        notifier->load(listed(ref.read(threadGatewayProvider)->listUserThreads(projectId.toStdString())));
        return notifier;
    },
    {&threadGatewayProvider}};

const NotifierProviderFamily<ThreadListNotifier, QString> threadTreeProvider{"threadTreeProvider",
    [](Ref& ref, const QString& projectId) {
        watchProjectRevision(ref, projectId);
        auto notifier = std::make_unique<ThreadListNotifier>();
        notifier->load(listed(ref.read(threadGatewayProvider)->listThreadTree(projectId.toStdString())));
        return notifier;
    },
    {&threadGatewayProvider}};

const NotifierProviderFamily<ThreadListNotifier, QString> threadAncestryProvider{"threadAncestryProvider",
    [](Ref& ref, const QString& threadId) {
        auto notifier = std::make_unique<ThreadListNotifier>();
        // Both branches give the notifier a task, so an empty id goes through the same loading
        // path as a real listing.
        notifier->load(threadId.isEmpty()
                ? nothingListed()
                : listed(ref.read(threadGatewayProvider)->getThreadAncestry(threadId.toStdString())));
        return notifier;
    },
    {&threadGatewayProvider}};

} // namespace tolvane
