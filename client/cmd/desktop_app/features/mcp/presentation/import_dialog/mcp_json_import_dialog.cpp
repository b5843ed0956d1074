#include "features/mcp/presentation/import_dialog/mcp_json_import_dialog.h"

#include "features/mcp/import/mcp_json_import.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const char* const kPlaceholder = R"({
  "mcpServers": {
    "server-name": {
      "command": "npx",
      "args": ["-y", "some-mcp"]
    }
  }
})";

// Whether the page is still shown, as a plain flag: the import may outlive the page.
std::shared_ptr<bool> aliveFlag(QWidget* page)
{
    auto alive = std::make_shared<bool>(true);
    QObject::connect(page, &QObject::destroyed, [alive] { *alive = false; });
    return alive;
}

QCoro::Task<void> runImport(QWidget* page, std::shared_ptr<bool> pageAlive, MCPServersNotifier* servers,
    std::vector<ParsedMCPServer> parsed)
{
    // The check and the task are named before the wait: GCC 12 destroys a temporary of a co_await
    // expression twice, which here let go of the flag while the page's watch still held it.
    std::function<bool()> stillShown = [pageAlive] { return *pageAlive; };
    QCoro::Task<int> importing = importMCPServers(*servers, std::move(parsed), std::move(stillShown));
    const int added = co_await std::move(importing);
    if (!*pageAlive)
        co_return;
    if (added == 0)
        ScaffoldMessengerX::showError(page, tolvane::tr(QStringLiteral("settings.mcp.import_failed")));
    else
        ScaffoldMessengerX::showSuccess(page,
            tolvane::tr(QStringLiteral("settings.mcp.import_success"), std::nullopt, {{QStringLiteral("count"), added}}));
}

} // namespace

ResponsiveDialog* showMcpJsonImportDialog(QWidget* page, MCPServersNotifier& servers)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    const QString hint = tolvane::tr(QStringLiteral("settings.mcp.import_json_hint"), QStringLiteral("粘贴标准的 MCP 配置 JSON："));
    column->addWidget(themedLabel(hint, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("mcp_import_json_text"));
    // Named after the hint above it; Tab leaves the field for the buttons (pasted JSON keeps its
    // own tabs), or the keyboard could never reach Import.
    text->setAccessibleName(hint);
    text->setTabChangesFocus(true);
    text->setPlaceholderText(QString::fromUtf8(kPlaceholder));
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 12 + 16);
    applyInputLook(text);
    column->addWidget(text);
    QLabel* error = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
        return theme.colorScheme.error;
    }), QStringLiteral("mcp_import_json_error"));
    error->hide();
    column->addWidget(error);

    QPushButton* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("mcp_import_json_cancel"));
    QPushButton* import = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.import"), QStringLiteral("导入")),
        QStringLiteral("mcp_import_json_submit"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(tolvane::tr(QStringLiteral("settings.mcp.import_json_title"), QStringLiteral("从 JSON 导入 MCP 服务器")));
    settings.content = content;
    settings.actions = {cancel, import};
    settings.barrierDismissible = true;
    auto* dialog = new ResponsiveDialog(page, settings);
    dialog->setObjectName(QStringLiteral("mcp_import_json_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog sits on the window, not in the page, and its import needs the page's notifier: it
    // goes when the page goes, before a click could reach a page that is no more.
    QObject::connect(page, &QObject::destroyed, dialog, [dialog] { delete dialog; });
    std::shared_ptr<bool> pageAlive = aliveFlag(page);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(import, &QPushButton::clicked, dialog, [dialog, text, error, page, pageAlive, servers = &servers] {
        const QString typed = text->toPlainText().trimmed();
        if (typed.isEmpty())
            return;
        std::optional<std::vector<ParsedMCPServer>> parsed = parseStandardMCPJson(typed);
        if (!parsed || parsed->empty()) {
            error->setText(parsed ? tolvane::tr(QStringLiteral("settings.mcp.import_json_empty"), QStringLiteral("未找到服务器配置"))
                                  : tolvane::tr(QStringLiteral("settings.mcp.import_json_invalid"), QStringLiteral("JSON 格式无效")));
            error->show();
            return;
        }
        dialog->finishWith(true);
        launchGuarded(runImport(page, pageAlive, servers, std::move(*parsed)));
    });
    dialog->open();
    text->setFocus(Qt::OtherFocusReason);
    return dialog;
}

} // namespace tolvane
