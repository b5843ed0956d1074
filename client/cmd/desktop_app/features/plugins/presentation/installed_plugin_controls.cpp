#include "features/plugins/presentation/installed_plugin_controls.h"

#include "features/plugins/presentation/plugin_operation_launch.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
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
    watchTheme(button, [button, color] {
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(color(themeOf(button)).name()));
    });
}

} // namespace

InstalledPluginControls::InstalledPluginControls(ProviderContainer& scope, InstalledPlugin plugin,
    PluginRunStatus status, const PluginOperationState& operation, std::function<void()> onUninstall, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, 4);
    if (operation.isLoading) {
        row->addWidget(new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary)));
        return;
    }
    const QString id = plugin.info.pluginId;
    // Every card has the same buttons: each says whose plug-in it acts on.
    const TrArgs named{{QStringLiteral("name"), plugin.info.name}};
    auto* operations = &scope.read(pluginOperationProvider);
    const bool running = isRunning(status);
    switch (status) {
    case PluginRunStatus::stopped:
    case PluginRunStatus::disconnected:
    case PluginRunStatus::error:
        primary_ = appIconButton(IconButtonVariant::standard, QStringLiteral("play_arrow"),
            tolvane::tr(QStringLiteral("plugin_manager.start"), QStringLiteral("启动")), QStringLiteral("plugin_start_") + id);
        primary_->setAccessibleName(tolvane::tr(QStringLiteral("plugin_manager.start_named"), QStringLiteral("启动 {name}"), named));
        tintGlyph(primary_, [](const ThemeData& theme) { return statusVisualOf(theme).success; });
        connect(primary_, &QToolButton::clicked, this,
            [this, operations, id] { launchPluginOperation(scope_, operations->startPlugin(id)); });
        break;
    case PluginRunStatus::connected:
    case PluginRunStatus::silent:
        primary_ = appIconButton(IconButtonVariant::standard, QStringLiteral("stop"),
            tolvane::tr(QStringLiteral("plugin_manager.stop"), QStringLiteral("停止")), QStringLiteral("plugin_stop_") + id);
        primary_->setAccessibleName(tolvane::tr(QStringLiteral("plugin_manager.stop_named"), QStringLiteral("停止 {name}"), named));
        tintGlyph(primary_, [](const ThemeData& theme) { return statusVisualOf(theme).error; });
        connect(primary_, &QToolButton::clicked, this,
            [this, operations, id] { launchPluginOperation(scope_, operations->stopPlugin(id)); });
        break;
    case PluginRunStatus::starting:
    case PluginRunStatus::upgrading:
        row->addWidget(new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary)));
        return;
    case PluginRunStatus::notInstalled:
        break;
    }
    if (primary_) {
        row->addWidget(primary_);
    }

    auto* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        tolvane::tr(QStringLiteral("common.more"), QStringLiteral("更多")), QStringLiteral("plugin_installed_actions_") + id);
    more->setAccessibleName(tolvane::tr(QStringLiteral("plugin_manager.more_named"), QStringLiteral("{name} 的更多操作"), named));
    menu_ = new QMenu(more);
    auto entry = [this](const QString& glyph, const QString& title, std::function<void()> action) {
        QAction* item = menu_->addAction(title);
        themedGlyphIcon(menu_, glyph, 18, onSurface(), [item](const QIcon& icon) { item->setIcon(icon); });
        connect(item, &QAction::triggered, this, std::move(action));
    };
    if (running) {
        entry(QStringLiteral("refresh"), tolvane::tr(QStringLiteral("plugin_manager.restart"), QStringLiteral("重启")),
            [this, operations, id] { launchPluginOperation(scope_, operations->restartPlugin(id)); });
    }
    if (plugin.canRollback()) {
        entry(QStringLiteral("restore"),
            tolvane::tr(QStringLiteral("plugin_manager.rollback_to"), QStringLiteral("回滚到 {version}"),
                {{QStringLiteral("version"), plugin.previousVersion}}),
            [this, operations, id, running, type = plugin.info.workerType] {
                launchPluginOperation(scope_, operations->rollbackPlugin(id, running, type));
            });
    }
    if (plugin.autoStart) {
        entry(QStringLiteral("motion_photos_off"),
            tolvane::tr(QStringLiteral("plugin_manager.disable_auto_start"), QStringLiteral("关闭自动启动")),
            [this, operations, id] { launchPluginOperation(scope_, operations->setAutoStart(id, false)); });
    } else {
        entry(QStringLiteral("motion_photos_auto"),
            tolvane::tr(QStringLiteral("plugin_manager.enable_auto_start"), QStringLiteral("开启自动启动")),
            [this, operations, id] { launchPluginOperation(scope_, operations->setAutoStart(id, true)); });
    }
    entry(QStringLiteral("delete"), tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")),
        std::move(onUninstall));
    more->setMenu(menu_);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    row->addWidget(more);
}

QStringList InstalledPluginControls::menuEntries() const
{
    QStringList entries;
    if (menu_) {
        for (const QAction* action : menu_->actions()) {
            entries.append(action->text());
        }
    }
    return entries;
}

} // namespace tolvane
