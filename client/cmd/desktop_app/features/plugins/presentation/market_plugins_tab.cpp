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
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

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
    : QWidget(parent), scope_(scope), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("plugin_market_tab"));
    column_->setContentsMargins(0, 0, 0, 0);
    scope_.read(marketPluginCatalogProvider);
    catalogWatch_ = scope_.listen(marketPluginCatalogProvider, this, [this] { rebuild(); });
    operationWatch_ = scope_.listen(pluginOperationProvider, this, [this] { rebuild(); });
    rebuild();
}

void MarketPluginsTab::rebuild()
{
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget;
    auto* column = columnLayout(body_, {16, 16, 16, 0}, 12);
    PluginOperationNotifier* operations = &scope_.read(pluginOperationProvider);
    const PluginOperationState& operation = operations->state();
    if (operation.error) {
        column->addWidget(new PluginOperationErrorBanner(
            *operation.error, operation.canRetry,
            [this, operations] { launchPluginOperation(scope_, operations->retryLastOperation()); },
            [operations] { operations->clearError(); }));
    }
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("plugin_market_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { scope_.read(marketPluginCatalogProvider).requestReload(); });
    auto* audit = appIconButton(IconButtonVariant::standard, QStringLiteral("policy"),
        tolvane::tr(QStringLiteral("plugin_manager.gpu_audit.title"), QStringLiteral("GPU Runtime 接受记录")),
        QStringLiteral("plugin_gpu_acceptance_audit"));
    connect(audit, &QToolButton::clicked, this, [this, operations] {
        openPluginGPUAcceptanceAuditDialog(
            this, [operations](QString pluginId) { return operations->listGPUAcceptances(std::move(pluginId)); },
            [operations](PluginGPUAcceptanceAuditRecord record) { return operations->revokeGPUAcceptance(std::move(record)); });
    });
    column->addWidget(notice(audit, refresh));

    const MarketCatalogState& catalog = scope_.read(marketPluginCatalogProvider).state();
    if (catalog.isLoading()) {
        auto* tiles = new QWidget;
        auto* list = columnLayout(tiles, {0, 0, 0, 0}, 12);
        for (int i = 0; i < 5; ++i) {
            auto* tile = new ShimmerBox(560, 72, 12);
            tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            tile->setMinimumWidth(0);
            list->addWidget(tile);
        }
        column->addWidget(new ShimmerLoading(tiles));
        column->addStretch(1);
    } else if (catalog.hasError()) {
        auto* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("plugin_market_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.read(marketPluginCatalogProvider).requestReload(); });
        column->addWidget(new EmptyState(AppIcon::error,
                              tolvane::tr(QStringLiteral("plugin_manager.market.load_failed"), QStringLiteral("加载失败")),
                              std::nullopt, retry),
            1);
    } else if (catalog.value().empty()) {
        column->addWidget(EmptyState::search(tolvane::tr(QStringLiteral("plugin_manager.market.empty"), QStringLiteral("暂无可用插件"))), 1);
    } else {
        auto* scroll = framelessScrollArea();
        auto* content = new QWidget;
        auto* cards = columnLayout(content, {0, 0, 0, 16}, 12);
        for (const MarketPlugin& entry : catalog.value()) {
            cards->addWidget(card(entry));
        }
        cards->addStretch(1);
        scroll->setWidget(content);
        column->addWidget(scroll, 1);
    }
    column_->addWidget(body_);
}

QWidget* MarketPluginsTab::card(const MarketPlugin& entry)
{
    auto* card = new MarketPluginCard(entry,
        {.onInstall = [this, entry] { install(entry); },
            .onUninstall = [this, entry] { uninstall(entry); },
            .onUpdate = [this, entry] { update(entry); },
            .onTap = [this, entry] { showDetails(entry); }});
    card->actionButton()->setEnabled(!scope_.read(pluginOperationProvider).state().isLoading);
    return new DesktopFocusOutline(card, card, 12);
}

void MarketPluginsTab::showDetails(const MarketPlugin& entry)
{
    const PluginGrpcService* service = scope_.read(managerGrpcServiceProvider);
    const PluginSession session = scope_.read(pluginSessionProvider);
    const QString pluginId = entry.info.pluginId;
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
    launchGuarded([self, scope, entry]() -> QCoro::Task<void> {
        auto asking = AppDialog::confirm(self,
            tolvane::tr(QStringLiteral("plugin_manager.update_title"), QStringLiteral("更新 {name}"), {{QStringLiteral("name"), entry.info.name}}),
            tolvane::tr(QStringLiteral("plugin_manager.update_versions"), QStringLiteral("从 {current} 更新到 {next}"),
                {{QStringLiteral("current"), entry.installedVersion.value_or(QString())}, {QStringLiteral("next"), entry.info.version}}),
            tolvane::tr(QStringLiteral("plugin_manager.update"), QStringLiteral("更新")));
        const std::optional<bool> answer = co_await std::move(asking);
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
        if (options && self) {
            launchPluginOperation(*scope, scope->read(pluginOperationProvider).uninstallMarketPlugin(entry, *options));
        }
    });
}

} // namespace tolvane
