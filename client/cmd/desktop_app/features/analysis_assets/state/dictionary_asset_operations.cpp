// The text and rule asset members of DictionaryOperationNotifier.

#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

#include <QPointer>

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
    co_await saveAnalysisAsset(std::move(request), displayName, language, type);
}

QCoro::Task<> DictionaryOperationNotifier::saveAnalysisRuleAsset(QString assetId, AnalysisAssetType type,
    QString displayName, QString fileName, QString language,
    brivanta::client::plugins::analysis::AnalysisExtractionRulePattern pattern)
{
    auto request = upsertRequest(context_.activeSpaceId(), assetId, type, displayName, fileName, language);
    request.set_format(sync::ANALYSIS_ASSET_FORMAT_PROTO_BINARY);
    *request.mutable_payload()->mutable_extraction_rule_pattern() = std::move(pattern);
    co_await saveAnalysisAsset(std::move(request), displayName, language, type);
}

QCoro::Task<> DictionaryOperationNotifier::saveAnalysisAsset(fa::UpsertFacadeAnalysisAssetRequest request,
    QString displayName, QString language, AnalysisAssetType type)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    std::exception_ptr failure;
    try {
        auto client = context.requireClient();
        auto pending = client->upsertAnalysisAsset(std::move(request), kSaveTimeout);
        const auto reply = co_await std::move(pending);
        if (hasFailure(reply))
            throw commonPublicFailureFromError(&reply.error());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        finishWithError(QStringLiteral("保存失败: ") + dictionaryFailureText(failure), true);
        co_return;
    }
    finishWithMessage(displayName + QStringLiteral(" 已保存"), true);
    context.invalidateAnalysisTextAssets(language, type);
}

QCoro::Task<> DictionaryOperationNotifier::deleteAnalysisTextAsset(QString assetId, AnalysisAssetType type,
    QString displayName, QString language)
{
    QPointer<DictionaryOperationNotifier> self(this);
    const Context context = context_;
    startLoading();
    std::exception_ptr failure;
    try {
        auto client = context.requireClient();
        fa::DeleteFacadeAnalysisAssetRequest request;
        request.set_space_id(context.activeSpaceId().toStdString());
        request.set_type(type);
        request.set_language(language.toStdString());
        request.set_asset_id(assetId.toStdString());
        auto pending = client->deleteAnalysisAsset(std::move(request), kDeleteTimeout);
        const auto reply = co_await std::move(pending);
        if (hasFailure(reply))
            throw commonPublicFailureFromError(&reply.error());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        finishWithError(QStringLiteral("删除失败: ") + dictionaryFailureText(failure), true);
        co_return;
    }
    finishWithMessage(displayName + QStringLiteral(" 已删除"), true);
    context.invalidateAnalysisTextAssets(language, type);
}

} // namespace tolvane
