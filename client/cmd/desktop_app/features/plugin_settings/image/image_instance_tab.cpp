#include "features/plugin_settings/image/image_instance_tab.h"

#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/state/image/metrics_stream_notifier.h"
#include "features/plugin_settings/image/ocr_status_cards.h"
#include "features/plugin_settings/state/image/ocr_status_queries.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/i18n/tr_literal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

QString ImageInstanceTab::badgeText(const MetricsStreamState& state)
{
    switch (metricsBadgeOf(state)) {
    case MetricsBadge::disconnected:
        return t("plugin_settings.metrics.disconnected", "断开");
    case MetricsBadge::live:
        return t("plugin_settings.metrics.live", "实时");
    case MetricsBadge::connecting:
        break;
    }
    return t("plugin_settings.metrics.connecting", "连接中");
}

QString ImageInstanceTab::badgeTooltip(const MetricsStreamState& state)
{
    switch (metricsBadgeOf(state)) {
    case MetricsBadge::disconnected:
        return tolvane::tr(QStringLiteral("plugin_settings.metrics.error"), QStringLiteral("连接错误: {error}"), {{QStringLiteral("error"), *state.error}});
    case MetricsBadge::live:
        return t("plugin_settings.metrics.live_tooltip", "实时连接中");
    case MetricsBadge::connecting:
        break;
    }
    return t("plugin_settings.metrics.connecting_tooltip", "正在连接...");
}

ImageInstanceTab::ImageInstanceTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("image_instance_tab"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = rowLayout({16, 8, 16, 8}, 8);
    bar->addWidget(glyphLabel(QStringLiteral("dashboard"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    bar->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.instance_monitor"), QStringLiteral("实例监控")),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    badge_ = new QLabel;
    badge_->setObjectName(QStringLiteral("image_metrics_badge"));
    bar->addWidget(badge_);
    bar->addStretch(1);
    bar->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.refresh_interval"), QStringLiteral("刷新间隔:")),
        sizeLook(12, 400, onSurface())));
    intervals_ = new QComboBox;
    intervals_->setObjectName(QStringLiteral("image_instance_interval"));
    for (int ms : {1000, 2000, 5000, 10000}) {
        intervals_->addItem(tolvane::tr(QStringLiteral("plugin_manager.seconds"), QStringLiteral("{seconds}秒"),
                                {{QStringLiteral("seconds"), ms / 1000}}),
            ms);
    }
    intervals_->setCurrentIndex(1);
    applyInputLook(intervals_);
    bar->addWidget(intervals_);
    auto* now = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("plugin_manager.refresh_now"), QStringLiteral("立即刷新")),
        QStringLiteral("image_instance_refresh"));
    bar->addWidget(now);
    column->addLayout(bar);
    column->addWidget(dividerLine());
    QVBoxLayout* cards = addScrollingBody(column);
    cards->addWidget(new OcrStatusCard(scope_, OcrStatusCard::Kind::engines));
    cards->addWidget(new OcrStatusCard(scope_, OcrStatusCard::Kind::queue));
    cards->addWidget(new OcrStatusCard(scope_, OcrStatusCard::Kind::metrics));
    cards->addStretch(1);

    connect(intervals_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) {
            return;
        }
        selectedIntervalMs_ = intervals_->itemData(index).toInt();
        scope_.read(metricsStreamProvider).updateInterval(selectedIntervalMs_);
    });
    connect(now, &QToolButton::clicked, this, [this] {
        refreshInstanceStatus(scope_);
        scope_.read(metricsStreamProvider).startSubscription(scope_, selectedIntervalMs_);
    });
    watching_ = scope_.listen(metricsStreamProvider, this, [this] { syncBadge(); });
    watchTheme(badge_, this, [this] { syncBadge(); });
    syncBadge();
    // After the first frame, as the page settles.
    QPointer self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->scope_.read(metricsStreamProvider).startSubscription(self->scope_, self->selectedIntervalMs_);
        }
    });
}

void ImageInstanceTab::syncBadge()
{
    const MetricsStreamState& state = scope_.read(metricsStreamProvider).state();
    const StatusVisualTheme& status = statusVisualOf(themeOf(badge_));
    QColor colour = status.warning;
    switch (metricsBadgeOf(state)) {
    case MetricsBadge::disconnected:
        colour = status.error;
        break;
    case MetricsBadge::live:
        colour = status.success;
        break;
    case MetricsBadge::connecting:
        break;
    }
    QColor fill = colour;
    fill.setAlphaF(0.1);
    badge_->setText(badgeText(state));
    badge_->setToolTip(badgeTooltip(state));
    badge_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 2px 8px;"
                                         " font-size: 10px; font-weight: 700; }")
                              .arg(fill.name(QColor::HexArgb), colour.name()));
}

} // namespace tolvane
