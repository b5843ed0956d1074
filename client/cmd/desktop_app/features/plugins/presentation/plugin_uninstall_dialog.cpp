/*
 * Asks for confirmation of an uninstall and collects two extra choices. The ticks travel through a
 * shared options object: the confirm click writes them and then closes the dialog, and the waiting
 * coroutine reads them once the answer is true. The open function returns at once, so it can also
 * be used without waiting for the answer.
 */
#include "features/plugins/presentation/plugin_uninstall_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/declaration_check.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// `choice` must not be null, since the confirm click writes through it. On cancel it keeps what
// the caller put there.
ResponsiveDialog* openPluginUninstallDialog(QWidget* parent, const QString& name,
    std::shared_ptr<PluginUninstallOptions> choice)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.uninstall_message"),
                                      QStringLiteral("插件文件会从本机移除；仍被其他插件使用的共享运行层会保留。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    // Both boxes start unticked, so settings and data are kept unless the user asks for their
    // deletion.
    auto* config = new DeclarationCheck(false,
        tolvane::tr(QStringLiteral("plugin_manager.uninstall_delete_config"), QStringLiteral("同时删除插件设置")), {},
        QStringLiteral("plugin_uninstall_delete_config"));
    auto* data = new DeclarationCheck(false,
        tolvane::tr(QStringLiteral("plugin_manager.uninstall_delete_data"), QStringLiteral("同时删除插件数据")), {},
        QStringLiteral("plugin_uninstall_delete_data"));
    column->addWidget(config);
    column->addWidget(data);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.uninstall_delete_data_warning"),
                                      QStringLiteral("本地业务数据和运行状态将无法恢复。")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("plugin_uninstall_cancel"));
    auto* confirm = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")),
        QStringLiteral("plugin_uninstall_confirm"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(
        tolvane::tr(QStringLiteral("plugin_manager.uninstall_title"), QStringLiteral("卸载 {name}"), {{QStringLiteral("name"), name}}));
    settings.content = content;
    settings.actions = {cancel, confirm};
    auto* dialog = new ResponsiveDialog(parent, std::move(settings));
    dialog->setObjectName(QStringLiteral("plugin_uninstall_dialog"));
    // The dialog is also the connection's context, so the captured pointer is not used after the
    // dialog is gone.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    // The lambda shares ownership of `choice`, which therefore lives on even if the caller lets go
    // of it. The options are filled by position with data first, while the screen shows settings
    // first; swapping the two bools would still compile. The write must come before finishWith(),
    // as the waiter reads the options after the answer.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, config, data, choice] {
        *choice = PluginUninstallOptions{data->isTicked(), config->isTicked()};
        dialog->finishWith(true);
    });
    dialog->open();
    return dialog;
}

// The name is taken by value, so the coroutine owns it and does not depend on the caller's string.
QCoro::Task<std::optional<PluginUninstallOptions>> showPluginUninstallDialog(QWidget* parent, QString name)
{
    auto choice = std::make_shared<PluginUninstallOptions>();
    ResponsiveDialog* dialog = openPluginUninstallDialog(parent, name, choice);
    const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
    // Compares with true because the answer has three forms: true, false from the cancel button,
    // and empty when dismissed. An empty optional is unequal to true, so the last two both end as
    // no options.
    if (answer != true) {
        co_return std::nullopt;
    }
    co_return *choice;
}

} // namespace tolvane
