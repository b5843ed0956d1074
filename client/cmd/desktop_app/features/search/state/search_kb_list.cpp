/*
 * Loads the knowledge bases offered as search filters and publishes them as loading, data or
 * error. The list provider watches the login state and builds a new notifier when it changes,
 * handing over a loader only while signed in. The loader turns the service's records into plain id
 * and name entries.
 */
#include "features/search/state/search_kb_list.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/router/route_sources.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

SearchKbListNotifier::SearchKbListNotifier(SearchKbListLoader loader)
{
    if (!loader) {
        setState(AsyncValue<SearchKbList>::data({}));
        return;
    }
    launchGuarded(load(std::move(loader)));
}

// After the await the notifier may be deleted or disposed, so both are checked before the state is
// set. The failure is logged in either case.
QCoro::Task<void> SearchKbListNotifier::load(SearchKbListLoader loader)
{
    QPointer<SearchKbListNotifier> self(this);
    try {
        auto loading = loader();
        SearchKbList list = co_await std::move(loading);
        if (self && self->alive_)
            self->setState(AsyncValue<SearchKbList>::data(std::move(list)));
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("KbFilterChips"));
        log.w(QStringLiteral("[KbFilterChips] Knowledge-base list unavailable"), {.error = LogError(std::current_exception())});
        if (self && self->alive_)
            self->setState(AsyncValue<SearchKbList>::error(std::current_exception()));
    }
}

SearchKbListLoader searchKbListLoaderOf(const KnowledgeBaseGrpcService* service)
{
    return [service]() -> QCoro::Task<SearchKbList> {
        auto listing = service->listKnowledgeBases();
        const KnowledgeBaseListing read = co_await std::move(listing);
        // The mark for a shortened list is carried over, so an incomplete list stays recognisable
        // after the conversion.
        SearchKbList list{.entries = {}, .cutShort = read.cutShort};
        for (const auto& base : read.bases)
            list.entries.push_back({QString::fromStdString(base.knowledge_base_id()), QString::fromStdString(base.name())});
        co_return list;
    };
}

const Provider<SearchKbListLoader> searchKbListLoaderProvider{"searchKbListLoaderProvider",
    [](Ref& ref) { return searchKbListLoaderOf(ref.read(knowledgeBaseServiceProvider)); },
    {&knowledgeBaseServiceProvider}};

const NotifierProvider<SearchKbListNotifier> searchKbListProvider{"searchKbListProvider",
    [](Ref& ref) {
        const bool signedIn = ref.watch(isLoggedInProvider);
        auto notifier = std::make_unique<SearchKbListNotifier>(signedIn ? ref.read(searchKbListLoaderProvider) : SearchKbListLoader());
        // Clears the alive flag when the provider drops the notifier, so that a load still under
        // way no longer publishes.
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&isLoggedInProvider, &searchKbListLoaderProvider}};

} // namespace tolvane
