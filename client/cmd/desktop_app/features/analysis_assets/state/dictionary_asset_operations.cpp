// The text and rule asset members of DictionaryOperationNotifier.

#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "features/analysis_assets/state/dictionary_reply_check.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;
namespace sync = brivanta::client::node_agent::sync;

namespace {

constexpr std::chrono::seconds kSaveTimeout{20};
constexpr std::chrono::seconds kDeleteTimeout{10};

fa::UpsertFacadeAnalysisAssetRequest upsertRequest(const QString& space, const QString& assetId,
    AnalysisAssetType type, const QString& displayName, const QString& fileName, const QString& language)
{
    fa::UpsertFacadeAnalysisAssetRequest request;
    request.set_space_id(space.toStdString());
    request.set_type(type);
    request.set_language(language.toStdString());
    request.set_asset_id(assetId.toStdString());
    request.set_display_name(displayName.toStdString());
    request.set_enabled(true);
    request.set_file_name(fileName.toStdString());
    return request;
}

} // namespace

QCoro::Task<> DictionaryOperationNotifier::saveAnalysisTextAsset(QString assetId, AnalysisAssetType type,
    QString content, QString displayName, QString fileName, QString language)
{
    auto request = upsertRequest(context_.activeSpaceId(), assetId, type, displayName, fileName, language);
    request.set_format(sync::ANALYSIS_ASSET_FORMAT_TEXT_LINES_UTF8);
    request.set_content(content.toStdString());
    auto saving = saveAnalysisAsset(std::move(request), displayName, language, type);
    co_await std::move(saving);
}

QCoro::Task<> DictionaryOperationNotifier::saveAnalysisRuleAsset(QString assetId, AnalysisAssetType type,
    QString displayName, QString fileName, QString language,
    brivanta::client::plugins::analysis::AnalysisExtractionRulePattern pattern)
{
    auto request = upsertRequest(context_.activeSpaceId(), assetId, type, displayName, fileName, language);
    request.set_format(sync::ANALYSIS_ASSET_FORMAT_PROTO_BINARY);
    *request.mutable_payload()->mutable_extraction_rule_pattern() = std::move(pattern);
    auto saving = saveAnalysisAsset(std::move(request), displayName, language, type);
    co_await std::move(saving);
}

QCoro::Task<> DictionaryOperationNotifier::saveAnalysisAsset(fa::UpsertFacadeAnalysisAssetRequest request,
    QString displayName, QString language, AnalysisAssetType type)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.save_failed", "保存失败: "), .withCause = true},
        [request = std::move(request), displayName](const Context& context) mutable -> QCoro::Task<QString> {
            auto client = context.requireClient();
            auto pending = client->upsertAnalysisAsset(std::move(request), kSaveTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return tolvane::tr(QStringLiteral("text_analysis.asset.saved"), QStringLiteral("{name} 已保存"),
                {{QStringLiteral("name"), displayName}});
        },
        [language, type](const Context& context) { context.invalidateAnalysisTextAssets(language, type); });
    co_await std::move(writing);
}

QCoro::Task<> DictionaryOperationNotifier::deleteAnalysisTextAsset(QString assetId, AnalysisAssetType type,
    QString displayName, QString language)
{
    auto writing = runWrite({.loading = true, .failureText = t("text_analysis.write.delete_failed", "删除失败: "), .withCause = true},
        [assetId, type, displayName, language](const Context& context) -> QCoro::Task<QString> {
            auto client = context.requireClient();
            fa::DeleteFacadeAnalysisAssetRequest request;
            request.set_space_id(context.activeSpaceId().toStdString());
            request.set_type(type);
            request.set_language(language.toStdString());
            request.set_asset_id(assetId.toStdString());
            auto pending = client->deleteAnalysisAsset(std::move(request), kDeleteTimeout);
            checkedDictionaryReply(co_await std::move(pending));
            co_return tolvane::tr(QStringLiteral("text_analysis.asset.deleted"), QStringLiteral("{name} 已删除"),
                {{QStringLiteral("name"), displayName}});
        },
        [language, type](const Context& context) { context.invalidateAnalysisTextAssets(language, type); });
    co_await std::move(writing);
}

} // namespace tolvane
