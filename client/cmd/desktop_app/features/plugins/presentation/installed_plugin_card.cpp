#include "features/plugins/presentation/installed_plugin_card.h"

#include "features/plugins/presentation/installed_plugin_controls.h"
#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/presentation/plugin_status_badge.h"
#include "features/plugins/presentation/runtime/plugin_runtime_repair.h"
#include "features/plugins/presentation/runtime/plugin_runtime_selector.h"
#include "features/plugins/presentation/tinted_panel.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A small rounded chip of text in a colour over its tint.
class TextChip : public QLabel {
public:
    TextChip(const QString& text, ColorFn color, double fillOpacity) : QLabel(text), color_(std::move(color)), fill_(fillOpacity)
    {
        setContentsMargins(8, 2, 8, 2);
        QFont small = font();
        small.setPixelSize(11);
        setFont(small);
        watchTheme(this, [this] { setLabelColor(this, color_(themeOf(this))); });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()), 8, withAlpha(color_(themeOf(this)), fill_));
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    ColorFn color_;
    double fill_;
};

// The category symbol on a square tinted with its colour.
class CategorySquare : public QWidget {
public:
    explicit CategorySquare(PluginCategory category) : category_(category) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = pluginCategoryColor(category_)(themeOf(this));
        paintRoundedBox(painter, QRectF(rect()), 10, withAlpha(color, 0.1));
        const QPixmap glyph = glyphPixmap(pluginCategoryGlyph(category_), 22, color, devicePixelRatioF());
        painter.drawPixmap(QPointF((width() - 22) / 2.0, (height() - 22) / 2.0), glyph);
    }

private:
    PluginCategory category_;
};

} // namespace

QString pluginCategoryGlyph(PluginCategory category)
{
    switch (category) {
    case PluginCategory::ai:
        return QStringLiteral("analytics");
    case PluginCategory::analysis:
        return QStringLiteral("grain");
    case PluginCategory::embedding:
        return QStringLiteral("settings");
    case PluginCategory::processing:
        return QStringLiteral("psychology");
    case PluginCategory::utility:
        return QStringLiteral("storage");
    }
    return QStringLiteral("build");
}

ColorFn pluginCategoryColor(PluginCategory category)
{
    return [category](const ThemeData& theme) {
        switch (category) {
        case PluginCategory::ai:
            return theme.colorScheme.primary;
        case PluginCategory::analysis:
            return theme.colorScheme.secondary;
        case PluginCategory::embedding:
            return theme.colorScheme.tertiary;
        case PluginCategory::processing:
            return statusVisualOf(theme).info;
        case PluginCategory::utility:
            return statusVisualOf(theme).success;
        }
        return statusVisualOf(theme).neutral;
    };
}

InstalledPluginCard::InstalledPluginCard(ProviderContainer& scope, InstalledPlugin plugin,
    std::optional<PluginRuntimeStatus> runtimeStatus, const PluginOperationState& operation, bool serviceReachable,
    std::function<void()> onOpenSettings, std::function<void()> onUninstall, QWidget* parent)
    : QFrame(parent), plugin_(std::move(plugin)), runtimeStatus_(std::move(runtimeStatus)),
      onOpenSettings_(std::move(onOpenSettings)), badge_(new PluginStatusBadge(effectiveStatus()))
{
    badge_->setServiceReachable(serviceReachable);
    setObjectName(QStringLiteral("plugin_installed_card_") + plugin_.info.pluginId);
    setCursor(Qt::PointingHandCursor);
    auto* column = columnLayout(this, {16, 14, 16, 12}, 8);

    auto* header = rowLayout(12);
    header->addWidget(new CategorySquare(plugin_.info.category), 0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    auto* nameRow = rowLayout(8);
    nameRow->addWidget(themedElidedLabel(plugin_.info.name, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)));
    if (plugin_.updateAvailable) {
        nameRow->addWidget(new TextChip(tolvane::tr(QStringLiteral("plugin_manager.update_available"), QStringLiteral("可更新")),
            [](const ThemeData& theme) { return statusVisualOf(theme).warning; }, 0.15));
    }
    nameRow->addStretch(1);
    titles->addLayout(nameRow);
    titles->addWidget(themedLabel(QStringLiteral("v") + plugin_.info.version,
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    header->addLayout(titles, 1);
    header->addWidget(badge_, 0, Qt::AlignTop);
    column->addLayout(header);

    if (!plugin_.info.description.isEmpty()) {
        column->addWidget(themedElidedLabel(plugin_.info.description, 2, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    }

    const PluginRunStatus status = effectiveStatus();
    if (runtimeStatus_) {
        ProviderContainer* where = &scope;
        const QString pluginId = plugin_.info.pluginId;
        const bool restartIfRunning = isRunning(status);
        const InstalledPlugin target = plugin_;
        const PluginRuntimeSelectionReason reason = runtimeStatus_->runtimeSelectionReason;
        runtime_ = new PluginRuntimeSelector(pluginId, *runtimeStatus_, !operation.isLoading,
            [where, pluginId, restartIfRunning](PluginDevicePreference preference) {
                launchPluginOperation(*where,
                    where->read(pluginOperationProvider).setDevicePreference(pluginId, preference, restartIfRunning));
            },
            [this, where, target, reason, restartIfRunning] {
                repairPluginRuntime(window(), *where, target, reason, restartIfRunning);
            });
        column->addWidget(runtime_);
        if (runtimeStatus_->errorMessage) {
            auto* box = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.errorContainer; }, 0.45, 8);
            box->setObjectName(QStringLiteral("plugin_runtime_last_error"));
            auto* inside = columnLayout(box, {10, 8, 10, 8});
            lastError_ = themedLabel(lastErrorText(), styleLook(&TextTheme::bodySmall,
                                                          [](const ThemeData& theme) { return theme.colorScheme.onErrorContainer; }));
            lastError_->setWordWrap(true);
            inside->addWidget(lastError_);
            column->addWidget(box);
        }
    }

    auto* bottom = new QHBoxLayout;
    auto* tags = new QWidget;
    auto* flow = new FlowLayout(6, 6, tags);
    for (const QString& tag : plugin_.info.tags.mid(0, 3)) {
        flow->addWidget(new TextChip(tag, onSurfaceVariant(), 0.08));
    }
    bottom->addWidget(tags, 1);
    controls_ = new InstalledPluginControls(scope, plugin_, status, operation, std::move(onUninstall));
    bottom->addWidget(controls_, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(bottom);
}

PluginRunStatus InstalledPluginCard::effectiveStatus() const
{
    return runtimeStatus_ ? runtimeStatus_->status : plugin_.status;
}

QString InstalledPluginCard::lastErrorText() const
{
    if (!runtimeStatus_ || !runtimeStatus_->errorMessage) {
        return {};
    }
    return tolvane::tr(QStringLiteral("plugin_manager.runtime.last_error"), QStringLiteral("最近错误：{message}"),
        {{QStringLiteral("message"), *runtimeStatus_->errorMessage}});
}

void InstalledPluginCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, theme.colorScheme.surfaceContainerLow,
        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
}

void InstalledPluginCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpenSettings_) {
        onOpenSettings_();
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace tolvane
