/*
 * Shows the market catalogue as a column of cards and starts plug-in operations from them. Two
 * providers drive it, the catalogue and the plug-in operation: a change in either runs
 * showCatalog, which syncs the keyed cards, sets whether their actions can be pressed and then
 * emits catalogChanged, the signal the banner and the page stack follow. A press on a card goes
 * through withEntry to install, update, uninstall or the details, and each of the three operations
 * passes a dialog before its task reaches launchPluginOperation. The constructor makes cardColumn_
 * before it first calls showCatalog, which places cards into it.
 */
#include "features/plugins/presentation/market_plugins_tab.h"

#include "features/plugins/presentation/installed_plugin_card.h"
#include "features/plugins/presentation/market/market_plugin_card.h"
#include "features/plugins/presentation/market/market_plugin_details_dialog.h"
#include "features/plugins/presentation/plugin_card_frame.h"
#include "features/plugins/presentation/plugin_install_dialog.h"
#include "features/plugins/presentation/plugin_operation_error_banner.h"
#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/presentation/plugin_status_badge.h"
#include "features/plugins/presentation/plugin_uninstall_dialog.h"
#include "features/plugins/presentation/runtime/plugin_gpu_acceptance_audit_dialog.h"
#include "features/plugins/state/market_plugin_details_loader.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The caller makes and connects both buttons; they are only placed here. The text has the row's
// one stretch, so the buttons keep their size at its end.
QWidget* notice(QToolButton* audit, QToolButton* refresh)
{
    auto* box = new PluginCardFrame;
    box->setObjectName(QStringLiteral("plugin_catalog_notice"));
    auto* row = rowLayout(box, {14, 10, 8, 10}, 10);
    row->addWidget(glyphLabel(QStringLiteral("extension"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    row->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.market.catalog_notice"),
                                   QStringLiteral("这里展示服务端提供的全部插件。可查看用途，并执行安装、更新或卸载。")),
                       styleLook(&TextTheme::bodyMedium, onSurfaceVariant())),
        1);
    row->addWidget(audit);
    row->addWidget(refresh);
    return box;
}

} // namespace

MarketPluginsTab::MarketPluginsTab(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope),
      cards_({.keyOf = [](const MarketPlugin& entry) { return entry.info.pluginId; },
          .make = [this](const MarketPlugin& entry) { return card(entry); },
          .update = [](DesktopFocusOutline* outline, const MarketPlugin& entry) {
              // The cast checks nothing: it holds because card() makes these outlines and puts a
              // MarketPluginCard in each. Another kind of child would break this line, showCatalog
              // and withEntry alike.
              static_cast<MarketPluginCard*>(outline->child())->setPlugin(entry);
          }})
{
    setObjectName(QStringLiteral("plugin_market_tab"));
    auto* column = columnLayout(this, {16, 16, 16, 0}, 12);
    // Parts bound to this follow catalogChanged, not the providers, so a state change reaches them
    // only once showCatalog has emitted.
    const Follow shown(this, &MarketPluginsTab::catalogChanged);
    // The banner's and the audit button's lambdas keep this pointer, so the notifier has to
    // outlive the tab and the audit dialog.
    PluginOperationNotifier* operations = &scope_.read(pluginOperationProvider);

    // The banner gets a function that reads the state, not a copy of it. Its retry is launched the
    // same way as a first attempt.
    auto* banner = new PluginOperationErrorBanner(shown, [operations] { return operations->state(); },
        [this, operations] { launchPluginOperation(scope_, operations->retryLastOperation()); },
        [operations] { operations->clearError(); });
    bindShown(banner, shown, [operations] { return operations->state().error.has_value(); });
    column->addWidget(banner);

    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("plugin_market_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { scope_.read(marketPluginCatalogProvider).requestReload(); });
    auto* audit = appIconButton(IconButtonVariant::standard, QStringLiteral("policy"),
        tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.title"), QStringLiteral("GPU Runtime 接受记录")),
        QStringLiteral("plugin_gpu_acceptance_audit"));
    // Listing and revoking go directly to the notifier, and the dialog receives their results;
    // neither passes through launchPluginOperation here.
    connect(audit, &QToolButton::clicked, this, [this, operations] {
        openPluginGPUAcceptanceAuditDialog(
            this, [operations](QString pluginId) { return operations->listGPUAcceptances(std::move(pluginId)); },
            [operations](PluginGPUAcceptanceAuditRecord record) { return operations->revokeGPUAcceptance(std::move(record)); });
    });
    column->addWidget(notice(audit, refresh));

    // Four pages share this place: placeholders, failure, empty catalogue and card list. The
    // binding further down picks the one in sight.
    auto* states = new QStackedWidget;
    column->addWidget(states, 1);
    auto* loading = new QWidget;
    auto* loadingColumn = columnLayout(loading, {0, 0, 0, 0}, 0);
    auto* tiles = new QWidget;
    auto* list = columnLayout(tiles, {0, 0, 0, 0}, 12);
    for (int i = 0; i < 5; ++i) {
        auto* tile = new ShimmerBox(560, 72, 12);
        // The tile is made 560 wide; the zero minimum lets it shrink below that in a narrow tab,
        // while the fixed vertical policy keeps its height.
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setMinimumWidth(0);
        list->addWidget(tile);
    }
    loadingColumn->addWidget(new ShimmerLoading(tiles));
    loadingColumn->addStretch(1);
    states->addWidget(loading);

    auto* retry = appButton(ButtonVariant::text, QString(), QStringLiteral("plugin_market_retry"));
    bindText(retry, shown, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    connect(retry, &QPushButton::clicked, this, [this] { scope_.read(marketPluginCatalogProvider).requestReload(); });
    auto* failed = new EmptyState(AppIcon::error, QString(), std::nullopt, retry);
    bindText(failed->titleLabel(), shown,
        [] { return tolvane::tr(QStringLiteral("plugin_manager.market.load_failed"), QStringLiteral("加载失败")); });
    states->addWidget(failed);

    auto* empty = EmptyState::search(QString());
    bindText(empty->titleLabel(), shown, [] { return tolvane::tr(QStringLiteral("plugin_manager.market.empty"), QStringLiteral("暂无可用插件")); });
    states->addWidget(empty);

    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    cardColumn_ = columnLayout(content, {0, 0, 0, 16}, 12);
    // The stretch takes the height left over, so a short list keeps its cards at the top instead
    // of spreading them.
    cardColumn_->addStretch(1);
    scroll->setWidget(content);
    states->addWidget(scroll);
    // The order of the tests matters: value() is read only when the catalogue is neither loading
    // nor failed. A loaded catalogue with 0 entries gives the empty page, one with 3 the list.
    bindValue(states, shown,
        [this, loading, failed, empty, scroll]() -> QWidget* {
            const MarketCatalogState& catalog = scope_.read(marketPluginCatalogProvider).state();
            if (catalog.isLoading()) {
                return loading;
            }
            if (catalog.hasError()) {
                return failed;
            }
            // The two pointer types do not convert to each other, so one is cast to give the
            // conditional a common type.
            return catalog.value().empty() ? static_cast<QWidget*>(empty) : scroll;
        },
        &QStackedWidget::setCurrentWidget);

    scope_.read(marketPluginCatalogProvider);
    catalogWatch_ = scope_.listen(marketPluginCatalogProvider, this, [this] { showCatalog(); });
    operationWatch_ = scope_.listen(pluginOperationProvider, this, [this] { showCatalog(); });
    // Fills the tab from the state held now, without waiting for either provider to change.
    showCatalog();
}

void MarketPluginsTab::showCatalog()
{
    const MarketCatalogState& catalog = scope_.read(marketPluginCatalogProvider).state();
    // While the catalogue loads or has failed, the cards stay as they are behind another page. The
    // next loaded list is then matched against them by plug-in id, so an entry that is still
    // listed keeps its widget.
    if (!catalog.isLoading() && !catalog.hasError()) {
        const QList<MarketPlugin> entries(catalog.value().begin(), catalog.value().end());
        placeInOrder(cardColumn_, cards_.sync(entries));
    }
    // Runs over all cards, also when only the operation changed: one running operation disables
    // the actions of every card, not just of the plug-in it concerns.
    const bool idle = !scope_.read(pluginOperationProvider).state().isLoading;
    for (DesktopFocusOutline* outline : cards_.widgets()) {
        static_cast<MarketPluginCard*>(outline->child())->setActionEnabled(idle);
    }
    // Emitted last, so that the page stack switches to the list when its cards are already in
    // place.
    emit catalogChanged();
}

// Runs when an id has no card yet; later syncs only call setPlugin. The callbacks therefore
// capture the id and not the entry: a card made for version 1.0 and since synced to 1.1 hands the
// 1.1 entry to update.
DesktopFocusOutline* MarketPluginsTab::card(const MarketPlugin& entry)
{
    const QString id = entry.info.pluginId;
    // A press acts on the entry as the catalogue lists it when the press comes.
    auto* card = new MarketPluginCard(entry,
        {.onInstall = [this, id] { withEntry(id, [this](const MarketPlugin& shown) { install(shown); }); },
            .onUninstall = [this, id] { withEntry(id, [this](const MarketPlugin& shown) { uninstall(shown); }); },
            .onUpdate = [this, id] { withEntry(id, [this](const MarketPlugin& shown) { update(shown); }); },
            .onTap = [this, id] { withEntry(id, [this](const MarketPlugin& shown) { showDetails(shown); }); }});
    // A card made while an operation runs starts disabled, like the ones already there.
    card->setActionEnabled(!scope_.read(pluginOperationProvider).state().isLoading);
    return new DesktopFocusOutline(card, card, 12);
}

// Does nothing when the id no longer has a card. The entry is lent for the length of the call, so
// whatever runs later, such as a dialog callback, has to capture its own copy.
void MarketPluginsTab::withEntry(const QString& pluginId, const std::function<void(const MarketPlugin&)>& act)
{
    if (DesktopFocusOutline* outline = cards_.widgetOf(pluginId)) {
        act(static_cast<MarketPluginCard*>(outline->child())->plugin());
    }
}

// The loader may run again on a retry, so it holds its arguments by value; each load of one dialog
// uses the session read here. Unlike a card's press, the actions use the entry as it was when the
// dialog opened.
void MarketPluginsTab::showDetails(const MarketPlugin& entry)
{
    const PluginGrpcService* service = scope_.read(managerGrpcServiceProvider);
    const PluginSession session = scope_.read(pluginSessionProvider);
    const QString pluginId = entry.info.pluginId;
    // Becomes null when the tab is destroyed, which turns the dialog's actions into no-ops.
    QPointer self(this);
    openMarketPluginDetailsDialog(this, entry,
        [service, session, pluginId] { return loadMarketPluginDetails(*service, session, pluginId); },
        {.onInstall = [self, entry] { if (self) self->install(entry); },
            .onUninstall = [self, entry] { if (self) self->uninstall(entry); },
            .onUpdate = [self, entry] { if (self) self->update(entry); }});
}

void MarketPluginsTab::install(const MarketPlugin& entry)
{
    PluginOperationNotifier* operations = &scope_.read(pluginOperationProvider);
    ProviderContainer* scope = &scope_;
    // The first callback fetches the plan for a chosen device preference, the second launches the
    // install with that preference and the consent. Both hold a copy of the entry, so plan and
    // install concern the same version even if the catalogue reloads meanwhile.
    openPluginInstallDialog(
        this, entry, [operations, entry](PluginDevicePreference preference) {
            return operations->getInstallPlan(entry, preference);
        },
        [scope, operations, entry](PluginDevicePreference preference, std::optional<PluginGPUInstallConfirmation> consent) {
            launchPluginOperation(*scope, operations->installMarketPluginWithConfirmation(entry, preference, consent));
        });
}

void MarketPluginsTab::update(const MarketPlugin& entry)
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    // The coroutine reads its captures from the closure after it resumes, so launchGuarded has to
    // keep the closure until the task ends. The entry is copied because the caller's reference may
    // be gone by then.
    launchGuarded([self, scope, entry]() -> QCoro::Task<void> {
        auto asking = AppDialog::confirm(self,
            tolvane::tr(QStringLiteral("plugin_manager.update_title"), QStringLiteral("更新 {name}"), {{QStringLiteral("name"), entry.info.name}}),
            tolvane::tr(QStringLiteral("plugin_manager.update_versions"), QStringLiteral("从 {current} 更新到 {next}"),
                {{QStringLiteral("current"), entry.installedVersion.value_or(QString())}, {QStringLiteral("next"), entry.info.version}}),
            tolvane::tr(QStringLiteral("plugin_manager.update"), QStringLiteral("更新")));
        const std::optional<bool> answer = co_await std::move(asking);
        // Only an explicit yes goes on: an empty answer and false both compare unequal to true.
        // The tab is tested after the wait, as it can be destroyed while the question is open.
        if (answer == true && self) {
            launchPluginOperation(*scope, scope->read(pluginOperationProvider).updateMarketPlugin(entry));
        }
    });
}

void MarketPluginsTab::uninstall(const MarketPlugin& entry)
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    launchGuarded([self, scope, entry]() -> QCoro::Task<void> {
        auto asking = showPluginUninstallDialog(self, entry.info.name);
        const auto options = co_await std::move(asking);
        // No options means no uninstall. Otherwise the choices made in the dialog go along with
        // the entry, provided the tab still exists.
        if (options && self) {
            launchPluginOperation(*scope, scope->read(pluginOperationProvider).uninstallMarketPlugin(entry, *options));
        }
    });
}

} // namespace tolvane
