/*
 * Shows one of four pages in a stack: loading tiles, a failure notice, an empty notice or the
 * cards. Changes in the list, live statuses, operations and the connection lead to showList(),
 * which brings the cards up to date and then emits listChanged, on which the bound texts and the
 * choice of page are evaluated again. Runtime statuses are watched per plug-in and take the same
 * path through scheduleShowList(). Each card's data is put together from several providers by
 * shownPlugin() and runtimeOf(), while its position follows the list entry alone.
 */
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
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* skeleton()
{
    auto* tiles = new QWidget;
    auto* column = columnLayout(tiles, {16, 16, 16, 16}, 12);
    for (int i = 0; i < 8; ++i) {
        // The 560 does not bind the layout: the zero minimum and the Expanding policy let a tile
        // follow the column, narrower or wider.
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
      onOpenSettings_(std::move(onOpenSettings)), states_(new QStackedWidget),
      cards_({.keyOf = [](const InstalledPlugin& plugin) { return plugin.info.pluginId; },
          .make = [this](const InstalledPlugin& plugin) { return makeCard(plugin); },
          .update = [this](InstalledPluginCard* card, const InstalledPlugin& plugin) { setCard(card, plugin); }})
{
    setObjectName(QStringLiteral("plugin_installed_tab"));
    columnLayout(this, {0, 0, 0, 0})->addWidget(states_);
    const Follow shown(this, &InstalledPluginsTab::listChanged);

    loading_ = skeleton();
    states_->addWidget(loading_);

    auto* retry = appButton(ButtonVariant::filled, QString(), QStringLiteral("plugin_installed_retry"));
    bindText(retry, shown, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    connect(retry, &QPushButton::clicked, this, [this] { scope_.read(installedPluginsProvider).requestReload(); });
    failed_ = new EmptyState(AppIcon::error, QString(), QString(), retry);
    bindText(failed_->titleLabel(), shown,
        [] { return tolvane::tr(QStringLiteral("plugin_manager.market.load_failed"), QStringLiteral("加载失败")); });
    bindText(failed_->subtitleLabel(), shown, [this] {
        // This getter can run when another page is in sight, so it asks for an error before
        // reading it.
        const InstalledPluginsState& list = scope_.read(installedPluginsProvider).state();
        return list.hasError() ? publicErrorMessage(list.error()) : QString();
    });
    states_->addWidget(failed_);

    auto* browse = appButton(ButtonVariant::text, QString(), QStringLiteral("plugin_installed_browse_market"));
    bindText(browse, shown,
        [] { return tolvane::tr(QStringLiteral("plugin_manager.go_v1_official_market"), QStringLiteral("查看可用插件")); });
    connect(browse, &QPushButton::clicked, this, [this] { onBrowseMarket_(); });
    empty_ = new EmptyState(AppIcon::inbox, QString(), std::nullopt, browse);
    bindText(empty_->titleLabel(), shown,
        [] { return tolvane::tr(QStringLiteral("plugin_manager.installed_empty"), QStringLiteral("暂无已安装插件")); });
    states_->addWidget(empty_);

    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    cardColumn_ = columnLayout(content, {16, 16, 16, 16}, 12);
    // The stretch takes up the height left over, so a few cards stay at the top.
    cardColumn_->addStretch(1);
    scroll->setWidget(content);
    list_ = scroll;
    states_->addWidget(list_);
    bindValue(states_, shown, [this] { return stateInSight(); }, &QStackedWidget::setCurrentWidget);

    scope_.read(installedPluginsProvider);
    // Listening starts after all pages exist, as showList() uses cardColumn_ and list_. The direct
    // call at the end fills the first view without waiting for a change.
    listWatch_ = scope_.listen(installedPluginsProvider, this, [this] { showList(); });
    liveWatch_ = scope_.listen(pluginStatusWatcherProvider, this, [this] { showList(); });
    operationWatch_ = scope_.listen(pluginOperationProvider, this, [this] { showList(); });
    connectionWatch_ = scope_.listen(isConnectedProvider, this, [this] { showList(); });
    showList();
}

// The card set is kept while another page is in sight, so the current page decides whether its
// cards are reported.
QList<InstalledPluginCard*> InstalledPluginsTab::cards() const
{
    return states_->currentWidget() == list_ ? cards_.widgets() : QList<InstalledPluginCard*>();
}

void InstalledPluginsTab::refresh()
{
    scope_.read(installedPluginsProvider).requestReload();
    scope_.read(pluginRuntimeStatusRefreshProvider).refreshAll();
}

// Several runtime changes in one turn of the event loop end in a single showList(). The delay also
// keeps watchRuntimes(), which replaces the subscriptions, from running inside the callback of one
// of them.
void InstalledPluginsTab::scheduleShowList()
{
    if (showPending_) {
        return;
    }
    showPending_ = true;
    QTimer::singleShot(0, this, [this] {
        showPending_ = false;
        showList();
    });
}

// The order of the tests matters. A reload with a value at hand keeps the cards instead of the
// tiles, an error wins over an older value, and value() is read only after both cases are ruled
// out.
QWidget* InstalledPluginsTab::stateInSight() const
{
    const InstalledPluginsState& list = scope_.read(installedPluginsProvider).state();
    if (list.isLoading() && !list.hasValue()) {
        return loading_;
    }
    if (list.hasError()) {
        return failed_;
    }
    return list.value().empty() ? empty_ : list_;
}

void InstalledPluginsTab::showList()
{
    const InstalledPluginsState& list = scope_.read(installedPluginsProvider).state();
    // Cards and watches are updated before the signal, so the page is ready when it comes into
    // sight. For the other pages both are left as they were.
    if (stateInSight() == list_) {
        const std::vector<InstalledPlugin> ordered = orderedForCards(list.value());
        const QList<InstalledPlugin> items(ordered.begin(), ordered.end());
        watchRuntimes(items);
        placeInOrder(cardColumn_, cards_.sync(items));
    }
    emit listChanged();
}

// Carries over the watches of plug-ins still listed and opens new ones for the rest. From a, b to
// b, c the watch of b is moved, that of c is new, and that of a goes with the old map at the
// assignment.
void InstalledPluginsTab::watchRuntimes(const QList<InstalledPlugin>& plugins)
{
    std::map<QString, Subscription> kept;
    for (const InstalledPlugin& plugin : plugins) {
        const QString id = plugin.info.pluginId;
        auto watch = runtimeWatches_.extract(id);
        kept.emplace(id, watch.empty() ? scope_.listen(pluginRuntimeStatusProvider(id), this, [this] { scheduleShowList(); })
                                       : std::move(watch.mapped()));
    }
    runtimeWatches_ = std::move(kept);
}

// A value held next to an error is not used. The card then gets no runtime status, hides its
// runtime box and falls back to the plug-in's own status.
std::optional<PluginRuntimeStatus> InstalledPluginsTab::runtimeOf(const InstalledPlugin& plugin) const
{
    const auto& runtimeState = scope_.read(pluginRuntimeStatusProvider(plugin.info.pluginId)).state();
    if (const auto* value = runtimeState.valueOrNull(); value && !runtimeState.hasError()) {
        return *value;
    }
    return std::nullopt;
}

// The sort ran on entry.status, so a card can show connected and still stand among the stopped
// ones until the list itself changes.
InstalledPlugin InstalledPluginsTab::shownPlugin(const InstalledPlugin& entry) const
{
    const PluginRunStatus shown = scope_.read(pluginStatusWatcherProvider).liveStatus(entry.info.workerType, entry.status);
    return shown == entry.status ? entry : entry.copyWith(shown);
}

InstalledPluginCard* InstalledPluginsTab::makeCard(const InstalledPlugin& entry)
{
    // The last statuses heard are stale while the local service is away.
    return new InstalledPluginCard(scope_, shownPlugin(entry), runtimeOf(entry), scope_.read(pluginOperationProvider).state(),
        scope_.read(isConnectedProvider), [this](const InstalledPlugin& plugin) { onOpenSettings_(plugin); },
        [this](const InstalledPlugin& plugin) { confirmUninstall(plugin); });
}

void InstalledPluginsTab::setCard(InstalledPluginCard* card, const InstalledPlugin& entry)
{
    card->setState(shownPlugin(entry), runtimeOf(entry), scope_.read(pluginOperationProvider).state(), scope_.read(isConnectedProvider));
}

void InstalledPluginsTab::confirmUninstall(const InstalledPlugin& plugin)
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    // The reference passed in belongs to the card, which may be updated or removed while the
    // dialog is open, so the entry is made beforehand and copied into the task.
    const MarketPlugin entry = MarketPlugin::forInstalled(plugin.info);
    launchGuarded([self, scope, entry]() -> QCoro::Task<void> {
        auto asking = showPluginUninstallDialog(self, entry.info.name);
        const auto options = co_await std::move(asking);
        // Without options, or with the tab gone in the meantime, nothing is uninstalled.
        if (!options || !self) {
            co_return;
        }
        launchPluginOperation(*scope, scope->read(pluginOperationProvider).uninstallMarketPlugin(entry, *options));
    });
}

} // namespace tolvane
