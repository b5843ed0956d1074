/*
 * Paints one installed plug-in as a rounded card and keeps it current in place. The constructor
 * lays out the parts and ties texts and visibility to stateChanged through getters that read
 * plugin_ and runtimeStatus_. setState replaces those fields, pushes the new values into the
 * badge, controls, runtime box and tag chips, which are not tied to the signal, and emits it last
 * for the rest. Presses go the other way: the controls and the runtime box launch operations on
 * the shared scope, while uninstalling and opening settings are handed to the owner's callbacks.
 */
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
#include "core/widgets/binding/bound_part.h"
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
        // QLabel::paintEvent opens its own painter on this widget, and Qt allows one active
        // painter per device, so this one has to end first. The order also puts the text over the
        // tint.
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
    void setCategory(PluginCategory category)
    {
        category_ = category;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = pluginCategoryColor(category_)(themeOf(this));
        paintRoundedBox(painter, QRectF(rect()), 10, withAlpha(color, 0.1));
        const QPixmap glyph = glyphPixmap(pluginCategoryGlyph(category_), 22, color, devicePixelRatioF());
        // The offsets are in logical pixels: (40 - 22) / 2 = 9 on each side.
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

// Returns a function instead of a colour, so that the caller can resolve it against whichever
// theme is current. The category is captured by value, as the function may outlive the call.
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

// The badge's initializer already calls effectiveStatus(), which reads plugin_ and runtimeStatus_.
// Members are initialized in the order the class declares them, so both have to stay declared
// before badge_.
InstalledPluginCard::InstalledPluginCard(ProviderContainer& scope, InstalledPlugin plugin,
    std::optional<PluginRuntimeStatus> runtimeStatus, const PluginOperationState& operation, bool serviceReachable,
    std::function<void(const InstalledPlugin&)> onOpenSettings, std::function<void(const InstalledPlugin&)> onUninstall,
    QWidget* parent)
    : QFrame(parent), scope_(scope), plugin_(std::move(plugin)), runtimeStatus_(std::move(runtimeStatus)),
      operationRunning_(operation.isLoading), onOpenSettings_(std::move(onOpenSettings)),
      badge_(new PluginStatusBadge(effectiveStatus())),
      tagChips_({.keyOf = [](const QString& tag) { return tag; },
          .make = [](const QString& tag) -> QLabel* { return new TextChip(tag, onSurfaceVariant(), 0.08); }})
{
    badge_->setServiceReachable(serviceReachable);
    setObjectName(QStringLiteral("plugin_installed_card_") + plugin_.info.pluginId);
    setCursor(Qt::PointingHandCursor);
    const Follow shown(this, &InstalledPluginCard::stateChanged);
    column_ = columnLayout(this, {16, 14, 16, 12}, 8);

    auto* header = rowLayout(12);
    auto* square = new CategorySquare(plugin_.info.category);
    bindValue(square, shown, [this] { return plugin_.info.category; }, &CategorySquare::setCategory);
    header->addWidget(square, 0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    auto* nameRow = rowLayout(8);
    auto* name = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700));
    bindText(name, shown, [this] { return plugin_.info.name; });
    nameRow->addWidget(name);
    auto* update = new TextChip(QString(), [](const ThemeData& theme) { return statusVisualOf(theme).warning; }, 0.15);
    bindText(update, shown, [] { return tolvane::tr(QStringLiteral("plugin_manager.update_available"), QStringLiteral("可更新")); });
    bindShown(update, shown, [this] { return plugin_.updateAvailable; });
    nameRow->addWidget(update);
    nameRow->addStretch(1);
    titles->addLayout(nameRow);
    auto* version = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(version, shown, [this] { return QStringLiteral("v") + plugin_.info.version; });
    titles->addWidget(version);
    header->addLayout(titles, 1);
    header->addWidget(badge_, 0, Qt::AlignTop);
    column_->addLayout(header);

    auto* description = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    bindText(description, shown, [this] { return plugin_.info.description; });
    bindShown(description, shown, [this] { return !plugin_.info.description.isEmpty(); });
    column_->addWidget(description);

    // The runtime box comes with the first runtime status fetched, just above the last error.
    errorBox_ = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.errorContainer; }, 0.45, 8);
    errorBox_->setObjectName(QStringLiteral("plugin_runtime_last_error"));
    auto* inside = columnLayout(errorBox_, {10, 8, 10, 8});
    lastError_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall,
                                            [](const ThemeData& theme) { return theme.colorScheme.onErrorContainer; }));
    lastError_->setWordWrap(true);
    bindText(lastError_, shown, [this] { return lastErrorText(); });
    // The text getter tests the same two conditions and gives an empty string in the cases where
    // the box is hidden.
    bindShown(errorBox_, shown, [this] { return runtimeStatus_ && runtimeStatus_->errorMessage; });
    inside->addWidget(lastError_);
    column_->addWidget(errorBox_);

    auto* bottom = new QHBoxLayout;
    auto* tags = new QWidget;
    tags_ = new FlowLayout(6, 6, tags);
    bottom->addWidget(tags, 1);
    // The callback looks at onUninstall_ and plugin_ only when pressed. That lets the member be
    // filled just after this call, makes an empty function a no-op and hands over the plug-in's
    // current values.
    controls_ = new InstalledPluginControls(scope, plugin_, effectiveStatus(), operation,
        [this] {
            if (onUninstall_) {
                onUninstall_(plugin_);
            }
        });
    onUninstall_ = std::move(onUninstall);
    bottom->addWidget(controls_, 0, Qt::AlignRight | Qt::AlignVCenter);
    column_->addLayout(bottom);
    // Both calls need the layout built above: showRuntime finds its place by errorBox_ in column_,
    // and showTags adds to tags_.
    showRuntime();
    showTags();
}

// The fields are replaced before anything else, since effectiveStatus() and the bound getters read
// them. An emit placed earlier would leave the previous values on screen.
void InstalledPluginCard::setState(InstalledPlugin plugin, std::optional<PluginRuntimeStatus> runtimeStatus,
    const PluginOperationState& operation, bool serviceReachable)
{
    plugin_ = std::move(plugin);
    runtimeStatus_ = std::move(runtimeStatus);
    operationRunning_ = operation.isLoading;
    badge_->setStatus(effectiveStatus());
    badge_->setServiceReachable(serviceReachable);
    controls_->setState(plugin_, effectiveStatus(), operation);
    showRuntime();
    showTags();
    emit stateChanged();
}

// Creates the runtime box at the first status and reuses it from then on. When the status goes
// away the box is hidden, not deleted, so runtimeSelector() tests runtimeStatus_ and not the
// pointer alone.
void InstalledPluginCard::showRuntime()
{
    if (!runtimeStatus_) {
        if (runtime_) {
            runtime_->hide();
        }
        return;
    }
    if (runtime_) {
        runtime_->setStatus(*runtimeStatus_, !operationRunning_);
        runtime_->show();
        return;
    }
    // What the box's presses act on is read when they come: the card is set to each new status.
    ProviderContainer* where = &scope_;
    runtime_ = new PluginRuntimeSelector(plugin_.info.pluginId, *runtimeStatus_, !operationRunning_,
        [this, where](PluginDevicePreference preference) {
            launchPluginOperation(*where, where->read(pluginOperationProvider)
                                              .setDevicePreference(plugin_.info.pluginId, preference, isRunning(effectiveStatus())));
        },
        [this, where] {
            // The status may have been cleared since the box was made, so it is checked before it
            // is dereferenced.
            if (runtimeStatus_) {
                repairPluginRuntime(window(), *where, plugin_, runtimeStatus_->runtimeSelectionReason, isRunning(effectiveStatus()));
            }
        });
    // Inserting at the error box's index pushes that box down by one. With header, description,
    // error box and bottom row at 0 to 3, the runtime box takes 2 and the error box moves to 3.
    column_->insertWidget(column_->indexOf(errorBox_), runtime_);
}

// Only the first three tags count. With a, b, c, d shown as a, b, c, a change of d to e gives the
// same list and returns early, leaving the layout untouched.
void InstalledPluginCard::showTags()
{
    const QStringList first = plugin_.info.tags.mid(0, 3);
    if (first == tagsShown_) {
        return;
    }
    tagsShown_ = first;
    // A flow cannot move one item: the kept chips are laid out again in the tags' order.
    const QList<QLabel*>& chips = tagChips_.sync(first);
    for (QLabel* chip : chips) {
        tags_->removeWidget(chip);
    }
    for (QLabel* chip : chips) {
        tags_->addWidget(chip);
    }
}

// The badge, the controls and the running flag of the runtime presses all go through here, so they
// agree. A plug-in entry that says stopped with a fetched status of connected counts as connected.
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
    // The box is inset by half a pixel on each side so that a 1-pixel border centred on its edge
    // stays inside the widget: a 300 by 100 card is painted as 299 by 99 from (0.5, 0.5).
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, theme.colorScheme.surfaceContainerLow,
        BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
}

// Opening happens on release, and only when the pointer is still over the card, so dragging off
// before letting go cancels it. Presses on the tool buttons are accepted by the buttons and do not
// reach this handler.
void InstalledPluginCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpenSettings_) {
        onOpenSettings_(plugin_);
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace tolvane
