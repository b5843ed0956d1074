#pragma once

// The results of the knowledge search page: runs a search for the submitted inputs, loads further
// pages when the list asks, merges them without duplicates, stops at 1000 results, and drops
// every answer that no longer belongs to the current search (another generation, authority or
// profile). The provider is rebuilt, empty, whenever an input changes.
//
//   container.read(searchQueryProvider).setState(QStringLiteral("合同"));
//   container.read(searchResultsProvider).search();      // re-read: the query rebuilt it
//   notifier.loadMore();                                 // near the end of the list

#include "features/search/data/search_records.h"
#include "features/search/state/search_state.h"

#include "core/search_rpc/search_rpc_scope.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

using SearchPageLoader = std::function<QCoro::Task<SearchPageResult>(SearchParams, SearchRpcScope*)>;

// What the notifier reads of its providers, each time it asks.
struct SearchInputs {
    std::function<std::optional<ProfileIdentityScope>()> profile;
    std::function<std::optional<SearchAuthority>()> authority;
    std::function<QString()> query;
    std::function<SearchScope()> scope;
    std::function<SearchMode()> mode;
    std::function<QStringList()> knowledgeBaseIds;
    std::function<std::optional<LanSearchTarget>()> lanTarget;
    // The LAN catalogue as it stands; loading or failed refuses a LAN search.
    std::function<AsyncValue<LanSearchCatalog>()> lanCatalog;
    SearchPageLoader loadPage;
    // Told once per search whose first page has hits.
    std::function<void()> searchSucceeded;
};

class SearchResultsNotifier : public Notifier<AsyncValue<SearchState>> {
    Q_OBJECT
public:
    explicit SearchResultsNotifier(SearchInputs inputs);
    ~SearchResultsNotifier() override;

    void search();
    void loadMore();
    void clear();
    // The provider dropped this instance: every answer from now on is stale.
    void dispose();

private:
    QCoro::Task<void> runSearch(quint64 generation, ProfileIdentityScope profile);
    QCoro::Task<void> runLoadMore(quint64 generation, SearchState from);
    QCoro::Task<SearchPageResult> fetchPage(std::optional<QString> token);
    bool isCurrent(const std::optional<ProfileIdentityScope>& profile, quint64 generation) const;
    void cancelScope();

    SearchInputs inputs_;
    std::shared_ptr<SearchRpcScope> scope_;
    std::optional<SearchParams> params_;
    QSet<QString> tokens_;
    std::optional<SearchAuthority> authority_;
    quint64 generation_ = 1;
    bool alive_ = true;
};

} // namespace tolvane
