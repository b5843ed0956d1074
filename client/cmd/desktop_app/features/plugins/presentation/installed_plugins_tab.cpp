#include "features/plugins/presentation/installed_plugins_tab.h"

#include "features/plugins/presentation/installed_plugin_card.h"
#include "features/plugins/presentation/installed_plugin_order.h"
#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/presentation/plugin_uninstall_dialog.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* skeleton()
{
    auto* tiles = new QWidget;
    auto* column = columnLayout(tiles, {16, 16, 16, 16}, 12);
    for (int i = 0; i < 8; ++i) {
        auto* tile = new ShimmerBox(560, 72, 12);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setMinimumWidth(0);
        tile->setFixedHeight(72);
        column->addWidget(tile);
    }
    column->addStretch(1);
    return new ShimmerLoading(tiles);
}

} // namespace

InstalledPluginsTab::InstalledPluginsTab(ProviderContainer& scope, std::function<void()> onBrowseMarket,
    std::function<void(const InstalledPlugin&)> onOpenSettings, QWidget* parent)
    : QWidget(parent), scope_(scope), onBrowseMarket_(std::move(onBrowseMarket)),
      onOpenSettings_(std::move(onOpenSettings)), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("plugin_installed_tab"));
    column_->setContentsMargins(0, 0, 0, 0);
    scope_.read(installedPluginsProvider);
    listWatch_ = scope_.listen(installedPluginsProvider, this, [this] { rebuild(); });
    liveWatch_ = scope_.listen(pluginStatusWatcherProvider, this, [this] { rebuild(); });
    operationWatch_ = scope_.listen(pluginOperationProvider, this, [this] { rebuild(); });
    connectionWatch_ = scope_.listen(isConnectedProvider, this, [this] { rebuild(); });
    rebuild();
}

QList<InstalledPluginCard*> InstalledPluginsTab::cards() const
{
    return body_ ? body_->findChildren<InstalledPluginCard*>() : QList<InstalledPluginCard*>();
}

void InstalledPluginsTab::refresh()
{
    scope_.read(installedPluginsProvider).requestReload();
    scope_.read(pluginRuntimeStatusRefreshProvider).refreshAll();
}

void InstalledPluginsTab::scheduleRebuild()
{
    if (rebuildPending_) {
        return;
    }
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildPending_ = false;
        rebuild();
    });
}

void InstalledPluginsTab::rebuild()
{
    runtimeWatches_.clear();
    if (body_) {
        body_->deleteLater();
        body_->hide();
        body_ = nullptr;
    }
    const InstalledPluginsState& list = scope_.read(installedPluginsProvider).state();
    if (list.isLoading() && !list.hasValue()) {
        body_ = skeleton();
    } else if (list.hasError()) {
        auto* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("plugin_installed_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.read(installedPluginsProvider).requestReload(); });
        body_ = new EmptyState(AppIcon::error, tolvane::tr(QStringLiteral("plugin_manager.market.load_failed"), QStringLiteral("加载失败")),
            publicErrorMessage(list.error()), retry);
    } else if (list.value().empty()) {
        auto* browse = appButton(ButtonVariant::text,
            tolvane::tr(QStringLiteral("plugin_manager.go_v1_official_market"), QStringLiteral("查看可用插件")),
            QStringLiteral("plugin_installed_browse_market"));
        connect(browse, &QPushButton::clicked, this, [this] { onBrowseMarket_(); });
        body_ = new EmptyState(AppIcon::inbox, tolvane::tr(QStringLiteral("plugin_manager.installed_empty"), QStringLiteral("暂无已安装插件")),
            std::nullopt, browse);
    } else {
        auto* scroll = framelessScrollArea();
        auto* content = new QWidget;
        auto* cards = columnLayout(content, {16, 16, 16, 16}, 12);
        const PluginOperationState& operation = scope_.read(pluginOperationProvider).state();
        const PluginStatusWatcher& live = scope_.read(pluginStatusWatcherProvider);
        // The last statuses heard are stale while the local service is away.
        const bool reachable = scope_.read(isConnectedProvider);
        for (const InstalledPlugin& entry : orderedForCards(list.value())) {
            const PluginRunStatus shown = live.liveStatus(entry.info.workerType, entry.status);
            const InstalledPlugin plugin = shown == entry.status ? entry : entry.copyWith(shown);
            const auto& runtimeMember = pluginRuntimeStatusProvider(entry.info.pluginId);
            const auto& runtimeState = scope_.read(runtimeMember).state();
            std::optional<PluginRuntimeStatus> runtime;
            if (const auto* value = runtimeState.valueOrNull(); value && !runtimeState.hasError()) {
                runtime = *value;
            }
            runtimeWatches_.push_back(scope_.listen(runtimeMember, this, [this] { scheduleRebuild(); }));
            cards->addWidget(new InstalledPluginCard(
                scope_, plugin, runtime, operation, reachable, [this, plugin] { onOpenSettings_(plugin); },
                [this, plugin] { confirmUninstall(plugin); }));
        }
        cards->addStretch(1);
        scroll->setWidget(content);
        body_ = scroll;
    }
    column_->addWidget(body_);
}

void InstalledPluginsTab::confirmUninstall(const InstalledPlugin& plugin)
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const MarketPlugin entry = MarketPlugin::forInstalled(plugin.info);
    launchGuarded([self, scope, entry]() -> QCoro::Task<void> {
        auto asking = showPluginUninstallDialog(self, entry.info.name);
        const auto options = co_await std::move(asking);
        if (!options || !self) {
            co_return;
        }
        launchPluginOperation(*scope, scope->read(pluginOperationProvider).uninstallMarketPlugin(entry, *options));
    });
}

} // namespace tolvane
