#include "features/analysis_assets/state/lan_analysis_asset_sync_operation_notifier.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include <QPointer>
#include <QTimer>

namespace tolvane {

void LanAnalysisAssetSyncOperationNotifier::setPolicy(AnalysisAssetSyncPolicy policy)
{
    AnalysisAssetSyncOperationState next = state();
    next.policy = policy;
    setState(next);
}

void LanAnalysisAssetSyncOperationNotifier::becomeIdle(AnalysisAssetSyncPolicy policy)
{
    setState({false, std::nullopt, policy});
}

void LanAnalysisAssetSyncOperationNotifier::invalidate(const LanAnalysisAssetSyncDiffQuery& query)
{
    if (hooks_.refreshDiff)
        hooks_.refreshDiff(query);
    if (hooks_.refreshSpaceDictionaries)
        hooks_.refreshSpaceDictionaries(query.language, query.spaceId);
}

void LanAnalysisAssetSyncOperationNotifier::syncPeers(AnalysisAssetSyncRequest request)
{
    const AnalysisAssetSyncPolicy policy = state().policy;
    setState({true, std::nullopt, policy});
    errorEvents_ = 0;
    QPointer<LanAnalysisAssetSyncOperationNotifier> self(this);
    LanStreamHandlers<AnalysisSyncEventView> handlers;
    handlers.onData = [self, policy](const AnalysisSyncEventView& event) {
        if (!self)
            return;
        if (event.isError)
            ++self->errorEvents_;
        self->setState({true, event, policy});
    };
    // The stream's handlers run inside the call that ends it: finish after that call returns, so
    // releasing the stream does not destroy the call still running its handler.
    handlers.onDone = [self, request, policy] {
        if (self)
            QTimer::singleShot(0, self.data(), [self, request, policy] { self->finishSync(request, policy, nullptr); });
    };
    handlers.onError = [self, request, policy](std::exception_ptr failure) {
        if (self) {
            QTimer::singleShot(
                0, self.data(), [self, request, policy, failure] { self->finishSync(request, policy, failure); });
        }
    };
    try {
        stream_ = hooks_.sync(request, policy, std::move(handlers));
    } catch (...) {
        finishSync(request, policy, std::current_exception());
    }
}

void LanAnalysisAssetSyncOperationNotifier::finishSync(const AnalysisAssetSyncRequest& request,
    AnalysisAssetSyncPolicy policy, std::exception_ptr failure)
{
    stream_.reset();
    if (failure) {
        becomeIdle(policy);
        if (hooks_.error)
            hooks_.error(publicErrorMessage(failure));
        return;
    }
    const QString selected = hooks_.selectedPeer ? hooks_.selectedPeer() : QString();
    if (!selected.isEmpty())
        invalidate({selected, request.spaceId, request.language, request.scope});
    becomeIdle(policy);
    if (errorEvents_ == 0) {
        if (hooks_.success)
            hooks_.success(tolvane::tr(QStringLiteral("text_analysis.asset_sync.completed"), QStringLiteral("同步完成")));
    } else if (hooks_.warning) {
        hooks_.warning(tolvane::tr(QStringLiteral("text_analysis.asset_sync.completed_with_failures"),
            QStringLiteral("同步完成，{count} 个节点存在失败事件"), {{QStringLiteral("count"), errorEvents_}}));
    }
}

QCoro::Task<void> LanAnalysisAssetSyncOperationNotifier::pull(LanAnalysisAssetSyncDiffQuery query,
    AnalysisAssetManifestView manifest)
{
    QPointer<LanAnalysisAssetSyncOperationNotifier> self(this);
    const AnalysisAssetSyncPolicy policy = state().policy;
    setState({true, std::nullopt, policy});
    const QString done = tolvane::tr(QStringLiteral("text_analysis.asset_sync.pulled"), QStringLiteral("已拉取 {asset}"),
        {{QStringLiteral("asset"), manifest.label()}});
    const auto hooks = hooks_;
    std::exception_ptr failure;
    try {
        const AnalysisAssetPullResult result = co_await hooks.pull(manifest, query.peerId, policy);
        if (!result.applied)
            throw AppError(QStringLiteral("同步操作未被接受"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        self->becomeIdle(policy);
        if (hooks.error)
            hooks.error(publicErrorMessage(failure));
        co_return;
    }
    self->invalidate(query);
    self->becomeIdle(policy);
    if (hooks.success)
        hooks.success(done);
}

} // namespace tolvane
