#include "features/plugin_settings/frame/plugin_settings_frame.h"

#include "features/plugin_settings/frame/connection_chip.h"
#include "features/plugin_settings/state/frame/plugin_channel_providers.h"
#include "features/plugin_settings/state/frame/plugin_operation_notifier.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/input/underline_tab_bar.h"

#include "features/plugins/presentation/plugin_status_badge.h"
#include "features/plugins/state/plugin_providers.h"
#include "features/plugins/state/plugin_runtime_status_notifier.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* headerIcon(const QString& glyph)
{
    auto* box = new QLabel;
    box->setObjectName(QStringLiteral("plugin_settings_icon"));
    box->setFixedSize(32, 32);
    box->setAlignment(Qt::AlignCenter);
    watchTheme(box, [box, glyph] {
        const auto& scheme = themeOf(box).colorScheme;
        const bool container = scheme.primaryContainer.isValid();
        const QColor fill = container ? scheme.primaryContainer : scheme.primary;
        const QColor ink = container ? scheme.onPrimaryContainer : scheme.onPrimary;
        box->setPixmap(glyphPixmap(glyph, 20, ink, box->devicePixelRatioF()));
        box->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 8px; }").arg(fill.name()));
    });
    return box;
}

} // namespace

PluginSettingsFrame::PluginSettingsFrame(ProviderContainer& scope, InstalledPlugin plugin,
    PluginSettingsOptions options, PluginPageLayout layout, const PluginTabViewBuilder& buildTab, QWidget* parent)
    : PluginSettingsPage(parent), scope_(scope), plugin_(std::move(plugin)), layout_(std::move(layout)),
      chip_(new ConnectionChip), badgeSlot_(new QWidget)
{
    setObjectName(QStringLiteral("plugin_settings_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* bar = rowLayout({8, 8, 0, 4}, 12);
    const QString backTip =
        layout_.translatedLabels ? tolvane::tr(QStringLiteral("common.back")) : QStringLiteral("返回");
    bar->addWidget(pageBackButton(QStringLiteral("plugin_settings_back"), [this] { emit backRequested(); }, this, backTip));
    bar->addWidget(headerIcon(layout_.headerGlyph));
    auto* name = themedLabel(plugin_.info.name, sizeLook(18, 700, onSurface()), QStringLiteral("plugin_settings_name"));
    bar->addWidget(name, 0);
    bar->addWidget(chip_, 0, Qt::AlignVCenter);
    bar->addStretch(1);
    rowLayout(badgeSlot_, {0, 0, 16, 0});
    bar->addWidget(badgeSlot_, 0, Qt::AlignVCenter);
    column->addLayout(bar);

    const std::vector<PluginTabRole> roles = pluginTabRoles(layout_, options.showDebugTab, options.showInstanceTab);
    for (PluginTabRole role : roles) {
        tabs_->addTab(pluginTabLabel(layout_, role));
        keys_ << pluginTabKey(role);
        // Held in a box that takes the whole body, so a view of bounded height stays at the top.
        auto* holder = new QWidget;
        auto* holderColumn = columnLayout(holder, {0, 0, 0, 0});
        if (!layout_.dropsLeftTabs || contents_->count() == 0)
            holderColumn->addWidget(buildTab(scope_, plugin_, role), 1);
        holderColumn->addStretch(0);
        contents_->addWidget(holder);
    }
    if (layout_.dropsLeftTabs) {
        connect(tabs_, &QTabBar::currentChanged, this, [this, roles, buildTab](int index) {
            for (int i = 0; i < contents_->count(); ++i) {
                if (QWidget* view = tabView(i); view && i != index)
                    retireWidget(view);
            }
            if (index >= 0 && index < static_cast<int>(roles.size()) && !tabView(index)) {
                auto* holderColumn = static_cast<QVBoxLayout*>(contents_->widget(index)->layout());
                holderColumn->insertWidget(0, buildTab(scope_, plugin_, roles[index]), 1);
            }
        });
    }
    auto* tabRow = new QWidget;
    tabRow->setObjectName(QStringLiteral("plugin_settings_tab_row"));
    auto* tabLayout = rowLayout(tabRow, {12, 0, 12, 0});
    tabLayout->addWidget(tabs_, 1, Qt::AlignLeft);
    watchTheme(tabRow, [tabRow] {
        QColor divider = themeOf(tabRow).colorScheme.outlineVariant;
        divider.setAlphaF(0.5);
        tabRow->setStyleSheet(QStringLiteral("#plugin_settings_tab_row { border-bottom: 1px solid %1; }")
                                  .arg(divider.name(QColor::HexArgb)));
    });
    tabRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(tabRow);
    contents_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(contents_, 1);
    connect(tabs_, &QTabBar::currentChanged, contents_, &QStackedWidget::setCurrentIndex);
    QStringList glyphs;
    for (PluginTabRole role : roles)
        glyphs << pluginTabGlyph(role);
    applyUnderlineTabLook(tabs_, {glyphs, true});

    showChip();
    if (layout_.liveChip) {
        if (const auto* channel = pluginChannelProviderFor(layout_.workerType)) {
            channelWatch_ = scope_.listen(*channel, this, [this] { showChip(); });
        }
    }
    showBadge();
    statusWatch_ = scope_.listen(pluginRuntimeStatusProvider(plugin_.info.pluginId), this, [this] { showBadge(); });
    connectionWatch_ = scope_.listen(isConnectedProvider, this, [this] { showBadge(); });
    if (layout_.operations) {
        operationWatch_ = scope_.listen(*layout_.operations, this, [this] { onOperation(); });
    }
}

PluginStatusBadge* PluginSettingsFrame::badge() const
{
    return badge_;
}

QWidget* PluginSettingsFrame::tabView(int index) const
{
    QWidget* holder = contents_->widget(index);
    return holder ? holder->layout()->itemAt(0)->widget() : nullptr;
}

void PluginSettingsFrame::showChip()
{
    if (!layout_.liveChip) {
        const QString label = layout_.translatedLabels ? tolvane::tr(QStringLiteral("plugin_manager.direct_connection"))
                                                     : QStringLiteral("Direct connection");
        chip_->show(QStringLiteral("bolt"), label, layout_.chipTooltip,
            [](const ThemeData& theme) { return theme.colorScheme.secondary; });
        return;
    }
    const auto* channel = pluginChannelProviderFor(layout_.workerType);
    const bool connected = channel && scope_.read(*channel).state() != nullptr;
    if (connected) {
        chip_->show(QStringLiteral("link"), tolvane::tr(QStringLiteral("plugin_manager.connected")),
            tolvane::tr(QStringLiteral("plugin_manager.image.connected_tooltip")),
            [](const ThemeData& theme) { return theme.colorScheme.secondary; });
    } else {
        chip_->show(QStringLiteral("link_off"), tolvane::tr(QStringLiteral("plugin_manager.disconnected")),
            tolvane::tr(QStringLiteral("plugin_manager.image.disconnected_tooltip")),
            [](const ThemeData& theme) { return theme.colorScheme.error; });
    }
}

void PluginSettingsFrame::showBadge()
{
    const auto& state = scope_.read(pluginRuntimeStatusProvider(plugin_.info.pluginId)).state();
    const auto* value = state.valueOrNull();
    if (!value) {
        if (badge_) {
            badge_->hide();
        }
        return;
    }
    const PluginRunStatus status = *value ? (*value)->status : plugin_.status;
    if (!badge_) {
        badge_ = new PluginStatusBadge(status);
        badgeSlot_->layout()->addWidget(badge_);
    }
    badge_->setStatus(status);
    // The last status heard is stale while the local service is away.
    badge_->setServiceReachable(scope_.read(isConnectedProvider));
    badge_->show();
}

void PluginSettingsFrame::onOperation()
{
    if (!layout_.showsNotices || !layout_.operations) {
        return;
    }
    PluginKindOperationNotifier& operations = scope_.read(*layout_.operations);
    const PluginKindOperationState state = operations.state();
    if (state.message) {
        scope_.read(appFeedbackProvider).success(*state.message);
        operations.clearMessage();
    } else if (state.error) {
        scope_.read(appFeedbackProvider).error(*state.error);
        operations.clearMessage();
    }
}

} // namespace tolvane
