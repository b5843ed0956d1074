/*
 * Wires the search state together: plain holders keep the user's inputs, loader providers wrap the
 * gRPC service as functions, and the result, catalogue and detail notifiers are built from both. A
 * watched provider rebuilds its dependant when it changes, while one that is merely read does not,
 * so the choice between the two decides what throws away loaded data. The three loading notifiers
 * get their inputs as getters over captured values and are told to dispose when their provider
 * drops them. Catalogue and details start loading as they are built; results wait for a call to
 * search().
 */
#include "features/search/state/search_providers.h"

#include "features/onboarding/state/first_task_progress_controller.h"

#include "core/async/guarded_launch.h"
#include "core/state/ref.h"

namespace tolvane {

const NotifierProvider<SearchQueryNotifier> searchQueryProvider{
    "searchQueryProvider", [](Ref&) { return std::make_unique<SearchQueryNotifier>(); }};
const NotifierProvider<SearchModeNotifier> searchModeProvider{
    "searchModeProvider", [](Ref&) { return std::make_unique<SearchModeNotifier>(SearchMode::hybrid); }};
const NotifierProvider<SearchScopeNotifier> searchScopeProvider{
    "searchScopeProvider", [](Ref&) { return std::make_unique<SearchScopeNotifier>(SearchScope::local); }};
const NotifierProvider<SelectedSearchKbIdsNotifier> selectedSearchKbIdsProvider{
    "selectedSearchKbIdsProvider", [](Ref&) { return std::make_unique<SelectedSearchKbIdsNotifier>(); }};

const NotifierProvider<SelectedLanTargetNotifier> selectedLanTargetProvider{"selectedLanTargetProvider",
    [](Ref& ref) {
        // The value is not needed here: the watch alone causes the rebuild, and the fresh holder
        // starts without a target.
        ref.watch(searchAuthorityProvider);
        return std::make_unique<SelectedLanTargetNotifier>();
    },
    {&searchAuthorityProvider}};

const Provider<const SearchGrpcService*> searchServiceProvider{
    "searchServiceProvider", [](Ref&) -> const SearchGrpcService* { return &SearchGrpcService::instance(); }};

// The loader captures the service pointer when it is built, so later calls do not go back to the
// container. An override of the service provider therefore reaches the loader through this read,
// and a test can also replace the loader as a whole.
const Provider<SearchPageLoader> searchPageLoaderProvider{"searchPageLoaderProvider",
    [](Ref& ref) -> SearchPageLoader {
        const SearchGrpcService* service = ref.read(searchServiceProvider);
        return [service](SearchParams params, SearchRpcScope* scope) { return service->search(scope, std::move(params)); };
    },
    {&searchServiceProvider}};

const Provider<LanCatalogLoader> lanCatalogLoaderProvider{"lanCatalogLoaderProvider",
    [](Ref& ref) -> LanCatalogLoader {
        const SearchGrpcService* service = ref.read(searchServiceProvider);
        return [service](SearchRpcScope& scope) { return service->listLanTargets(scope); };
    },
    {&searchServiceProvider}};

const Provider<LanDetailLoader> lanDetailLoaderProvider{"lanDetailLoaderProvider",
    [](Ref& ref) -> LanDetailLoader {
        const SearchGrpcService* service = ref.read(searchServiceProvider);
        // The hit and the currency check are moved into the call, while the scope is passed by
        // reference and must outlive the returned task.
        return [service](SearchResult hit, SearchRpcScope& scope, std::function<bool()> isCurrent) {
            return service->getLanDetail(std::move(hit), scope, std::move(isCurrent));
        };
    },
    {&searchServiceProvider}};

const NotifierProvider<SearchResultsNotifier> searchResultsProvider{"searchResultsProvider",
    [](Ref& ref) {
        // Any change of an input rebuilds the results, empty.
        const std::optional<ProfileIdentityScope> profile = ref.watch(profileIdentityScopeProvider);
        // This watch also covers the catalogue read below: the same authority change that replaces
        // the catalogue notifier rebuilds these results, which hold a plain pointer to it.
        const std::optional<SearchAuthority> authority = ref.watch(searchAuthorityProvider);
        const QString query = ref.watch(searchQueryProvider);
        const SearchScope scope = ref.watch(searchScopeProvider);
        const SearchMode mode = ref.watch(searchModeProvider);
        const QStringList ids = ref.watch(selectedSearchKbIdsProvider);
        const std::optional<LanSearchTarget> target = ref.watch(selectedLanTargetProvider);
        FirstTaskProgressController& progress = ref.read(firstTaskProgressControllerProvider);
        LanCatalogNotifier* catalog = nullptr;
        // Read only for a LAN search, so other scopes do not touch the catalogue. It is not
        // watched, because a catalogue that finishes loading would then wipe the results.
        if (scope == SearchScope::lan)
            catalog = &ref.read(lanCatalogProvider);
        SearchInputs inputs;
        // The getters return the values captured at build time, so they stay fixed for the life of
        // this notifier. A changed input arrives as a new notifier, not as a new answer from an
        // old getter.
        inputs.profile = [profile] { return profile; };
        inputs.authority = [authority] { return authority; };
        inputs.query = [query] { return query; };
        inputs.scope = [scope] { return scope; };
        inputs.mode = [mode] { return mode; };
        inputs.knowledgeBaseIds = [ids] { return ids; };
        inputs.lanTarget = [target] { return target; };
        // Unlike the other getters this one looks at the live state, so a search started after the
        // catalogue has loaded sees its entries. Without a catalogue it reports loading.
        inputs.lanCatalog = [catalog] {
            return catalog ? catalog->state() : AsyncValue<LanSearchCatalog>::loading();
        };
        inputs.loadPage = ref.read(searchPageLoaderProvider);
        // Started on its own, so recording the progress does not hold up the display of the
        // results.
        inputs.searchSucceeded = [&progress] { launchGuarded(progress.markSearchSucceeded()); };
        auto notifier = std::make_unique<SearchResultsNotifier>(std::move(inputs));
        // The raw pointer is taken before ownership passes to the caller with the return. The hook
        // marks the instance dead, so answers still on their way are dropped.
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&profileIdentityScopeProvider, &searchAuthorityProvider, &searchQueryProvider, &searchScopeProvider,
        &searchModeProvider, &selectedSearchKbIdsProvider, &selectedLanTargetProvider,
        &firstTaskProgressControllerProvider, &lanCatalogProvider, &searchPageLoaderProvider}};

const NotifierProvider<LanCatalogNotifier> lanCatalogProvider{"lanCatalogProvider",
    [](Ref& ref) {
        const std::optional<SearchAuthority> authority = ref.watch(searchAuthorityProvider);
        auto notifier = std::make_unique<LanCatalogNotifier>(authority, ref.read(lanCatalogLoaderProvider),
            [authority] { return authority; });
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        // Loading starts at once, after the dispose hook is in place, so a reader finds the
        // catalogue already under way.
        notifier->reload();
        return notifier;
    },
    {&searchAuthorityProvider, &lanCatalogLoaderProvider}};

// Each key has its own notifier, and so its own load and state. An authority change rebuilds it
// and fetches the detail again.
const NotifierProviderFamily<LanDetailNotifier, LanDetailKey> lanDetailProvider{"lanDetailProvider",
    [](Ref& ref, const LanDetailKey& key) {
        const std::optional<SearchAuthority> authority = ref.watch(searchAuthorityProvider);
        auto notifier = std::make_unique<LanDetailNotifier>(key, ref.read(lanDetailLoaderProvider),
            [authority] { return authority; });
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        notifier->reload();
        return notifier;
    },
    {&searchAuthorityProvider, &lanDetailLoaderProvider}};

} // namespace tolvane
