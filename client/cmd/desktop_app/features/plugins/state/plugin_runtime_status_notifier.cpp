#include "features/plugins/state/plugin_runtime_status_notifier.h"

#include "core/log/tagged_logger.h"
#include "core/services/error_record.h"

namespace tolvane {

namespace {

const TaggedLogger& pluginRuntimeStatusLogger()
{
    static const TaggedLogger log(QStringLiteral("PluginRuntimeStatus"));
    return log;
}

} // namespace

PluginRuntimeStatusNotifier::PluginRuntimeStatusNotifier(const PluginGrpcService& service, PluginSession session,
    std::function<std::optional<WorkerType>()> workerType)
    : service_(service), session_(std::move(session)), workerType_(std::move(workerType))
{
    reload();
}

void PluginRuntimeStatusNotifier::reload()
{
    load(fetch());
}

QCoro::Task<std::optional<PluginRuntimeStatus>> PluginRuntimeStatusNotifier::fetch()
{
    if (!session_.isConnected() || !session_.isLoggedIn()) {
        co_return std::nullopt;
    }
    const std::optional<WorkerType> type = workerType_();
    if (!type) {
        co_return std::nullopt;
    }
    try {
        const pm::GetPluginStatusResponse response = co_await service_.getPluginStatus(*type);
        if (hasFailure(response)) {
            pluginRuntimeStatusLogger().w(QStringLiteral("插件运行状态查询失败: 类型 %1").arg(*type));
            co_return std::nullopt;
        }
        co_return PluginRuntimeStatus::fromPb(response.status());
    } catch (...) {
        pluginRuntimeStatusLogger().w(QStringLiteral("插件运行状态查询异常: 类型 %1").arg(*type));
        co_return std::nullopt;
    }
}

} // namespace tolvane
