/*
 * Builds the loading, failure and channel rows once, then lets render() pick the visible one from
 * an asynchronous configuration. render() keeps its result in shown_ and look_: the channel line
 * rereads shown_ when rendered() fires, and paintEvent() takes the background from look_. Clicks
 * change no configuration here; they leave as signals, and the outcome comes back through a later
 * render(). The password prompt is created on demand and reused while it fits the channel's state.
 */
#include "features/lan_share/presentation/common/lan_setup_prompt.h"
#include "features/lan_share/presentation/peers/lan_status_bar.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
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
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// No row is hidden here, so render() has to run before the band is shown if a single state is to
// be in sight. Rows stack in the order they are added; the set-up prompt, appended later, lands
// under the channel row.
LanStatusBar::LanStatusBar(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("lan_status_bar"));
    column_->setContentsMargins(16, 10, 16, 10);
    column_->setSpacing(0);

    loading_ = themedLabel(QString(), sizeLook(13, QFont::Normal, onSurfaceVariant()));
    bindText(loading_, Follow(), [] { return t("lan.status.loading", "正在读取 LAN 状态"); });
    bindValue(loading_, Follow(), [] { return t("lan.status.loading", "正在读取 LAN 状态"); }, &QWidget::setAccessibleName);
    column_->addWidget(loading_);

    failed_ = new QWidget;
    auto* failure = rowLayout(failed_, {0, 0, 0, 0}, 8);
    const ColorFn error = [](const ThemeData& t) { return statusVisualOf(t).error; };
    failure->addWidget(glyphLabel(QStringLiteral("error_outline"), 18, error));
    failedText_ = themedLabel(QString(), sizeLook(13, QFont::Normal, error));
    QLabel* failedText = failedText_;
    bindText(failedText, Follow(), [] { return t("lan.status.error", "无法读取网络状态，当前执行策略未改变"); });
    bindValue(failedText, Follow(), [] { return t("lan.status.error", "无法读取网络状态，当前执行策略未改变"); }, &QWidget::setAccessibleName);
    failure->addWidget(failedText, 1);
    QPushButton* retry = appButton(ButtonVariant::text, t("lan.retry", "重试"), QStringLiteral("lan_status_retry"));
    bindText(retry, Follow(), [] { return t("lan.retry", "重试"); });
    connect(retry, &QPushButton::clicked, this, &LanStatusBar::retryRequested);
    failure->addWidget(retry);
    column_->addWidget(failed_);

    // The channel's state: its sign and line follow `shown_`, set by render().
    channel_ = new QWidget;
    auto* line = rowLayout(channel_, {0, 0, 0, 0}, 10);
    channelGlyph_ = glyphLabel(QStringLiteral("portable_wifi_off"), 20, [](const ThemeData& t) { return statusVisualOf(t).neutral; });
    line->addWidget(channelGlyph_);
    channelText_ = themedLabel(QString(), sizeLook(13, QFont::Medium, onSurface()));
    QLabel* channelText = channelText_;
    // One function serves the visible text and the accessible name, so the two cannot drift apart.
    // With shown_ at {true, 3} the {count} placeholder becomes 3; with the channel off the count
    // is left out.
    const auto channelLine = [this] {
        return shown_.enabled ? t("lan.channel_enabled", "LAN 通道已开启 · {count} 个在线节点",
                                  {{QStringLiteral("count"), QString::number(shown_.onlineCount)}})
                              : t("lan.channel_disabled", "LAN 通道已关闭");
    };
    bindText(channelText, Follow(this, &LanStatusBar::rendered), channelLine);
    bindValue(channelText, Follow(this, &LanStatusBar::rendered), channelLine, &QWidget::setAccessibleName);
    line->addWidget(channelText, 1);
    switch_ = new AppSwitch;
    switch_->setObjectName(QStringLiteral("lan_channel_switch"));
    bindValue(switch_, Follow(), [] { return t("lan.capability.channel", "LAN 通道"); }, &QWidget::setAccessibleName);
    connect(switch_, &AppSwitch::clicked, this, [this](bool checked) {
        // The switch shows the configuration, not the click: the page decides what changes.
        switch_->setChecked(!checked);
        // `checked` is the state asked for, though the switch shows the old one again; render()
        // moves it once the configuration agrees.
        emit switchFlipped(checked);
    });
    line->addWidget(switch_);
    column_->addWidget(channel_);
}

// The set-up prompt for the channel as it is (on or off), made the first time the channel has no
// password and again only when the channel is turned the other way meanwhile.
void LanStatusBar::showSetupPrompt(bool wanted, bool enabled)
{
    // A prompt worded for the other state is replaced, while one that is merely not needed is
    // hidden and kept. Example: built with the channel off, then the channel goes on, still
    // without a password: setupForEnabled_ is false and enabled true, so it is retired.
    if (setup_ != nullptr && (!wanted || setupForEnabled_ != enabled)) {
        if (wanted) {
            retireWidget(setup_);
            // Cleared so that the creation step below runs instead of showing the retired widget
            // again.
            setup_ = nullptr;
        } else {
            setup_->hide();
        }
    }
    if (!wanted) {
        return;
    }
    if (setup_ == nullptr) {
        setup_ = new LanSetupPrompt({false, enabled, true, t("lan.channel_discovery", "LAN 节点发现"), t("lan.current_channel", "当前 LAN 通道")},
            [this](LanSetupPromptAction) { emit setPasswordRequested(); });
        setupForEnabled_ = enabled;
        column_->addWidget(setup_);
    }
    setup_->show();
}

void LanStatusBar::render(const AsyncValue<LanGlobalConfig>& config, int onlineCount)
{
    // A value already held outweighs both flags: during a reload, or after one that failed, the
    // channel row stays with the last value. Without a value, loading wins over an error.
    const bool loading = config.isLoading() && !config.hasValue();
    const bool failed = !loading && config.hasError() && !config.hasValue();
    loading_->setVisible(loading);
    failed_->setVisible(failed);
    channel_->setVisible(!loading && !failed);
    // The status line's key names the one in sight.
    QLabel* statusLine = loading ? loading_ : failed ? failedText_ : channelText_;
    for (QLabel* line : {loading_, failedText_, channelText_}) {
        line->setObjectName(line == statusLine ? QStringLiteral("lan_status") : QString());
    }
    if (loading || failed) {
        // shown_ and the switch keep their last values on this path, and rendered() is not
        // emitted, as the row that shows them is hidden.
        showSetupPrompt(false, false);
        look_ = loading ? Look::loading : Look::error;
        update();
        return;
    }
    const LanGlobalConfig& value = config.value();
    // Set before rendered() is emitted below, because the bound line reads shown_ on that signal.
    shown_ = {value.enabled, onlineCount};
    look_ = value.enabled ? Look::enabled : Look::disabled;
    const bool enabled = value.enabled;
    setLabelGlyph(channelGlyph_, enabled ? QStringLiteral("wifi_tethering") : QStringLiteral("portable_wifi_off"),
        [enabled](const ThemeData& t) { return enabled ? statusVisualOf(t).success : statusVisualOf(t).neutral; });
    switch_->setChecked(enabled);
    emit rendered();
    showSetupPrompt(!value.hasPassword, enabled);
    update();
}

void LanStatusBar::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    QColor fill;
    // There is no default case: a new Look value needs a case of its own, or fill stays an invalid
    // colour.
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
