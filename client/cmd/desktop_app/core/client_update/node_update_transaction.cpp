#include "core/client_update/node_update_transaction.h"

#include "core/async/clock.h"
#include "core/client_update/node_update_failure.h"
#include "core/client_update/settle.h"
#include "core/log/tagged_logger.h"
#include "core/process/bounded_process.h"

#include <exception>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("NodeUpdate"));
    return instance;
}

// The management command's own report (which pipes were still open) when a bounded command ran out of time.
QString timeoutDiagnostic(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BoundedProcessTimeout& timeout) {
        return QLatin1Char(' ') + timeout.diagnostic();
    } catch (...) {
        return {};
    }
}

}  // namespace

QCoro::Task<void> runNodeUpdate(AsyncStep apply, UpdateProgressCallback onProgress, AsyncStep restart,
                                AsyncStep stop)
{
    const qint64 startedAt = clock().nowMs();
    const auto elapsed = [startedAt] { return QString::number(clock().nowMs() - startedAt); };

    NodeUpdateStep step = NodeUpdateStep::stopping;
    onProgress(UpdateProgress{UpdateStage::stopping, 0, 0});
    logger().i(QStringLiteral("[NodeUpdate] 正在停止本地服务"));
    auto stopping = settle(stop());
    std::exception_ptr failure = (co_await std::move(stopping)).error;
    if (!failure) {
        logger().i(QStringLiteral("[NodeUpdate] 本地服务已停止 elapsed_ms=") + elapsed());
        step = NodeUpdateStep::applying;
        auto applying = settle(apply());
        failure = (co_await std::move(applying)).error;
    }
    if (failure) {
        const NodeUpdateFailure classified = NodeUpdateFailure::from(step, failure);
        logger().e(QStringLiteral("[NodeUpdate] 更新未完成 stage=") + nodeUpdateStepName(step) +
                       QStringLiteral(" diagnostic=") + classified.diagnosticId() + QStringLiteral(" elapsed_ms=") +
                       elapsed() + timeoutDiagnostic(failure),
                   {.error = LogError(failure)});
    }

    onProgress(UpdateProgress{failure ? UpdateStage::restoring : UpdateStage::restarting, 0, 0});
    auto restarting = settle(restart());
    const std::exception_ptr restartFailure = (co_await std::move(restarting)).error;
    if (restartFailure) {
        const NodeUpdateFailure classified = failure ? NodeUpdateFailure::from(step, failure, true)
                                                     : NodeUpdateFailure::from(NodeUpdateStep::restarting,
                                                                               restartFailure, true);
        logger().e(QStringLiteral("[NodeUpdate] 本地服务恢复失败 diagnostic=") + classified.diagnosticId() +
                       QStringLiteral(" elapsed_ms=") + elapsed(),
                   {.error = LogError(restartFailure)});
        throw classified;
    }
    if (failure) {
        throw NodeUpdateFailure::from(step, failure);
    }
    logger().i(QStringLiteral("[NodeUpdate] 更新并恢复本地服务成功 elapsed_ms=") + elapsed());
}

}  // namespace tolvane
