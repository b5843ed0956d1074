#pragma once

// The knowledge search holders: the inputs that the page and its controls set (query, scope,
// mode, knowledge bases, LAN target), the results, the LAN catalogue and LAN details, and the
// loaders through which they reach SearchGrpcService, which tests override.
//
//   container.read(searchScopeProvider).setState(SearchScope::lan);
//   container.read(selectedLanTargetProvider).setState(entry.target);
//   SearchResultsNotifier& results = container.read(searchResultsProvider);
//   LanDetailNotifier& detail = container.read(lanDetailProvider({authority, hit}));

#include "features/search/data/search_grpc_service.h"
#include "features/search/state/lan_search_notifiers.h"
#include "features/search/state/search_authority.h"
#include "features/search/state/search_results_notifier.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QStringList>

#include <optional>

namespace tolvane {

using SearchQueryNotifier = StateHolder<QString>;
using SearchModeNotifier = StateHolder<SearchMode>;
using SearchScopeNotifier = StateHolder<SearchScope>;
using SelectedSearchKbIdsNotifier = StateHolder<QStringList>;
// Back to none whenever the search authority changes.
using SelectedLanTargetNotifier = StateHolder<std::optional<LanSearchTarget>>;

extern const NotifierProvider<SearchQueryNotifier> searchQueryProvider;
extern const NotifierProvider<SearchModeNotifier> searchModeProvider;
extern const NotifierProvider<SearchScopeNotifier> searchScopeProvider;
extern const NotifierProvider<SelectedSearchKbIdsNotifier> selectedSearchKbIdsProvider;
extern const NotifierProvider<SelectedLanTargetNotifier> selectedLanTargetProvider;

extern const Provider<const SearchGrpcService*> searchServiceProvider;
extern const Provider<SearchPageLoader> searchPageLoaderProvider;
extern const Provider<LanCatalogLoader> lanCatalogLoaderProvider;
extern const Provider<LanDetailLoader> lanDetailLoaderProvider;

extern const NotifierProvider<SearchResultsNotifier> searchResultsProvider;
extern const NotifierProvider<LanCatalogNotifier> lanCatalogProvider;
extern const NotifierProviderFamily<LanDetailNotifier, LanDetailKey> lanDetailProvider;

} // namespace tolvane
