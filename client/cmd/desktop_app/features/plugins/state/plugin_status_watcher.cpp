#include "features/plugins/state/plugin_status_watcher.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("PluginStatusWatcher"));
    return log;
}

} // namespace

PluginStatusWatcher::PluginStatusWatcher(const PluginGrpcService& service, PluginSession session)
    : service_(service), session_(std::move(session))
{
}

PluginStatusWatcher::~PluginStatusWatcher()
{
    cancel();
}

void PluginStatusWatcher::cancel()
{
    reopen_.cancel();
    stream_.reset();
}

void PluginStatusWatcher::subscribe()
{
    cancel();
    if (!session_.isConnected() || !session_.isLoggedIn()) {
        return;
    }
    QPointer self(this);
    StreamHandlers<pm::PluginStatusEvent> handlers;
    handlers.onMessage = [self](const pm::PluginStatusEvent& event) {
        if (self) {
            self->onEvent(event);
        }
    };
    handlers.onFinished = [self](const CallStatus& end) {
        if (self) {
            self->onEnd(end.status);
        }
    };
    try {
        stream_ = service_.watchPluginStatus({}, std::move(handlers));
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("插件状态流无法打开: ") + QString::fromUtf8(error.what()));
    }
}

void PluginStatusWatcher::onEvent(const pm::PluginStatusEvent& event)
{
    const WorkerType type = event.worker_type();
    const bool firstOfType = seenWorkerTypes_.insert(type).second;
    PluginRunStatusMap next = state();
    next[type] = runStatusFromPb(event.current_status());
    setState(std::move(next));
    if ((firstOfType || event.event_type() == pm::PLUGIN_STATUS_EVENT_TYPE_CONNECTED) && reloadList_) {
        reloadList_();
    }
}

void PluginStatusWatcher::onEnd(const grpc::Status& status)
{
    // The handle may not be dropped from inside its own handler; the reopen or cancel does it.
    if (status.ok() || status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED) {
        logger().i(QStringLiteral("插件状态流已结束，稍后重新订阅"));
        reopen_ = clock().singleShot(kReopenDelayMs, this, [this] { subscribe(); });
        return;
    }
    logger().w(QStringLiteral("插件状态流出错: code=") + QString::number(status.error_code()));
    seenWorkerTypes_.clear();
    setState({});
}

PluginRunStatus PluginStatusWatcher::liveStatus(WorkerType type, PluginRunStatus fallback) const
{
    const auto found = state().find(type);
    return found == state().end() ? fallback : found->second;
}

} // namespace tolvane
