#include "features/plugins/state/installed_plugins_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"

#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("InstalledPlugins"));
    return log;
}

} // namespace

InstalledPluginsNotifier::InstalledPluginsNotifier(const PluginGrpcService& service, PluginSession session,
    const PluginStatusWatcher& watcher)
    : service_(service), session_(std::move(session)), watcher_(watcher)
{
}

void InstalledPluginsNotifier::requestReload()
{
    launchGuarded(reload());
}

QCoro::Task<void> InstalledPluginsNotifier::reload()
{
    const std::uint64_t generation = ++generation_;
    setState(state().toLoading());
    QPointer self(this);
    try {
        InstalledPluginList plugins = co_await fetch();
        if (self && generation == generation_) {
            setState(InstalledPluginsState::data(std::move(plugins)));
        }
    } catch (...) {
        logger().w(QStringLiteral("已安装插件列表加载失败"));
        if (self && generation == generation_) {
            setState(state().toError(std::current_exception()));
        }
    }
}

QCoro::Task<InstalledPluginList> InstalledPluginsNotifier::fetch()
{
    if (!session_.isConnected()) {
        throw pluginNotConnected();
    }
    QPointer self(this);
    const pm::ListInstalledPluginsResponse response = co_await service_.listInstalledPlugins(true);
    if (hasFailure(response)) {
        throw commonPublicFailureFromError(&response.error());
    }
    if (!self) {
        co_return {};
    }
    std::map<QString, WorkerType> types;
    for (const auto& plugin : response.plugins()) {
        if (plugin.has_info()) {
            types[QString::fromStdString(plugin.info().plugin_id())] = plugin.info().worker_type();
        }
    }
    workerTypes_ = std::move(types);
    const PluginRunStatusMap live = watcher_.state();
    InstalledPluginList plugins;
    plugins.reserve(response.plugins_size());
    for (const auto& plugin : response.plugins()) {
        plugins.push_back(InstalledPlugin::fromPb(plugin, live));
    }
    co_return plugins;
}

std::optional<WorkerType> InstalledPluginsNotifier::workerTypeOf(const QString& pluginId) const
{
    const auto found = workerTypes_.find(pluginId);
    if (found == workerTypes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace tolvane
