/*
 * Hosts the plug-in manager: a header, two tabs with their contents, and an overlay for running
 * operations. An outer stack holds this manager at index 0 and puts a settings page on top when
 * one is opened, removing it on the way back. The operation state comes from a shared provider;
 * each change goes to the overlay, locks or unlocks the tab contents, and may raise a feedback
 * message.
 */
#include "features/plugins/presentation/plugin_manager_page.h"

#include "features/plugins/presentation/installed_plugins_tab.h"
#include "features/plugins/presentation/market_plugins_tab.h"
#include "features/plugins/presentation/plugin_operation_overlay.h"
#include "features/plugins/presentation/plugin_page_header.h"
#include "features/plugins/presentation/settings/plugin_settings_page.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/underline_tab_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace common = brivanta::client::common;

// Names the worker types that have settings; every other value, including types added later,
// counts as having none until it is listed here.
bool pluginHasSettingsPage(WorkerType type)
{
    switch (type) {
    case common::WORKER_TYPE_IMAGE_OCR:
    case common::WORKER_TYPE_ANALYSIS:
    case common::WORKER_TYPE_TEXT_EMBEDDING:
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
    case common::WORKER_TYPE_ASR:
    case common::WORKER_TYPE_TTS:
    case common::WORKER_TYPE_TRANSLATION:
    case common::WORKER_TYPE_DIARIZATION:
    case common::WORKER_TYPE_RERANK:
        return true;
    default:
        return false;
    }
}

// Diarization has a settings page but no instance tab, so it gives true above and false here.
bool pluginSettingsTakeInstanceTab(WorkerType type)
{
    return pluginHasSettingsPage(type) && type != common::WORKER_TYPE_DIARIZATION;
}

// Builds the widgets before connecting the tab signal, and shows the present operation state last,
// once the overlay exists.
PluginManagerPage::PluginManagerPage(ProviderContainer& scope, PluginManagerPageOptions options, QWidget* parent)
    : QWidget(parent), scope_(scope), options_(options), tabs_(new QTabBar), contents_(new QStackedWidget)
{
    setObjectName(QStringLiteral("plugin_manager_page"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    pages_ = new QStackedWidget;
    outer->addWidget(pages_);
    auto* manager = new QWidget;
    pages_->addWidget(manager);
    auto* column = columnLayout(manager, {0, 0, 0, 0}, 0);

    auto* bar = pluginPageHeaderRow(this, QStringLiteral("plugin_manager_back"),
        tolvane::tr(QStringLiteral("plugin_manager.title"), QStringLiteral("插件管理")), [this] { emit backRequested(); });
    bar->addStretch(1);
    column->addLayout(bar);

    tabs_->setObjectName(QStringLiteral("plugin_manager_tabs"));
    applyUnderlineTabLook(tabs_);
    // The tab order must match the order in which the contents are added below, since the tab
    // index is used directly as the stack index: 0 is installed, 1 is the catalogue.
    setTabGlyph(tabs_, tabs_->addTab(tolvane::tr(QStringLiteral("plugin_manager.installed"), QStringLiteral("已安装"))),
                QStringLiteral("extension"), 18, onSurfaceVariant());
    setTabGlyph(tabs_, tabs_->addTab(tolvane::tr(QStringLiteral("plugin_manager.market.catalog_tab"), QStringLiteral("可用插件"))),
                QStringLiteral("apps"), 18, onSurfaceVariant());
    tabs_->setTabData(1, QStringLiteral("plugin_catalog_tab"));
    auto* tabRow = rowLayout({12, 0, 12, 0});
    tabRow->addWidget(tabs_, 1);
    column->addLayout(tabRow);
    column->addWidget(dividerLine());

    auto* body = new QWidget;
    auto* stack = columnLayout(body, {0, 0, 0, 0});
    // The installed tab gets two ways out: to the catalogue at index 1, and to the settings of a
    // plug-in.
    installed_ = new InstalledPluginsTab(
        scope_, [this] { selectTab(1); }, [this](const InstalledPlugin& plugin) { openSettings(plugin); });
    market_ = new MarketPluginsTab(scope_);
    contents_->addWidget(installed_);
    contents_->addWidget(market_);
    stack->addWidget(contents_);
    column->addWidget(body, 1);
    overlay_ = new PluginOperationOverlay(body);

    // Connected after the tabs were added, so the selection of the first tab while building does
    // not arrive here. That is why the provider is set to 0 by hand below.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        contents_->setCurrentIndex(index);
        scope_.read(pluginTabIndexProvider).setState(index);
    });
    scope_.read(pluginTabIndexProvider).setState(0);
    // The live status watch starts once the page is on screen.
    QTimer::singleShot(0, this, [this] { scope_.read(pluginStatusWatcherProvider); });

    operationWatch_ = scope_.listen(pluginOperationProvider, this, [this] { onOperationChanged(); });
    // Taking the present state as the previous one keeps a message or error from before this page
    // opened from being reported again, while the overlay still shows it.
    previous_ = scope_.read(pluginOperationProvider).state();
    overlay_->showState(*previous_);
}

// Goes through the tab bar, so the contents and the shared tab index follow from its signal.
void PluginManagerPage::selectTab(int index)
{
    tabs_->setCurrentIndex(index);
}

// Compares the new state with the last one seen, so that a text is reported when it appears and
// not on each change. The same error in two states in a row is reported once; after a state
// without it, it is reported again.
void PluginManagerPage::onOperationChanged()
{
    PluginOperationNotifier& operations = scope_.read(pluginOperationProvider);
    const PluginOperationState next = operations.state();
    // Both old texts are copied before previous_ is overwritten, and previous_ is updated before
    // any feedback is raised.
    const std::optional<QString> previousMessage = previous_ ? previous_->message : std::nullopt;
    const std::optional<QString> previousError = previous_ ? previous_->error : std::nullopt;
    previous_ = next;
    overlay_->showState(next);
    // While an operation runs, the contents take neither input nor focus; both come back with the
    // first state that is not loading.
    contents_->setFocusPolicy(next.isLoading ? Qt::NoFocus : Qt::StrongFocus);
    contents_->setEnabled(!next.isLoading);
    if (next.error && next.error != previousError) {
        scope_.read(appFeedbackProvider).error(*next.error);
    }
    if (next.message && next.message != previousMessage) {
        scope_.read(appFeedbackProvider).success(*next.message);
        // Cleared after this change has reached every listener.
        QTimer::singleShot(0, this, [this] { scope_.read(pluginOperationProvider).clearMessage(); });
    }
}

// Opens the settings on top of the manager, or just tells the user that there is nothing to
// configure.
void PluginManagerPage::openSettings(const InstalledPlugin& plugin)
{
    if (!pluginHasSettingsPage(plugin.info.workerType)) {
        scope_.read(appFeedbackProvider).info(tolvane::tr(QStringLiteral("plugin_manager.no_config"), QStringLiteral("该插件暂无可配置项")));
        return;
    }
    // The instance tab needs both the type and the page's option: a diarization plug-in goes
    // without it even when the option is on.
    const bool instance = pluginSettingsTakeInstanceTab(plugin.info.workerType) && options_.showInstanceTab;
    emit settingsRequested(plugin, options_.showDebugTab, instance);
    auto* settings = makePluginSettingsPage(scope_, plugin, {options_.showDebugTab, instance});
    pages_->addWidget(settings);
    pages_->setCurrentWidget(settings);
    connect(settings, &PluginSettingsPage::backRequested, this, [this, settings] {
        // The manager is brought back to the front before the settings page is taken out. The page
        // is deleted later because this runs inside its own signal.
        pages_->setCurrentIndex(0);
        pages_->removeWidget(settings);
        settings->deleteLater();
    });
}

// The cast gives null while the manager itself is in front.
PluginSettingsPage* PluginManagerPage::settingsPage() const
{
    return qobject_cast<PluginSettingsPage*>(pages_->currentWidget());
}

} // namespace tolvane
