/*
 * Builds the box once and afterwards only changes what its widgets show. The constructor ties each
 * text, glyph, visibility and enabled state to `statusChanged` through a small function that reads
 * `status_` or `enabled_` afresh. `setStatus` stores the new values and then emits that signal, so
 * widgets, focus and an open menu are not rebuilt. The background is not bound: `paintEvent` reads
 * `status_` itself. User choices leave through the two callbacks, and the box does not change its
 * own status in response.
 */
#include "features/plugins/presentation/runtime/plugin_runtime_selector.h"

#include "features/plugins/presentation/plugin_texts.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// Reasons without a case of their own get the neutral "CPU runtime selected" text, so a newly
// added enum value still yields a readable line.
QString pluginRuntimeReasonLabel(PluginRuntimeSelectionReason reason)
{
    switch (reason) {
    case PluginRuntimeSelectionReason::acceleratorUnavailable:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.fallback_unavailable"), QStringLiteral("未检测到可用加速设备，已使用 CPU"));
    case PluginRuntimeSelectionReason::acceleratorIncompatible:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.fallback_incompatible"),
            QStringLiteral("加速设备与 runtime 不兼容，已使用 CPU"));
    case PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.fallback_runtime_missing"), QStringLiteral("加速 runtime 未安装，已使用 CPU"));
    case PluginRuntimeSelectionReason::acceleratorFailure:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.fallback_failure"), QStringLiteral("GPU 运行失败，已自动降级到 CPU"));
    default:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.fallback_cpu"), QStringLiteral("已选择 CPU runtime"));
    }
}

// The cases must stay in step with `repairPluginRuntime`: the two reasons named here have their
// own action there, and the rest lead to the GPU page, which is what the default text announces. A
// reason given its own action there needs its own wording here too.
QString pluginRuntimeRepairLabel(PluginRuntimeSelectionReason reason)
{
    switch (reason) {
    case PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.repair_download"), QStringLiteral("下载 GPU runtime"));
    case PluginRuntimeSelectionReason::acceleratorFailure:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.repair_auto"), QStringLiteral("切回自动并重试"));
    default:
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.repair_driver"), QStringLiteral("检查 GPU 与驱动"));
    }
}

// Both callbacks are copied into the connections below, so whatever they capture must stay valid
// as long as this widget.
PluginRuntimeSelector::PluginRuntimeSelector(QString pluginId, PluginRuntimeStatus status, bool enabled,
    std::function<void(PluginDevicePreference)> onPreferenceChanged, std::function<void()> onRepair, QWidget* parent)
    : QWidget(parent), status_(std::move(status)), enabled_(enabled)
{
    setObjectName(QStringLiteral("plugin_runtime_selector_") + pluginId);
    auto* row = rowLayout(this, {12, 10, 12, 10}, 10);
    const Follow shown(this, &PluginRuntimeSelector::statusChanged);
    const ColorFn deviceColor = [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
    auto* device = glyphLabel(QStringLiteral("memory"), 20, deviceColor);
    // Only `cpu` gets the memory glyph; every other value of the device, whatever it is, shows the
    // speed glyph.
    bindValue(device, shown, [this] { return status_.executionDevice == PluginExecutionDevice::cpu; },
        [deviceColor](QLabel* label, bool cpu) {
            setLabelGlyph(label, cpu ? QStringLiteral("memory") : QStringLiteral("speed"), deviceColor);
        });
    row->addWidget(device, 0, Qt::AlignTop);

    auto* middle = columnLayout(2);
    auto* actual = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500), QStringLiteral("runtime_actual_device"));
    bindText(actual, shown, [this] {
        return tolvane::tr(QStringLiteral("plugin_manager.runtime.actual_device"), QStringLiteral("实际设备：{device}"),
            {{QStringLiteral("device"),
                pluginDeviceLabel(status_.executionDevice,
                    tolvane::tr(QStringLiteral("plugin_manager.runtime.not_started"), QStringLiteral("待启动")))}});
    });
    middle->addWidget(actual);
    auto* runtime = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("runtime_actual_runtime"));
    // Text and visibility are separate bindings, so this one checks for the id itself:
    // dereferencing an empty optional is undefined, even for a label that is about to be hidden.
    bindText(runtime, shown, [this] {
        return status_.runtimeId ? tolvane::tr(QStringLiteral("plugin_manager.runtime.actual_runtime"), QStringLiteral("当前 Runtime：{runtime}"),
                                       {{QStringLiteral("runtime"), *status_.runtimeId}})
                                 : QString();
    });
    bindShown(runtime, shown, [this] { return status_.runtimeId.has_value(); });
    middle->addWidget(runtime);
    auto* reason = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.onTertiaryContainer; }),
        QStringLiteral("runtime_fallback_reason"));
    bindText(reason, shown, [this] { return status_.degraded ? pluginRuntimeReasonLabel(status_.runtimeSelectionReason) : QString(); });
    bindShown(reason, shown, [this] { return status_.degraded; });
    middle->addWidget(reason);
    repair_ = appButton(ButtonVariant::text, QString(), QStringLiteral("plugin_runtime_repair_") + pluginId);
    setButtonGlyph(repair_, QStringLiteral("build"));
    // The wording follows the reason even while the button is hidden, so it already fits when
    // `degraded` turns true.
    bindText(repair_, shown, [this] { return pluginRuntimeRepairLabel(status_.runtimeSelectionReason); });
    bindShown(repair_, shown, [this] { return status_.degraded; });
    bindEnabled(repair_, shown, [this] { return enabled_; });
    // Calling an empty `std::function` throws, so a selector built without a repair callback
    // ignores the click.
    connect(repair_, &QPushButton::clicked, this, [onRepair] {
        if (onRepair) {
            onRepair();
        }
    });
    middle->addWidget(repair_, 0, Qt::AlignLeft);
    row->addLayout(middle, 1);

    preference_ = appButton(ButtonVariant::tonal, QString(), QStringLiteral("plugin_device_preference_") + pluginId);
    bindText(preference_, shown, [this] { return pluginPreferenceLabel(status_.devicePreference); });
    bindValue(preference_, shown, [] { return tolvane::tr(QStringLiteral("plugin_manager.runtime.preference"), QStringLiteral("设备策略")); },
        &QPushButton::setToolTip);
    setButtonGlyph(preference_, QStringLiteral("tune"));
    bindEnabled(preference_, shown, [this] { return enabled_; });
    // The button owns the menu through this parent; `setMenu` further down does not take
    // ownership.
    menu_ = new QMenu(preference_);
    // The order of this list is repeated in the `order` array below, which finds each action by
    // its position. Change both together.
    for (PluginDevicePreference preference :
        {PluginDevicePreference::automatic, PluginDevicePreference::cpuPreferred, PluginDevicePreference::gpuPreferred}) {
        QAction* item = menu_->addAction(pluginPreferenceLabel(preference));
        item->setCheckable(true);
        // The current one too: choosing it again re-applies it.
        connect(item, &QAction::triggered, this, [onPreferenceChanged, preference] {
            if (onPreferenceChanged) {
                onPreferenceChanged(preference);
            }
        });
    }
    // The entries are actions, not parts: they are worded and checked with the menu's button.
    bindValue(preference_, shown, [this] { return std::pair(pluginPreferenceLabel(status_.devicePreference), status_.devicePreference); },
        [this](QPushButton*, const std::pair<QString, PluginDevicePreference>& current) {
            const QList<QAction*> items = menu_->actions();
            const PluginDevicePreference order[] = {
                PluginDevicePreference::automatic, PluginDevicePreference::cpuPreferred, PluginDevicePreference::gpuPreferred};
            // Position links action and preference: with `cpuPreferred` current, index 1 is
            // checked and 0 and 2 are unchecked. The menu must hold no more actions than `order`
            // has entries, or the lookup reads past its end. `setChecked` does not emit
            // `triggered`, so this refresh never calls `onPreferenceChanged`.
            for (int index = 0; index < items.size(); ++index) {
                items[index]->setText(pluginPreferenceLabel(order[index]));
                items[index]->setChecked(order[index] == current.second);
            }
        });
    preference_->setMenu(menu_);
    row->addWidget(preference_, 0, Qt::AlignTop);
}

void PluginRuntimeSelector::setStatus(PluginRuntimeStatus status, bool enabled)
{
    // An equal status with the same enabled flag ends here, so repeated reports of an unchanged
    // worker cause neither a signal nor a repaint.
    if (status == status_ && enabled == enabled_) {
        return;
    }
    status_ = std::move(status);
    enabled_ = enabled;
    // Both members are stored before this, because the bound functions read them while the signal
    // is being delivered.
    emit statusChanged();
    // The fill colour depends on `degraded` but is no bound part, so the repaint is requested
    // separately.
    update();
}

void PluginRuntimeSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    // A degraded worker tints the whole box with the tertiary container colour, matching the
    // `onTertiaryContainer` text of the reason line.
    const QColor fill = status_.degraded ? theme.colorScheme.tertiaryContainer : theme.colorScheme.surfaceContainerHighest;
    paintRoundedBox(painter, QRectF(rect()), 10, withAlpha(fill, 0.45));
}

} // namespace tolvane
