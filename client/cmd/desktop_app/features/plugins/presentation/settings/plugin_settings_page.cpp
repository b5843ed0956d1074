/*
 * Builds a plug-in's settings page, either through a registered factory or as the general page
 * defined here. The general page lays out its header and then runs the list from
 * `pluginSettingsTabsFor` once, filling the tab bar, the key list and the stack in step. From then
 * on a tab's index is the only link between the three, so they must keep the same order. The
 * connection state is watched separately and reaches only the status badge.
 */
#include "features/plugins/presentation/settings/plugin_settings_page.h"

#include "features/plugins/presentation/plugin_page_header.h"
#include "features/plugins/presentation/settings/plugin_instance_tab.h"

#include "features/plugins/presentation/installed_plugin_card.h"
#include "features/plugins/presentation/models/model_lifecycle_card.h"
#include "features/plugins/presentation/plugin_status_badge.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/i18n/tr_literal.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// A short name of the kind for the model card's title.
QString shortName(WorkerType type)
{
    // Only the diarization name is translated; the others are fixed strings. A kind without a case
    // is titled "Analysis".
    switch (type) {
    case common::WORKER_TYPE_ASR:
        return QStringLiteral("ASR");
    case common::WORKER_TYPE_TTS:
        return QStringLiteral("TTS");
    case common::WORKER_TYPE_IMAGE_OCR:
        return QStringLiteral("OCR");
    case common::WORKER_TYPE_RERANK:
        return QStringLiteral("Rerank");
    case common::WORKER_TYPE_TRANSLATION:
        return QStringLiteral("Translation");
    case common::WORKER_TYPE_TEXT_EMBEDDING:
        return QStringLiteral("Text Embedding");
    case common::WORKER_TYPE_IMAGE_EMBEDDING:
        return QStringLiteral("Image Embedding");
    case common::WORKER_TYPE_DIARIZATION:
        return t("plugin_settings.diarization.title", "声纹识别");
    default:
        return QStringLiteral("Analysis");
    }
}

// Returned without a parent; the stack that the page adds it to takes ownership.
QWidget* placeholder(const QString& title)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(new EmptyState(AppIcon::build, title,
        tolvane::tr(QStringLiteral("plugin_manager.settings.coming"), QStringLiteral("此插件的这部分设置尚未提供"))));
    return box;
}

} // namespace

// Only describes the tabs: no widget exists until an entry's `build` is called, and each call
// makes a new one. Config and model are always listed. With both options set, an ASR plug-in gets
// debug, config, instance, model; a diarization plug-in gets debug, config, model, since that kind
// has no instance tab even when asked for.
std::vector<PluginSettingsTab> pluginSettingsTabsFor(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options)
{
    std::vector<PluginSettingsTab> tabs;
    const QString debug = tolvane::tr(QStringLiteral("plugin_manager.settings.debug"), QStringLiteral("调试"));
    const QString config = tolvane::tr(QStringLiteral("plugin_manager.settings.config"), QStringLiteral("配置"));
    const QString instance = tolvane::tr(QStringLiteral("plugin_manager.settings.instance"), QStringLiteral("实例"));
    const QString model = tolvane::tr(QStringLiteral("plugin_manager.settings.model"), QStringLiteral("模型"));
    if (options.showDebugTab) {
        tabs.push_back({QStringLiteral("debug"), debug, [debug] { return placeholder(debug); }});
    }
    tabs.push_back({QStringLiteral("config"), config, [config] { return placeholder(config); }});
    if (options.showInstanceTab && plugin.info.workerType != common::WORKER_TYPE_DIARIZATION) {
        // The build functions keep a pointer to the container, which must outlive them, and a copy
        // of the worker type.
        ProviderContainer* where = &scope;
        const WorkerType type = plugin.info.workerType;
        tabs.push_back({QStringLiteral("instance"), instance,
            [where, type] { return static_cast<QWidget*>(new PluginInstanceTab(*where, type)); }});
    }
    ProviderContainer* models = &scope;
    // `plugin` is captured by value, so the entry can be built after the caller's object is gone.
    tabs.push_back({QStringLiteral("model"), model, [models, plugin] {
                        return static_cast<QWidget*>(new ModelLifecycleCard(*models,
                            {plugin.info.pluginId, plugin.info.workerType, shortName(plugin.info.workerType),
                                pluginCategoryGlyph(plugin.info.category), pluginCategoryColor(plugin.info.category)}));
                    }});
    return tabs;
}

PluginSettingsPage::PluginSettingsPage(ProviderContainer& scope, InstalledPlugin plugin, PluginSettingsOptions options,
    QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar), contents_(new QStackedWidget)
{
    setObjectName(QStringLiteral("plugin_settings_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = pluginPageHeaderRow(this, QStringLiteral("plugin_settings_back"), plugin.info.name,
        [this] { emit backRequested(); });
    auto* badge = new PluginStatusBadge(plugin.status);
    // The listed status is stale while the local service is away.
    const auto showReach = [badge, where = &scope] { badge->setServiceReachable(where->read(isConnectedProvider)); };
    // Sets the badge from the current connection state; the listener below runs the same function
    // on later changes.
    showReach();
    connectionWatch_ = scope.listen(isConnectedProvider, badge, showReach);
    bar->addWidget(badge, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    column->addLayout(bar);

    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    // The style sheet holds colours as plain text, so it has to be composed again for each theme.
    // `%2` occurs twice and both places take the primary colour: the selected tab's text and its
    // underline.
    watchTheme(tabs_, [tabs = tabs_] {
        const auto& scheme = themeOf(tabs).colorScheme;
        tabs->setStyleSheet(QStringLiteral("QTabBar { background: transparent; }"
                                           "QTabBar::tab { background: transparent; border: none; color: %1; padding: 10px 18px; }"
                                           "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 600; }")
                                .arg(scheme.onSurfaceVariant.name(), scheme.primary.name()));
    });
    // Every tab's widget is built here, not when the tab is first opened, so all of them exist as
    // long as the page does.
    for (const PluginSettingsTab& tab : pluginSettingsTabsFor(scope, plugin, options)) {
        tabs_->addTab(tab.title);
        keys_ << tab.key;
        contents_->addWidget(tab.build());
    }
    auto* tabRow = rowLayout({12, 0, 12, 0});
    tabRow->addWidget(tabs_, 1);
    column->addLayout(tabRow);
    column->addWidget(contents_, 1);
    // Connected after the loop, which needs no initial sync: the bar and the stack each make their
    // first entry current, so both start at index 0.
    connect(tabs_, &QTabBar::currentChanged, contents_, &QStackedWidget::setCurrentIndex);
}

// Creates the bar and the stack but neither places, fills nor connects them. The derived page has
// to add them to its layout, which also gives them a parent, append to `keys_` in tab order and
// link the bar to the stack.
PluginSettingsPage::PluginSettingsPage(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar), contents_(new QStackedWidget)
{
}

namespace {

// A function-local static is created on first use, so registering works even during the start-up
// of other static objects.
PluginSettingsPageFactory& registeredFactory()
{
    static PluginSettingsPageFactory factory;
    return factory;
}

} // namespace

// Replaces any earlier factory; an empty one brings back the general page. Pages already open are
// not affected.
void setPluginSettingsPageFactory(PluginSettingsPageFactory factory)
{
    registeredFactory() = std::move(factory);
}

// A factory may return null for a plug-in it has no page for, which falls through to the general
// page. That page comes without a parent, so the caller has to give it one or delete it.
PluginSettingsPage* makePluginSettingsPage(ProviderContainer& scope, const InstalledPlugin& plugin,
    PluginSettingsOptions options)
{
    if (const PluginSettingsPageFactory& factory = registeredFactory()) {
        if (PluginSettingsPage* page = factory(scope, plugin, options)) {
            return page;
        }
    }
    return new PluginSettingsPage(scope, plugin, options);
}

QStringList PluginSettingsPage::tabKeys() const
{
    return keys_;
}

} // namespace tolvane
