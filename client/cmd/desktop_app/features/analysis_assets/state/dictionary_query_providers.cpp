/*
 * Loads dictionaries, stopwords, synonym groups and dictionary entries from the facade and exposes
 * them as providers, along with the notifier that writes dictionary data. Loading is keyed by
 * space: the BySpace families own the requests, and their counterparts without that suffix watch
 * the active space and follow the holder for it. Writes come back through the Context closures
 * built for dictionaryOperationProvider, which refresh a single list or raise a revision counter.
 * That works only while readers and invalidations build equal keys, so both normalise the space
 * id.
 */
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "features/analysis_assets/domain/analysis_space_id.h"
#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_reply_check.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/log/tagged_logger.h"
#include "core/services/wire_record_list.h"
#include "core/services/wire_text_list.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

constexpr std::chrono::seconds kListTimeout{10};
constexpr std::chrono::seconds kEntriesTimeout{20};

const TaggedLogger& dictionaryLog()
{
    static const TaggedLogger logger(QStringLiteral("AnalysisDictionary"));
    return logger;
}

// Client and key are taken by value so that both live in the coroutine's frame during the wait;
// the shared_ptr keeps the client alive even if its provider drops it. key.first is the language
// and key.second the space.
QCoro::Task<QList<DictionaryInfo>> loadDictionaries(
    std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client, AnalysisLanguageSpaceKey key)
{
    fa::ListDictionariesRequest request;
    request.set_space_id(key.second.toStdString());
    request.set_language(key.first.toStdString());
    request.set_kind("custom");
    auto pending = client->listDictionaries(std::move(request), kListTimeout);
    const auto reply = co_await std::move(pending);
    // Checked before the conversion, so a throw from the check fails the load instead of leaving
    // an empty list to show.
    checkedDictionaryReply(reply);
    co_return wireRecordList<QList>(reply.dictionaries(), &DictionaryInfo::fromPb);
}

QCoro::Task<QStringList> loadStopwords(std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client,
    AnalysisLanguageSpaceKey key)
{
    fa::GetStopwordsRequest request;
    request.set_space_id(key.second.toStdString());
    request.set_language(key.first.toStdString());
    auto pending = client->getStopwords(std::move(request), kListTimeout);
    const auto reply = co_await std::move(pending);
    checkedDictionaryReply(reply);
    co_return wireTextList(reply.words());
}

QCoro::Task<QList<SynonymGroup>> loadSynonymGroups(
    std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client, AnalysisLanguageSpaceKey key)
{
    fa::ListSynonymGroupsRequest request;
    request.set_space_id(key.second.toStdString());
    request.set_language(key.first.toStdString());
    auto pending = client->listSynonymGroups(std::move(request), kListTimeout);
    const auto reply = co_await std::move(pending);
    checkedDictionaryReply(reply);
    co_return wireRecordList<QList>(reply.groups(), &SynonymGroup::fromPb);
}

QCoro::Task<DictionaryEntriesResult> loadEntries(std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client,
    std::pair<DictionaryEntriesQuery, QString> key)
{
    // The check runs inside the coroutine because dictionaryEntriesBySpaceProvider passes on
    // whatever client it finds. A null one then fails the load and is kept as its error, not
    // thrown while the provider is being built.
    requireDictionaryChannel(client);
    fa::QueryEntriesRequest request;
    request.set_space_id(key.second.toStdString());
    request.set_dictionary_id(key.first.dictionaryId.toStdString());
    request.set_keyword(key.first.keyword.toStdString());
    request.set_offset(key.first.offset);
    request.set_limit(key.first.limit);
    auto pending = client->queryEntries(std::move(request), kEntriesTimeout);
    const auto reply = co_await std::move(pending);
    checkedDictionaryReply(reply);
    DictionaryEntriesResult result;
    result.entries = wireRecordList<QList>(reply.entries(), &DictionaryEntry::fromPb);
    // The total comes from the server and not from the page received: a reply with 20 entries and
    // a total_count of 45 keeps both figures, so a reader can tell that more pages exist.
    result.totalCount = reply.total_count();
    co_return result;
}

// A missing client fails the load (the holder shows the error), not the read of the holder.
template <class T, class Load>
std::unique_ptr<ReloadableValueNotifier<T>> listOf(Ref& ref, AnalysisLanguageSpaceKey key, Load load)
{
    // The loader keeps the client found now, so every run of it uses that one until the notifier
    // is rebuilt.
    auto client = ref.read(analysisDictionaryClientProvider);
    return std::make_unique<ReloadableValueNotifier<T>>([client, key, load]() -> QCoro::Task<T> {
        requireDictionaryChannel(client);
        // The captures are used only before the first suspension: the holder may go while it waits.
        auto pending = load(client, key);
        // `pending` has its own copies, as the loaders take client and key by value. A loader with
        // reference parameters could read freed captures after the holder is gone.
        co_return co_await std::move(pending);
    });
}

} // namespace

// Reads the space of this moment for an operation, where watchActiveAnalysisSpaceId ties the
// caller to later switches. Both normalise the id the same way; without that a write could refresh
// a key no page is showing.
QString readActiveAnalysisSpaceId(Ref& ref)
{
    return normalizedAnalysisSpaceId(ref.peek(activeSpaceIdProvider));
}

QString readActiveAnalysisSpaceId(ProviderContainer& scope)
{
    return normalizedAnalysisSpaceId(scope.read(activeSpaceIdProvider));
}

QString watchActiveAnalysisSpaceId(Ref& ref)
{
    return normalizedAnalysisSpaceId(ref.watch(activeSpaceIdProvider));
}

// Looks the client up on each call, so an operation uses the one in place when it starts. The
// warning is logged before requireDictionaryChannel, because a null client ends the function
// there; runWrite turns the throw into an error in the state.
std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> requireDictionaryClient(Ref& ref)
{
    auto client = ref.read(analysisDictionaryClientProvider);
    dictionaryLog().d(QStringLiteral("client available=") + QLatin1String(client ? "true" : "false"));
    if (!client)
        dictionaryLog().w(QStringLiteral("channel unavailable"));
    requireDictionaryChannel(client);
    return client;
}

const NotifierProviderFamily<ReloadableValueNotifier<QList<DictionaryInfo>>, AnalysisLanguageSpaceKey>
    dictionariesBySpaceProvider{"dictionariesBySpaceProvider",
        [](Ref& ref, const AnalysisLanguageSpaceKey& key) {
            return listOf<QList<DictionaryInfo>>(ref, key, &loadDictionaries);
        },
        {&analysisDictionaryClientProvider}};

const NotifierProviderFamily<ReloadableValueNotifier<QStringList>, AnalysisLanguageSpaceKey> stopwordsBySpaceProvider{
    "stopwordsBySpaceProvider",
    [](Ref& ref, const AnalysisLanguageSpaceKey& key) { return listOf<QStringList>(ref, key, &loadStopwords); },
    {&analysisDictionaryClientProvider}};

const NotifierProviderFamily<ReloadableValueNotifier<QList<SynonymGroup>>, AnalysisLanguageSpaceKey>
    synonymGroupsBySpaceProvider{"synonymGroupsBySpaceProvider",
        [](Ref& ref, const AnalysisLanguageSpaceKey& key) {
            return listOf<QList<SynonymGroup>>(ref, key, &loadSynonymGroups);
        },
        {&analysisDictionaryClientProvider}};

// Readers ask by language alone. On a switch from space A to space B the body runs again and
// follows the holder for {language, B}, which has its own load.
const NotifierProviderFamily<FollowingValueNotifier<QList<DictionaryInfo>>, QString> dictionariesProvider{
    "dictionariesProvider",
    [](Ref& ref, const QString& language) {
        // The key is language first, then space: both are QString, so swapped arguments would
        // still compile and send each value in the other's field.
        const QString space = watchActiveAnalysisSpaceId(ref);
        return std::make_unique<FollowingValueNotifier<QList<DictionaryInfo>>>(
            ref.read(dictionariesBySpaceProvider({language, space})));
    },
    {&activeSpaceIdProvider, &dictionariesBySpaceProvider}};

const NotifierProviderFamily<FollowingValueNotifier<QStringList>, QString> stopwordsProvider{"stopwordsProvider",
    [](Ref& ref, const QString& language) {
        const QString space = watchActiveAnalysisSpaceId(ref);
        return std::make_unique<FollowingValueNotifier<QStringList>>(
            ref.read(stopwordsBySpaceProvider({language, space})));
    },
    {&activeSpaceIdProvider, &stopwordsBySpaceProvider}};

const NotifierProviderFamily<FollowingValueNotifier<QList<SynonymGroup>>, QString> synonymGroupsProvider{
    "synonymGroupsProvider",
    [](Ref& ref, const QString& language) {
        const QString space = watchActiveAnalysisSpaceId(ref);
        return std::make_unique<FollowingValueNotifier<QList<SynonymGroup>>>(
            ref.read(synonymGroupsBySpaceProvider({language, space})));
    },
    {&activeSpaceIdProvider, &synonymGroupsBySpaceProvider}};

// The number itself means nothing; only its change does, since dictionaryEntriesBySpaceProvider
// watches it.
const NotifierProvider<StateHolder<int>> dictionaryEntriesRevisionProvider{
    "dictionaryEntriesRevisionProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

const NotifierProviderFamily<AsyncValueNotifier<DictionaryEntriesResult>, std::pair<DictionaryEntriesQuery, QString>>
    dictionaryEntriesBySpaceProvider{"dictionaryEntriesBySpaceProvider",
        [](Ref& ref, const std::pair<DictionaryEntriesQuery, QString>& key) {
            // Entries are held per query and space, and the invalidation after a write does not
            // say which queries it touched. Watching one counter lets a single increment, say from
            // 4 to 5, rebuild them all.
            ref.watch(dictionaryEntriesRevisionProvider);
            auto client = ref.read(analysisDictionaryClientProvider);
            auto notifier = std::make_unique<AsyncValueNotifier<DictionaryEntriesResult>>();
            notifier->load(loadEntries(std::move(client), key));
            return notifier;
        },
        {&analysisDictionaryClientProvider, &dictionaryEntriesRevisionProvider}};

const NotifierProviderFamily<FollowingValueNotifier<DictionaryEntriesResult>, DictionaryEntriesQuery>
    dictionaryEntriesProvider{"dictionaryEntriesProvider",
        [](Ref& ref, const DictionaryEntriesQuery& query) {
            const QString space = watchActiveAnalysisSpaceId(ref);
            return std::make_unique<FollowingValueNotifier<DictionaryEntriesResult>>(
                ref.read(dictionaryEntriesBySpaceProvider({query, space})));
        },
        {&activeSpaceIdProvider, &dictionaryEntriesBySpaceProvider}};

const NotifierProvider<StateHolder<QString>> selectedLanguageProvider{
    "selectedLanguageProvider", [](Ref&) { return std::make_unique<StateHolder<QString>>(QStringLiteral("zh")); }};

const NotifierProvider<DictionaryOperationNotifier> dictionaryOperationProvider{"dictionaryOperationProvider",
    [](Ref& ref) {
        DictionaryOperationNotifier::Context context;
        // The closures keep a copy of ref and are mutable because the functions they call take a
        // non-const Ref&. They resolve client and space when called, not when the notifier is
        // built.
        context.requireClient = [ref]() mutable { return requireDictionaryClient(ref); };
        context.activeSpaceId = [ref]() mutable { return readActiveAnalysisSpaceId(ref); };
        context.invalidateDictionaries = [ref](const QString& language) mutable {
            ref.read(dictionariesBySpaceProvider({language, readActiveAnalysisSpaceId(ref)})).refresh();
        };
        context.invalidateDictionaryEntries = [ref]() mutable {
            auto& revision = ref.read(dictionaryEntriesRevisionProvider);
            revision.setState(revision.state() + 1);
        };
        context.invalidateStopwords = [ref](const QString& language) mutable {
            ref.read(stopwordsBySpaceProvider({language, readActiveAnalysisSpaceId(ref)})).refresh();
        };
        context.invalidateSynonymGroups = [ref](const QString& language) mutable {
            ref.read(synonymGroupsBySpaceProvider({language, readActiveAnalysisSpaceId(ref)})).refresh();
        };
        context.invalidateAnalysisTextAssets = [ref](const QString& language, AnalysisAssetType type) mutable {
            // This key puts the type first, unlike the {language, space} pairs above. The refresh
            // covers one list only; the revision raised after it stands for the cached contents,
            // which that refresh does not reach.
            ref.read(analysisTextAssetsBySpaceProvider({type, language, readActiveAnalysisSpaceId(ref)})).refresh();
            auto& revision = ref.read(analysisAssetContentRevisionProvider);
            revision.setState(revision.state() + 1);
        };
        return std::make_unique<DictionaryOperationNotifier>(std::move(context));
    }};

} // namespace tolvane
