/*
 * Builds the form that adds or edits an MCP server and opens it as a dialog. The transport
 * selector drives two other parts: the label of the endpoint field and whether the arguments are
 * shown. An edited server fills the fields before the selector's signal is connected, so the
 * starting transport is applied by hand. Confirming with a name gathers the texts as typed,
 * finishes the dialog and then calls the caller's function; cancelling does not call it.
 */
#include "features/mcp/presentation/server_dialogs/mcp_server_dialog.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

struct Transport {
    const char* value;
    const char* shown;
};
// The first string is the value kept with the server, the second only what the selector displays:
// picking "SSE" yields "sse".
constexpr Transport kTransports[] = {{"stdio", "stdio"}, {"sse", "SSE"}, {"streamable_http", "Streamable HTTP"}};

// Anything other than "stdio" is taken to need a URL, including a stored transport that the table
// does not list.
QString endpointLabel(const QString& transport)
{
    return transport == QLatin1String("stdio") ? t("settings.mcp.command_path", "命令路径") : t("settings.mcp.endpoint_url", "端点 URL");
}

} // namespace

ResponsiveDialog* showMcpServerDialog(QWidget* parent, const std::optional<MCPServer>& editing,
    std::function<void(MCPServerFormValues)> confirmed)
{
    // Keeps the object names of the two forms apart: mcp_server_add_name against
    // mcp_server_edit_name.
    const QString prefix = editing ? QStringLiteral("edit") : QStringLiteral("add");
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);

    auto* name = new ThemedTextField(t("settings.mcp.name", "名称 *"), QStringLiteral("mcp_server_") + prefix + QStringLiteral("_name"));
    column->addWidget(name);

    column->addWidget(themedLabel(t("settings.mcp.transport_type", "传输类型"), styleLook(&TextTheme::labelLarge, onSurface())));
    auto* transport = new QComboBox;
    transport->setAccessibleName(t("settings.mcp.transport_type", "传输类型"));
    applyInputLook(transport);
    for (const Transport& choice : kTransports)
        transport->addItem(QString::fromUtf8(choice.shown), QString::fromLatin1(choice.value));
    column->addWidget(transport);

    auto* endpoint = new ThemedTextField(endpointLabel(QStringLiteral("stdio")), QStringLiteral("mcp_server_") + prefix + QStringLiteral("_endpoint"));
    column->addWidget(endpoint);
    auto* arguments = new ThemedTextField(t("settings.mcp.startup_args", "启动参数（空格分隔）"),
        QStringLiteral("mcp_server_") + prefix + QStringLiteral("_args"));
    arguments->lineEdit()->setPlaceholderText(QStringLiteral("--port 3000 --verbose"));
    column->addWidget(arguments);
    auto* apiKey = new ThemedTextField(t("settings.mcp.api_key_optional", "API Key（可选）"),
        QStringLiteral("mcp_server_") + prefix + QStringLiteral("_api_key"));
    apiKey->lineEdit()->setEchoMode(QLineEdit::Password);
    apiKey->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
        | Qt::ImhNoAutoUppercase);
    column->addWidget(apiKey);
    // The saved key is not put into the field; this note tells that there is one and that an empty
    // field leaves it as it is.
    if (editing && editing->hasApiKey)
        column->addWidget(themedLabel(t("settings.mcp.api_key_configured", "已配置；留空表示不修改"),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("mcp_server_api_key_configured")));

    // The transport in force: a choice of nothing keeps the edited server's, else stdio.
    const auto chosenTransport = [=] {
        // Capturing by value copies the edited server too, so this still works after the function
        // has returned and the caller's optional is gone.
        const int index = transport->currentIndex();
        return index < 0 ? (editing ? editing->transportType : QStringLiteral("stdio")) : transport->itemData(index).toString();
    };
    auto showTransport = [=](const QString& value) {
        // The object name follows the choice: add_transport_stdio becomes add_transport_sse, so a
        // lookup by name must use the transport in force.
        transport->setObjectName(prefix + QStringLiteral("_transport_") + value);
        // Hidden, the arguments keep their text for a switch back.
        arguments->setVisible(value == QLatin1String("stdio"));
    };

    QString initial = QStringLiteral("stdio");
    if (editing) {
        name->lineEdit()->setText(editing->name);
        endpoint->lineEdit()->setText(editing->endpoint);
        // Joined by single spaces, the same form in which mcpServerChangeFrom compares the
        // arguments.
        arguments->lineEdit()->setText(editing->args.join(QLatin1Char(' ')));
        initial = editing->transportType;
        // A stored transport outside the three is listed as it stands, so that saving keeps it.
        if (transport->findData(initial) < 0)
            transport->addItem(initial, initial);
    }
    // The lookup finds an entry, since stdio is listed and an unlisted stored transport has just
    // been added. No handler is connected yet, hence the direct call to showTransport.
    transport->setCurrentIndex(transport->findData(initial));
    showTransport(initial);
    QObject::connect(transport, &QComboBox::currentIndexChanged, content, [=] { showTransport(chosenTransport()); });
    // The field's floating label names what the transport takes: a command or an endpoint.
    bindValue(endpoint, Follow(transport, &QComboBox::currentIndexChanged), [=] { return endpointLabel(chosenTransport()); },
              &ThemedTextField::setLabel);

    QPushButton* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("mcp_server_") + prefix + QStringLiteral("_cancel"));
    QPushButton* confirm = appButton(ButtonVariant::filled, editing ? t("common.save", "保存") : t("common.add", "添加"),
        QStringLiteral("mcp_server_") + prefix + QStringLiteral("_confirm"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(editing ? t("settings.mcp.edit_server", "编辑 MCP 服务器") : t("settings.mcp.add_server", "添加 MCP 服务器"));
    settings.content = content;
    settings.actions = {cancel, confirm};
    settings.scrollable = true;
    settings.barrierDismissible = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(QStringLiteral("mcp_server_") + prefix + QStringLiteral("_dialog"));
    // The dialog is deleted once it closes, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [=] {
        // With a blank name the click does nothing and the dialog stays open.
        if (name->lineEdit()->text().trimmed().isEmpty())
            return;
        // Filled in the order in which the struct declares its members. Trimming and splitting are
        // left to the form functions, and arguments hidden by another transport are handed over as
        // well.
        MCPServerFormValues values{name->lineEdit()->text(), transport->currentData().toString(),
            endpoint->lineEdit()->text(), arguments->lineEdit()->text(), apiKey->lineEdit()->text()};
        dialog->finishWith(true);
        // Must hold a function, as calling an empty std::function throws.
        confirmed(std::move(values));
    });
    dialog->open();
    return dialog;
}

} // namespace tolvane
