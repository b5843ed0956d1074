/*
 * Runs a paged search as coroutines and publishes each stage as one state value. search() takes a
 * snapshot of the inputs and fetches the first page; loadMore() repeats that snapshot with the
 * next token and merges the answer into the held results. Both go through fetchPage(), which
 * checks LAN hits, and both share the request scope, the parameters and the set of seen tokens.
 * After each wait the generation, authority and profile are compared again before anything is
 * published, so loadMore() has meaning only after a search that succeeded.
 */
#include "features/search/state/search_results_notifier.h"

#include "features/search/data/search_state_error.h"
#include "features/search/data/search_texts.h"
#include "features/search/state/search_paging.h"

#include "core/async/guarded_launch.h"
#include "core/services/public_error_message.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

using Value = AsyncValue<SearchState>;

} // namespace

SearchResultsNotifier::SearchResultsNotifier(SearchInputs inputs)
    : Notifier<AsyncValue<SearchState>>(Value::data(SearchState::empty())), inputs_(std::move(inputs))
{
}

SearchResultsNotifier::~SearchResultsNotifier()
{
    dispose();
}

void SearchResultsNotifier::dispose()
{
    // Cleared before the cancel, so a failure that the cancel brings about already counts as
    // stale.
    alive_ = false;
    cancelScope();
}

void SearchResultsNotifier::cancelScope()
{
    if (scope_)
        scope_->cancel();
}

bool SearchResultsNotifier::isCurrent(const std::optional<ProfileIdentityScope>& profile, quint64 generation) const
{
    // The liveness test comes first, so a disposed instance does not call the input getters.
    return alive_ && generation == generation_ && inputs_.authority() == authority_ && inputs_.profile() == profile;
}

void SearchResultsNotifier::search()
{
    cancelScope();
    scope_ = std::make_shared<SearchRpcScope>();
    const std::optional<ProfileIdentityScope> profile = inputs_.profile();
    // A query of blanks alone counts as empty and clears the results without a request. Trimming
    // is for this test only; the request carries the query as typed.
    if (inputs_.query().trimmed().isEmpty() || !profile) {
        setState(Value::data(SearchState::empty()));
        return;
    }
    const quint64 generation = ++generation_;
    // Set before the task is created: a QCoro task runs at once up to its first wait, so a refused
    // target can publish its error inside the next call, and a later loading state would hide it.
    setState(Value::loading());
    launchGuarded(runSearch(generation, *profile));
}

QCoro::Task<void> SearchResultsNotifier::runSearch(quint64 generation, ProfileIdentityScope profile)
{
    // The notifier may be destroyed while the page is awaited. The pointer then turns null and has
    // to be tested before any member is used.
    QPointer<SearchResultsNotifier> self(this);
    try {
        const SearchScope scope = inputs_.scope();
        // Kept as a member because fetchPage() checks LAN hits against it and isCurrent() compares
        // it with the authority of the moment.
        authority_ = inputs_.authority();
        const std::optional<LanSearchTarget> target = inputs_.lanTarget();
        if (scope == SearchScope::knowledgeNetwork || (scope == SearchScope::lan && (!authority_ || !target)))
            throw SearchStateError(search_text::kTargetNotReady);
        if (scope == SearchScope::lan) {
            const AsyncValue<LanSearchCatalog> catalog = inputs_.lanCatalog();
            if (catalog.hasError())
                std::rethrow_exception(catalog.error());
            if (catalog.isLoading() || !catalog.hasValue())
                throw SearchStateError(search_text::kTargetNotReady);
            const auto& entries = catalog.value().entries;
            // A target chosen earlier may have left the catalogue since, so it must still be
            // listed.
            if (std::none_of(entries.begin(), entries.end(), [&](const LanSearchEntry& e) { return e.target == *target; }))
                throw SearchStateError(search_text::kTargetNotReady);
        }
        SearchParams params;
        params.query = inputs_.query();
        params.scope = scope;
        params.mode = inputs_.mode();
        if (scope == SearchScope::local)
            params.knowledgeBaseIds = inputs_.knowledgeBaseIds();
        if (scope == SearchScope::lan)
            params.lanTarget = target;
        // Later pages reuse this snapshot and change just the token, so all pages belong to the
        // same query, scope and mode. The tokens start afresh with it, since a new search may
        // receive one seen before.
        params_ = params;
        tokens_.clear();

        auto fetching = fetchPage(std::nullopt);
        SearchPageResult page = co_await std::move(fetching);
        if (!self || !isCurrent(profile, generation))
            co_return;
        acceptSearchToken(page.nextPageToken, tokens_);
        // Merging into an empty list still removes repeats within the first page.
        std::vector<SearchResult> merged = mergeSearchHits({}, page.hits);
        if (!page.hits.empty() && inputs_.searchSucceeded)
            inputs_.searchSucceeded();
        SearchState state;
        state.authority = authority_;
        state.truncated = page.truncated;
        state.totalCount = page.totalCount;
        state.execution = page.execution;
        state.profile = profile;
        // Counted before the move below takes the list away.
        const int held = static_cast<int>(merged.size());
        state.results = std::move(merged);
        // At 999 results a further page may still be asked for; at 1000 paging ends even if the
        // service has more.
        state.hasMore = page.hasMore() && held < SearchState::kDepthLimit;
        state.reachedDepthLimit = held >= SearchState::kDepthLimit;
        state.nextPageToken = page.nextPageToken;
        setState(Value::data(std::move(state)));
    } catch (...) {
        if (self && isCurrent(profile, generation))
            setState(Value::error(std::current_exception(), publicErrorMessage(std::current_exception())));
    }
}

void SearchResultsNotifier::loadMore()
{
    if (!state().hasValue() || state().isLoading() || state().hasError())
        return;
    const SearchState& held = state().value();
    // A second call while a page is loading stops here, so one token is not requested twice.
    if (held.isLoadingMore || !held.hasMore || held.reachedDepthLimit || !held.profile || inputs_.profile() != held.profile)
        return;
    // Copied before setState() replaces the state that held refers to. The copy also keeps the
    // token, which copyWith() drops from the published loading state.
    const SearchState from = held;
    setState(Value::data(from.copyWith(true)));
    // The generation is passed on unchanged, because a further page belongs to the same search. A
    // new search or clear() raises it and makes this page stale.
    launchGuarded(runLoadMore(generation_, from));
}

QCoro::Task<void> SearchResultsNotifier::runLoadMore(quint64 generation, SearchState from)
{
    QPointer<SearchResultsNotifier> self(this);
    try {
        auto fetching = fetchPage(from.nextPageToken);
        SearchPageResult page = co_await std::move(fetching);
        if (!self || !isCurrent(from.profile, generation))
            co_return;
        acceptSearchToken(page.nextPageToken, tokens_);
        // Pages of a LAN search must describe the same snapshot: a total of 120 on one page and
        // 121 on the next throws.
        if (params_ && params_->scope == SearchScope::lan
            && (page.totalCount != from.totalCount || page.truncated != from.truncated))
            throw SearchStateError(search_text::kLanSnapshotDrift);
        std::vector<SearchResult> merged = mergeSearchHits(from.results, page.hits);
        bool limit = false;
        // With 990 held and 20 new results the 1010 are cut to 1000, and paging ends.
        if (merged.size() >= static_cast<size_t>(SearchState::kDepthLimit)) {
            merged.resize(SearchState::kDepthLimit);
            limit = true;
        }
        setState(Value::data(from.copyWith(false,
            {.results = std::move(merged), .hasMore = page.hasMore() && !limit, .reachedDepthLimit = limit,
                .totalCount = page.totalCount, .nextPageToken = page.nextPageToken, .error = std::nullopt})));
    } catch (...) {
        if (self && isCurrent(from.profile, generation))
            setState(Value::data(from.copyWith(false,
                {.hasMore = false, .error = publicErrorMessage(std::current_exception())})));
    }
}

QCoro::Task<SearchPageResult> SearchResultsNotifier::fetchPage(std::optional<QString> token)
{
    if (!params_)
        throw SearchStateError(search_text::kContextGone);
    // Parameters, scope and authority are copied into the coroutine, since a new search may
    // replace the members during the wait. The shared pointer also keeps the scope alive for the
    // loader, which gets a raw pointer.
    const SearchParams params = params_->copyWith(std::move(token));
    std::shared_ptr<SearchRpcScope> scope = scope_;
    const std::optional<SearchAuthority> authority = authority_;
    auto loading = inputs_.loadPage(params, scope.get());
    SearchPageResult page = co_await std::move(loading);
    if (params.scope == SearchScope::lan) {
        for (const SearchResult& hit : page.hits) {
            // One hit from another space, target or source, or one with a source path, rejects the
            // whole page.
            const bool belongs = authority && hit.spaceId == authority->spaceId && hit.lanTarget == params.lanTarget
                && hit.source == SearchResultSource::lan && hit.sourcePath.isEmpty();
            if (!belongs)
                throw SearchStateError(search_text::kLanResponseConflict);
        }
    }
    co_return page;
}

void SearchResultsNotifier::clear()
{
    cancelScope();
    // Makes an answer still on its way stale, so it cannot fill the emptied list again.
    ++generation_;
    params_.reset();
    tokens_.clear();
    setState(Value::data(SearchState::empty()));
}

} // namespace tolvane
