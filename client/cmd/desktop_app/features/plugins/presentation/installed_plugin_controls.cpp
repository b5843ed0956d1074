/*
 * Lays out the buttons of one installed plug-in and decides from three fields, plugin_, status_
 * and operationRunning_, which of them are in sight. The constructor makes the widgets and menu
 * entries once and ties wording and visibility to stateChanged; setState replaces the fields and
 * then emits it. showsControls() is the gate that the buttons, the menu and the public getters
 * share. A click starts an operation through the scope's operation provider, except uninstalling,
 * which runs the callback given at construction.
 */
#include "features/plugins/presentation/installed_plugin_controls.h"

#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace tolvane {

namespace {

// The start button in the success colour, the stop button in the danger colour.
void tintGlyph(QToolButton* button, ColorFn color)
{
    // The style sheet has to be written again for each theme, as it holds a fixed colour.
    // QColor::name() gives #rrggbb, so an alpha in the colour is not carried over.
    watchTheme(button, [button, color] {
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(color(themeOf(button)).name()));
    });
}

} // namespace

InstalledPluginControls::InstalledPluginControls(ProviderContainer& scope, InstalledPlugin plugin,
    PluginRunStatus status, const PluginOperationState& operation, std::function<void()> onUninstall, QWidget* parent)
    : QWidget(parent), scope_(scope), plugin_(std::move(plugin)), status_(status), operationRunning_(operation.isLoading)
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, 4);
    const Follow shown(this, &InstalledPluginControls::stateChanged);
    // The click handlers keep this pointer for as long as the widget lives, so the object behind
    // the provider has to stay in place that long.
    auto* operations = &scope.read(pluginOperationProvider);
    // Every card has the same buttons: each says whose plug-in it acts on.
    const auto named = [this] { return TrArgs{{QStringLiteral("name"), plugin_.info.name}}; };

    auto* spinner = new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary));
    // This condition is the exact opposite of showsControls(), so the spinner and the buttons
    // replace each other.
    bindShown(spinner, shown, [this] { return operationRunning_ || isBusy(status_); });
    row->addWidget(spinner);

    // Taken once for the strings that identify the buttons, whereas the click handlers read
    // plugin_ at the press. setState is therefore for new values of the same plug-in, not for
    // another one.
    const QString id = plugin_.info.pluginId;
    start_ = appIconButton(IconButtonVariant::standard, QStringLiteral("play_arrow"),
        tolvane::tr(QStringLiteral("plugin_manager.start"), QStringLiteral("启动")), QStringLiteral("plugin_start_") + id);
    bindValue(start_, shown, [named] { return tolvane::tr(QStringLiteral("plugin_manager.start_named"), QStringLiteral("启动 {name}"), named()); },
        &QWidget::setAccessibleName);
    bindShown(start_, shown, [this] { return showsControls() && startsFrom(status_); });
    tintGlyph(start_, [](const ThemeData& theme) { return statusVisualOf(theme).success; });
    connect(start_, &QToolButton::clicked, this,
        [this, operations] { launchPluginOperation(scope_, operations->startPlugin(plugin_.info.pluginId)); });
    row->addWidget(start_);

    stop_ = appIconButton(IconButtonVariant::standard, QStringLiteral("stop"),
        tolvane::tr(QStringLiteral("plugin_manager.stop"), QStringLiteral("停止")), QStringLiteral("plugin_stop_") + id);
    bindValue(stop_, shown, [named] { return tolvane::tr(QStringLiteral("plugin_manager.stop_named"), QStringLiteral("停止 {name}"), named()); },
        &QWidget::setAccessibleName);
    bindShown(stop_, shown, [this] { return showsControls() && isRunning(status_); });
    tintGlyph(stop_, [](const ThemeData& theme) { return statusVisualOf(theme).error; });
    connect(stop_, &QToolButton::clicked, this,
        [this, operations] { launchPluginOperation(scope_, operations->stopPlugin(plugin_.info.pluginId)); });
    row->addWidget(stop_);

    auto* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), QStringLiteral("plugin_installed_actions_") + id);
    bindValue(more, shown, [named] { return tolvane::tr(QStringLiteral("plugin_manager.more_named"), QStringLiteral("{name} 的更多操作"), named()); },
        &QWidget::setAccessibleName);
    bindShown(more, shown, [this] { return showsControls(); });
    menu_ = new QMenu(more);
    // The entries are made once and offered as the plug-in's state allows.
    auto entry = [this](const QString& glyph, std::function<void()> action) {
        // Starts without text: showEntries() words it, and words it again when the state changes.
        QAction* item = menu_->addAction(QString());
        themedGlyphIcon(menu_, glyph, 18, onSurface(), [item](const QIcon& icon) { item->setIcon(icon); });
        connect(item, &QAction::triggered, this, std::move(action));
        return item;
    };
    restart_ = entry(QStringLiteral("refresh"),
        [this, operations] { launchPluginOperation(scope_, operations->restartPlugin(plugin_.info.pluginId)); });
    // Whether the worker runs is asked at the click, so the operation gets the status of that
    // moment and not of the time the menu was built.
    rollback_ = entry(QStringLiteral("restore"), [this, operations] {
        launchPluginOperation(scope_, operations->rollbackPlugin(plugin_.info.pluginId, isRunning(status_), plugin_.info.workerType));
    });
    autoStartOff_ = entry(QStringLiteral("motion_photos_off"),
        [this, operations] { launchPluginOperation(scope_, operations->setAutoStart(plugin_.info.pluginId, false)); });
    autoStartOn_ = entry(QStringLiteral("motion_photos_auto"),
        [this, operations] { launchPluginOperation(scope_, operations->setAutoStart(plugin_.info.pluginId, true)); });
    uninstall_ = entry(QStringLiteral("delete"), std::move(onUninstall));
    // The menu's entries are actions, not parts: they are worded and offered with its button.
    bindValue(more, shown, [this] { return menuEntries(); }, [this](QToolButton*, const QStringList&) { showEntries(); });
    more->setMenu(menu_);
    // With InstantPopup a press opens the menu directly, so the button needs no click handler. The
    // style sheet then hides the arrow Qt draws on a button with a menu.
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    row->addWidget(more);
}

void InstalledPluginControls::setState(InstalledPlugin plugin, PluginRunStatus status, const PluginOperationState& operation)
{
    plugin_ = std::move(plugin);
    status_ = status;
    operationRunning_ = operation.isLoading;
    emit stateChanged();
}

// Derived from the status and not from widget visibility, so the answer also holds while the card
// is off screen. During starting it is null, for stopped, disconnected or error the start button,
// for a running worker the stop button.
QToolButton* InstalledPluginControls::primaryButton() const
{
    if (!showsControls()) {
        return nullptr;
    }
    if (startsFrom(status_)) {
        return start_;
    }
    return isRunning(status_) ? stop_ : nullptr;
}

bool InstalledPluginControls::showsControls() const
{
    return !operationRunning_ && !isBusy(status_);
}

// The status alone can make the row busy: a worker reported as starting brings up the spinner even
// when operationRunning_ is false.
bool InstalledPluginControls::isBusy(PluginRunStatus status)
{
    return status == PluginRunStatus::starting || status == PluginRunStatus::upgrading;
}

bool InstalledPluginControls::startsFrom(PluginRunStatus status)
{
    return status == PluginRunStatus::stopped || status == PluginRunStatus::disconnected || status == PluginRunStatus::error;
}

// Words and offers the five actions in place. Hidden ones get their text as well, and exactly one
// of the two automatic-start entries is visible, since they test the same flag in opposite ways.
void InstalledPluginControls::showEntries()
{
    restart_->setText(tolvane::tr(QStringLiteral("plugin_manager.restart"), QStringLiteral("重启")));
    restart_->setVisible(isRunning(status_));
    rollback_->setText(tolvane::tr(QStringLiteral("plugin_manager.rollback_to"), QStringLiteral("回滚到 {version}"),
        {{QStringLiteral("version"), plugin_.previousVersion}}));
    rollback_->setVisible(plugin_.canRollback());
    autoStartOff_->setText(tolvane::tr(QStringLiteral("plugin_manager.disable_auto_start"), QStringLiteral("关闭自动启动")));
    autoStartOff_->setVisible(plugin_.autoStart);
    autoStartOn_->setText(tolvane::tr(QStringLiteral("plugin_manager.enable_auto_start"), QStringLiteral("开启自动启动")));
    autoStartOn_->setVisible(!plugin_.autoStart);
    uninstall_->setText(tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")));
}

// Repeats the conditions and texts of showEntries() as a list, so a change to one has to be made
// in the other. A running plug-in that can roll back gives four entries: restart, rollback, one
// for automatic start and uninstall; a stopped one that cannot gives the last two.
QStringList InstalledPluginControls::menuEntries() const
{
    QStringList entries;
    if (!showsControls()) {
        return entries;
    }
    if (isRunning(status_)) {
        entries.append(tolvane::tr(QStringLiteral("plugin_manager.restart"), QStringLiteral("重启")));
    }
    if (plugin_.canRollback()) {
        entries.append(tolvane::tr(QStringLiteral("plugin_manager.rollback_to"), QStringLiteral("回滚到 {version}"),
            {{QStringLiteral("version"), plugin_.previousVersion}}));
    }
    entries.append(plugin_.autoStart ? tolvane::tr(QStringLiteral("plugin_manager.disable_auto_start"), QStringLiteral("关闭自动启动"))
                                     : tolvane::tr(QStringLiteral("plugin_manager.enable_auto_start"), QStringLiteral("开启自动启动")));
    entries.append(tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")));
    return entries;
}

} // namespace tolvane
