#include "features/lan_share/presentation/common/lan_setup_prompt.h"
#include "features/lan_share/presentation/peers/lan_status_bar.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

LanStatusBar::LanStatusBar(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("lan_status_bar"));
    column_->setContentsMargins(16, 10, 16, 10);
    column_->setSpacing(0);
}

void LanStatusBar::clear()
{
    switch_ = nullptr;
    clearLayout(column_);
}

void LanStatusBar::render(const AsyncValue<LanGlobalConfig>& config, int onlineCount)
{
    clear();
    if (config.isLoading() && !config.hasValue()) {
        look_ = Look::loading;
        const QString label = t("lan.status.loading", "正在读取 LAN 状态");
        QLabel* text = themedLabel(label, sizeLook(13, QFont::Normal, onSurfaceVariant()), QStringLiteral("lan_status"));
        text->setAccessibleName(label);
        column_->addWidget(text);
        update();
        return;
    }
    if (config.hasError() && !config.hasValue()) {
        look_ = Look::error;
        auto* row = new QWidget;
        auto* line = rowLayout(row, {0, 0, 0, 0}, 8);
        const ColorFn error = [](const ThemeData& t) { return statusVisualOf(t).error; };
        line->addWidget(glyphLabel(QStringLiteral("error_outline"), 18, error));
        const QString label = t("lan.status.error", "无法读取网络状态，当前执行策略未改变");
        QLabel* text = themedLabel(label, sizeLook(13, QFont::Normal, error), QStringLiteral("lan_status"));
        text->setAccessibleName(label);
        line->addWidget(text, 1);
        QPushButton* retry = appButton(ButtonVariant::text, t("lan.retry", "重试"), QStringLiteral("lan_status_retry"));
        connect(retry, &QPushButton::clicked, this, &LanStatusBar::retryRequested);
        line->addWidget(retry);
        column_->addWidget(row);
        update();
        return;
    }
    const LanGlobalConfig& value = config.value();
    look_ = value.enabled ? Look::enabled : Look::disabled;
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, 10);
    const bool enabled = value.enabled;
    const ColorFn tint = [enabled](const ThemeData& t) { return enabled ? statusVisualOf(t).success : statusVisualOf(t).neutral; };
    line->addWidget(glyphLabel(enabled ? QStringLiteral("wifi_tethering") : QStringLiteral("portable_wifi_off"), 20, tint));
    const QString label = enabled
        ? t("lan.channel_enabled", "LAN 通道已开启 · {count} 个在线节点",
              {{QStringLiteral("count"), QString::number(onlineCount)}})
        : t("lan.channel_disabled", "LAN 通道已关闭");
    QLabel* text = themedLabel(label, sizeLook(13, QFont::Medium, onSurface()), QStringLiteral("lan_status"));
    text->setAccessibleName(label);
    line->addWidget(text, 1);
    switch_ = new AppSwitch;
    switch_->setObjectName(QStringLiteral("lan_channel_switch"));
    switch_->setAccessibleName(t("lan.capability.channel", "LAN 通道"));
    switch_->setChecked(enabled);
    connect(switch_, &AppSwitch::clicked, this, [this](bool checked) {
        // The switch shows the configuration, not the click: the page decides what changes.
        if (switch_)
            switch_->setChecked(!checked);
        emit switchFlipped(checked);
    });
    line->addWidget(switch_);
    column_->addWidget(row);
    if (!value.hasPassword) {
        column_->addWidget(new LanSetupPrompt({false, enabled, true, t("lan.channel_discovery", "LAN 节点发现"),
                                                  t("lan.current_channel", "当前 LAN 通道")},
            [this](LanSetupPromptAction) { emit setPasswordRequested(); }));
    }
    update();
}

void LanStatusBar::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    QColor fill;
    switch (look_) {
    case Look::loading:
        fill = theme.colorScheme.surface;
        break;
    case Look::error:
        fill = statusVisualOf(theme).errorSurface;
        break;
    case Look::enabled:
        fill = scaledAlpha(statusVisualOf(theme).success, 0.10);
        break;
    case Look::disabled:
        fill = scaledAlpha(theme.colorScheme.surfaceContainerHighest, 0.5);
        break;
    }
    painter.fillRect(rect(), fill);
}

} // namespace tolvane
