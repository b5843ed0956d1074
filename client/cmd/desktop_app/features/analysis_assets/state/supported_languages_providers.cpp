#include "features/analysis_assets/state/supported_languages_providers.h"

#include "features/analysis_assets/state/dictionary_reply_check.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"
#include "core/services/wire_record_list.h"
#include "core/state/ref.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace {

constexpr std::chrono::seconds kLanguagesTimeout{10};

const TaggedLogger& dictionaryLog()
{
    static const TaggedLogger logger(QStringLiteral("AnalysisDictionary"));
    return logger;
}

} // namespace

const Provider<std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>> analysisDictionaryClientProvider{
    "analysisDictionaryClientProvider", [](Ref&) -> std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> {
        dictionaryLog().d(QStringLiteral("create facade client"));
        return std::make_shared<const AnalysisDictionaryFacadeServiceClient>(NodeAgentConnector::instance());
    }};

void requireDictionaryChannel(const std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>& client)
{
    if (!client) {
        // The log keeps the fixed English words; a screen names the missing service in its language.
        throw StateError(QStringLiteral(
                             "Analysis dictionary channel is not available. Please ensure the analysis plugin is running and connected."),
                         ErrorShownText{.key = QStringLiteral("plugin_manager.dictionary.channel_unavailable"),
                                        .fallback = QStringLiteral("分析词典服务不可用，请确认分析插件已运行并已连接。")});
    }
}

QCoro::Task<QList<SupportedLanguage>> loadSupportedLanguages(
    std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client)
{
    requireDictionaryChannel(client);
    const auto reply = co_await client->getSupportedLanguages({}, kLanguagesTimeout);
    checkedDictionaryReply(reply);
    co_return wireRecordList<QList>(reply.languages(), &SupportedLanguage::fromPb);
}

const NotifierProvider<SupportedLanguagesNotifier> supportedLanguagesProvider{"supportedLanguagesProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<SupportedLanguagesNotifier>(AsyncValue<QList<SupportedLanguage>>::loading());
        auto client = ref.read(analysisDictionaryClientProvider);
        notifier->load([client] { return loadSupportedLanguages(client); }, RetryPolicy::holderDefault());
        return notifier;
    },
    {&analysisDictionaryClientProvider}};

} // namespace tolvane
