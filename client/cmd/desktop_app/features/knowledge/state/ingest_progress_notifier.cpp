/*
 * Follows an import batch over a stream and reconnects with a growing delay until the batch is
 * over or the notifier is closed. Each connection has its own Attempt record, shared by its two
 * callbacks, so late calls from a failed one are ignored.
 */
#include "features/knowledge/state/ingest_progress_notifier.h"

#include "features/knowledge/data/common/knowledge_state_error.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/log/tagged_logger.h"
#include "core/services/grpc_public_failure.h"

#include <QPointer>

#include <algorithm>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBIngest"));
    return log;
}

// Completed, failed and cancelled files do not matter here, so a batch with no files is over too.
bool batchOver(const IngestBatchProgress& progress)
{
    return progress.pendingCount < 1 && progress.processingCount < 1;
}

std::array<int, 5> countsOf(const IngestBatchProgress& progress)
{
    return {progress.pendingCount, progress.processingCount, progress.completedCount, progress.failedCount,
        progress.cancelledCount};
}

} // namespace

IngestProgressNotifier::IngestProgressNotifier(IngestProgressWatcher watcher, QString knowledgeBaseId,
    std::optional<QString> batchId, std::function<void()> onFilesMoved)
    : watcher_(std::move(watcher)), knowledgeBaseId_(std::move(knowledgeBaseId)), batchId_(std::move(batchId)),
      onFilesMoved_(std::move(onFilesMoved))
{
}

IngestProgressNotifier::~IngestProgressNotifier()
{
    close();
}

void IngestProgressNotifier::start()
{
    attempt();
}

void IngestProgressNotifier::attempt()
{
    if (closed_)
        return;
    auto current = std::make_shared<Attempt>();
    QPointer self(this);
    std::optional<std::string> batch;
    if (batchId_)
        batch = batchId_->toStdString();
    try {
        stream_ = watcher_(batch, knowledgeBaseId_.toStdString(),
            [self, current](const IngestBatchProgress& progress) {
                if (self)
                    self->onSnapshot(current, progress);
            },
            [self, current](const CallStatus& status) {
                if (self)
                    self->onEnd(current, status);
            });
    } catch (...) {
        // A watcher that throws takes the same path as a broken stream, so it is retried as well.
        CallStatus failed;
        failed.status = grpc::Status(grpc::StatusCode::UNAVAILABLE, describeError(std::current_exception()).toStdString());
        onEnd(current, failed);
    }
}

void IngestProgressNotifier::onSnapshot(const std::shared_ptr<Attempt>& current, const IngestBatchProgress& progress)
{
    if (closed_ || current->failed)
        return;
    // A snapshot proves the connection works, so the next break starts again from the shortest
    // delay.
    retryDelayMs_ = kFirstRetryMs;
    // The first snapshot has nothing to compare with and is no move. Going from 3 pending and 1
    // processing to 2 pending, 1 processing and 1 completed is one.
    const bool moved = counts_ && *counts_ != countsOf(progress);
    counts_ = countsOf(progress);
    setState(IngestProgressState::data(progress));
    const bool over = batchOver(progress);
    if (over)
        close();
    if ((over || moved) && onFilesMoved_)
        onFilesMoved_();
}

void IngestProgressNotifier::onEnd(const std::shared_ptr<Attempt>& current, const CallStatus& status)
{
    if (closed_ || current->failed)
        return;
    // Set before the cancel below, so an end reported by that cancel cannot schedule a second
    // retry.
    current->failed = true;
    // Even a clean end is an error here, because a finished batch would already have closed the
    // notifier.
    std::exception_ptr error = status.ok()
        ? std::make_exception_ptr(KnowledgeStateError(kEndedEarly))
        : std::make_exception_ptr(grpcPublicFailureFromError(status.status));
    logger().w(QStringLiteral("导入进度中断，%1 ms 后重连: ").arg(retryDelayMs_) + describeError(error));
    setState(state().toError(error));
    if (stream_)
        stream_->cancel();
    retry_ = clock().singleShot(retryDelayMs_, this, [this] { attempt(); });
    // Doubled after scheduling, so this retry uses the old delay and the next one the longer,
    // capped at kMaxRetryMs.
    retryDelayMs_ = std::clamp(retryDelayMs_ * 2, kFirstRetryMs, kMaxRetryMs);
}

void IngestProgressNotifier::close()
{
    // Set first, so callbacks caused by the cancel find the notifier closed.
    closed_ = true;
    retry_.cancel();
    if (stream_)
        stream_->cancel();
}

} // namespace tolvane
