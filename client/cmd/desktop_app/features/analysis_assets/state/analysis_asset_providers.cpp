#include "features/analysis_assets/state/analysis_asset_providers.h"

#include "features/analysis_assets/domain/analysis_space_id.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"
#include "features/analysis_assets/state/dictionary_reply_check.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/i18n/i18n_providers.h"
#include "core/i18n/language_notifier.h"
#include "core/services/wire_record_list.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

constexpr std::chrono::seconds kAssetTimeout{10};

using Client = std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>;

QCoro::Task<QList<AnalysisTextAsset>> loadAssets(Client client, AnalysisAssetListBySpaceKey key)
{
    requireDictionaryChannel(client);
    fa::ListFacadeAnalysisAssetsRequest request;
    request.set_space_id(std::get<2>(key).toStdString());
    request.set_language(std::get<1>(key).toStdString());
    request.add_types(std::get<0>(key));
    auto pending = client->listAnalysisAssets(std::move(request), kAssetTimeout);
    const auto reply = co_await std::move(pending);
    checkedDictionaryReply(reply);
    co_return wireRecordList<QList>(reply.assets(), &AnalysisTextAsset::fromPb);
}

QCoro::Task<fa::GetFacadeAnalysisAssetContentResponse> loadContent(Client client, AnalysisAssetContentKey key)
{
    requireDictionaryChannel(client);
    fa::GetFacadeAnalysisAssetContentRequest request;
    request.set_space_id(normalizedAnalysisSpaceId(key.spaceId).toStdString());
    request.set_type(key.type);
    request.set_language(key.language.toStdString());
    request.set_asset_id(key.assetId.toStdString());
    auto pending = client->getAnalysisAssetContent(std::move(request), kAssetTimeout);
    auto reply = co_await std::move(pending);
    checkedDictionaryReply(reply);
    co_return reply;
}

QCoro::Task<QString> loadContentText(Client client, AnalysisAssetContentKey key)
{
    auto pending = loadContent(std::move(client), std::move(key));
    const auto reply = co_await std::move(pending);
    co_return QString::fromStdString(reply.content());
}

QCoro::Task<AnalysisAssetPayload> loadPayload(Client client, AnalysisAssetContentKey key)
{
    auto pending = loadContent(std::move(client), std::move(key));
    const auto reply = co_await std::move(pending);
    auto payload = std::make_shared<fa::FacadeAnalysisAssetContentPayload>();
    if (reply.has_payload())
        *payload = reply.payload();
    else
        payload->set_text(reply.content());
    co_return payload;
}

QCoro::Task<AnalysisRuleFormOptions> loadRuleFormOptions(Client client, AnalysisRuleFormOptionsKey key)
{
    requireDictionaryChannel(client);
    fa::ListAnalysisRuleFormOptionsRequest request;
    request.set_space_id(key.second.toStdString());
    request.set_language(key.first);
    for (RuleFormOptionGroup group : kRuleFormOptionGroups)
        request.add_groups(toFacadeRuleFormOptionGroup(group));
    auto pending = client->listAnalysisRuleFormOptions(std::move(request), kAssetTimeout);
    const auto reply = co_await std::move(pending);
    checkedDictionaryReply(reply);
    co_return AnalysisRuleFormOptions::fromPb(reply.option_sets());
}

} // namespace

const NotifierProviderFamily<ReloadableValueNotifier<QList<AnalysisTextAsset>>, AnalysisAssetListBySpaceKey>
    analysisTextAssetsBySpaceProvider{"analysisTextAssetsBySpaceProvider",
        [](Ref& ref, const AnalysisAssetListBySpaceKey& key) {
            Client client = ref.read(analysisDictionaryClientProvider);
            const AnalysisAssetListBySpaceKey normalised{
                std::get<0>(key), std::get<1>(key), normalizedAnalysisSpaceId(std::get<2>(key))};
            return std::make_unique<ReloadableValueNotifier<QList<AnalysisTextAsset>>>(
                [client, normalised] { return loadAssets(client, normalised); });
        },
        {&analysisDictionaryClientProvider}};

const NotifierProviderFamily<FollowingValueNotifier<QList<AnalysisTextAsset>>, AnalysisAssetListKey>
    analysisTextAssetsProvider{"analysisTextAssetsProvider",
        [](Ref& ref, const AnalysisAssetListKey& key) {
            const QString space = watchActiveAnalysisSpaceId(ref);
            return std::make_unique<FollowingValueNotifier<QList<AnalysisTextAsset>>>(
                ref.read(analysisTextAssetsBySpaceProvider({key.first, key.second, space})));
        },
        {&activeSpaceIdProvider, &analysisTextAssetsBySpaceProvider}};

const NotifierProvider<StateHolder<int>> analysisAssetContentRevisionProvider{
    "analysisAssetContentRevisionProvider", [](Ref&) { return std::make_unique<StateHolder<int>>(0); }};

const NotifierProviderFamily<AsyncValueNotifier<QString>, AnalysisAssetContentKey> analysisTextAssetContentProvider{
    "analysisTextAssetContentProvider",
    [](Ref& ref, const AnalysisAssetContentKey& key) {
        ref.watch(analysisAssetContentRevisionProvider);
        auto notifier = std::make_unique<AsyncValueNotifier<QString>>();
        notifier->load(loadContentText(ref.read(analysisDictionaryClientProvider), key));
        return notifier;
    },
    {&analysisDictionaryClientProvider, &analysisAssetContentRevisionProvider}};

const NotifierProviderFamily<AsyncValueNotifier<AnalysisAssetPayload>, AnalysisAssetContentKey>
    analysisAssetPayloadProvider{"analysisAssetPayloadProvider",
        [](Ref& ref, const AnalysisAssetContentKey& key) {
            ref.watch(analysisAssetContentRevisionProvider);
            auto notifier = std::make_unique<AsyncValueNotifier<AnalysisAssetPayload>>();
            notifier->load(loadPayload(ref.read(analysisDictionaryClientProvider), key));
            return notifier;
        },
        {&analysisDictionaryClientProvider, &analysisAssetContentRevisionProvider}};

const NotifierProviderFamily<ReloadableValueNotifier<AnalysisRuleFormOptions>, AnalysisRuleFormOptionsKey>
    analysisRuleFormOptionsBySpaceProvider{"analysisRuleFormOptionsBySpaceProvider",
        [](Ref& ref, const AnalysisRuleFormOptionsKey& key) {
            Client client = ref.read(analysisDictionaryClientProvider);
            const AnalysisRuleFormOptionsKey normalised{key.first, normalizedAnalysisSpaceId(key.second)};
            return std::make_unique<ReloadableValueNotifier<AnalysisRuleFormOptions>>(
                [client, normalised] { return loadRuleFormOptions(client, normalised); });
        },
        {&analysisDictionaryClientProvider}};

const NotifierProvider<FollowingValueNotifier<AnalysisRuleFormOptions>> analysisRuleFormOptionsProvider{
    "analysisRuleFormOptionsProvider",
    [](Ref& ref) {
        const QString space = watchActiveAnalysisSpaceId(ref);
        const Language language = ref.watch(languageProvider);
        return std::make_unique<FollowingValueNotifier<AnalysisRuleFormOptions>>(
            ref.read(analysisRuleFormOptionsBySpaceProvider({language, space})));
    },
    {&activeSpaceIdProvider, &languageProvider, &analysisRuleFormOptionsBySpaceProvider}};

} // namespace tolvane
