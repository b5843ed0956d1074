// The MCP server dialogs: trimming, argument splitting, an edit that sends only what changed, and
// the add dialog's fields across a change of transport.
#include "features/mcp/presentation/server_dialogs/mcp_server_dialog.h"

#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/widgets/input/themed_text_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Covers the form at two levels: the plain functions that turn typed values into a draft or a
// change, and the real dialogs driven through widgets found by object name. stored() is the server
// under edit at both levels. The fixture opens a dialog, and the callback given to it puts the
// confirmed values in `confirmed`. The last test joins the levels by feeding what the dialog
// returned back into mcpServerChangeFrom.
MCPServer stored()
{
    MCPServer server;
    server.serverId = QStringLiteral("s1");
    server.name = QStringLiteral("files");
    server.transportType = QStringLiteral("stdio");
    server.endpoint = QStringLiteral("npx");
    // The server holds its arguments as a list, while the form holds one line of text. The edit
    // dialog must therefore join these two entries with a space, and saving must split them again.
    server.args = {QStringLiteral("--port"), QStringLiteral("3000")};
    server.hasApiKey = true;
    return server;
}

TEST(McpServerForm, AddTrimsAndSplitsArguments)
{
    // A name that is blank after trimming yields no draft at all, whatever the other fields hold.
    EXPECT_FALSE(mcpServerDraftFrom({QStringLiteral("   ")}));
    // The values are positional: name, transport, endpoint, arguments, key. Runs of blanks
    // separate arguments, so "  --port   3000 " gives two entries and no empty ones, and the blank
    // key counts as none.
    const auto draft = mcpServerDraftFrom({QStringLiteral(" files "), QStringLiteral("sse"), QStringLiteral(" http://x/sse "),
        QStringLiteral("  --port   3000 "), QStringLiteral("   ")});
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->name, QStringLiteral("files"));
    EXPECT_EQ(draft->transportType, QStringLiteral("sse"));
    EXPECT_EQ(draft->endpoint, QStringLiteral("http://x/sse"));
    EXPECT_EQ(draft->args, (QStringList{QStringLiteral("--port"), QStringLiteral("3000")}));
    EXPECT_FALSE(draft->apiKey);
    EXPECT_FALSE(draft->env);
    // Blank arguments leave the draft's list unset rather than empty. An edit treats the same text
    // differently, because there it has to clear a stored list.
    EXPECT_FALSE(mcpServerDraftFrom({QStringLiteral("n"), QStringLiteral("stdio"), {}, QStringLiteral("  ")})->args);
}

TEST(McpServerForm, EditSendsOnlyWhatChanged)
{
    struct Case {
        MCPServerFormValues values;
        MCPServerChange expected;
    };
    // The odd spacing is deliberate. " --port  3000" splits into the same two arguments as stored,
    // so the first row must report no change: lists are compared, not text.
    const MCPServerFormValues same{QStringLiteral("files"), QStringLiteral("stdio"), QStringLiteral("npx"),
        QStringLiteral(" --port  3000"), QString()};
    // Works on a fresh copy of `same`, so a row differs from the stored server in one field and no
    // row affects another.
    auto with = [&](auto change) {
        MCPServerFormValues values = same;
        change(values);
        return values;
    };
    // A field missing from the expected change means "leave as it is", while a field set to an
    // empty value means "clear it". Emptying the endpoint thus expects an empty string, and blank
    // arguments expect an empty list.
    const Case cases[] = {
        {same, {.serverId = QStringLiteral("s1")}},
        {with([](auto& v) { v.name = QStringLiteral(" docs "); }), {.serverId = QStringLiteral("s1"), .name = QStringLiteral("docs")}},
        {with([](auto& v) { v.transportType = QStringLiteral("sse"); }),
            {.serverId = QStringLiteral("s1"), .transportType = QStringLiteral("sse")}},
        {with([](auto& v) { v.endpoint = QString(); }), {.serverId = QStringLiteral("s1"), .endpoint = QString()}},
        {with([](auto& v) { v.apiKey = QStringLiteral(" sk "); }), {.serverId = QStringLiteral("s1"), .apiKey = QStringLiteral("sk")}},
        {with([](auto& v) { v.arguments = QStringLiteral("  "); }), {.serverId = QStringLiteral("s1"), .args = QStringList{}}},
        {with([](auto& v) { v.arguments = QStringLiteral("--port 3001"); }),
            {.serverId = QStringLiteral("s1"), .args = QStringList{QStringLiteral("--port"), QStringLiteral("3001")}}},
    };
    for (const Case& c : cases) {
        const auto change = mcpServerChangeFrom(stored(), c.values);
        ASSERT_TRUE(change);
        // The row number comes from the element's address within the array. This works because `c`
        // is a reference; a copy would have an unrelated address.
        const int row = int(&c - cases);
        EXPECT_EQ(change->name, c.expected.name) << row;
        EXPECT_EQ(change->transportType, c.expected.transportType) << row;
        EXPECT_EQ(change->endpoint, c.expected.endpoint) << row;
        EXPECT_EQ(change->apiKey, c.expected.apiKey) << row;
        EXPECT_EQ(change->args, c.expected.args) << row;
        EXPECT_EQ(change->serverId, QStringLiteral("s1"));
    }
    // Blanking the name rejects the whole edit instead of sending a change with an empty name.
    EXPECT_FALSE(mcpServerChangeFrom(stored(), with([](auto& v) { v.name = QStringLiteral(" "); })));
}

class ServerDialog : public ::testing::Test {
protected:
    ServerDialog() : placed(new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)) {}

    // Returns null when no line edit has that name. The tests mostly use the result unchecked, so
    // a renamed field shows up as a crash rather than a failed expectation.
    QLineEdit* field(const char* name) const
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    test::ThemedPlacement placed;
    // Becomes null by itself when the dialog is destroyed, which lets a test tell a closed dialog
    // from one that is still open.
    QPointer<ResponsiveDialog> dialog;
    // Stays empty until the dialog calls back, so a refused confirmation can be told from an
    // accepted one.
    std::optional<MCPServerFormValues> confirmed;
};

TEST_F(ServerDialog, AddKeepsArgumentsTypedBeforeTheTransportChangedAndNeedsAName)
{
    dialog = showMcpServerDialog(placed.view(), std::nullopt, [this](MCPServerFormValues v) { confirmed = v; });
    // The box's object name follows its choice, so this lookup works while stdio is selected. The
    // pointer is kept because the name is different after the switch below.
    auto* transport = dialog->findChild<QComboBox*>(QStringLiteral("add_transport_stdio"));
    ASSERT_TRUE(transport);
    field("mcp_server_add_args")->setText(QStringLiteral("--port 3000"));
    field("mcp_server_add_endpoint")->setText(QStringLiteral("http://localhost:9000/mcp"));
    transport->setCurrentIndex(2);
    EXPECT_EQ(transport->objectName(), QStringLiteral("add_transport_streamable_http"));
    // The arguments field is hidden, not destroyed, so it can still be found here. The second
    // condition covers the case where a surrounding widget was hidden instead.
    EXPECT_TRUE(field("mcp_server_add_args")->isHidden() || !field("mcp_server_add_args")->isVisibleTo(dialog));
    EXPECT_EQ(field("mcp_server_add_api_key")->echoMode(), QLineEdit::Password);

    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("mcp_server_add_confirm"));
    // With no name typed, the click must neither call back nor close the dialog, so the user can
    // add the name and try again.
    confirm->click();
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(dialog.isNull());
    field("mcp_server_add_name")->setText(QStringLiteral("local"));
    confirm->click();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->transportType, QStringLiteral("streamable_http"));
    // The text of the hidden field is still handed over, although the chosen transport no longer
    // shows it.
    EXPECT_EQ(confirmed->arguments, QStringLiteral("--port 3000"));
    EXPECT_EQ(confirmed->endpoint, QStringLiteral("http://localhost:9000/mcp"));
    // The dialog may outlive the click for a while, so the event loop runs until the pointer
    // clears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
}

// The command or endpoint field is the same field through every transport chosen: its label names
// what the transport takes, and what was typed stays.
TEST_F(ServerDialog, TheEndpointFieldIsLabelledByEachTransportAndKeepsItsText)
{
    dialog = showMcpServerDialog(placed.view(), std::nullopt, [this](MCPServerFormValues v) { confirmed = v; });
    auto* transport = dialog->findChild<QComboBox*>();
    ASSERT_TRUE(transport);
    // If a transport change replaced the field, this pointer would turn null and the assertion in
    // the loop would stop the test before the old field is read.
    const QPointer<QLineEdit> endpoint = field("mcp_server_add_endpoint");
    ASSERT_TRUE(endpoint);
    endpoint->setText(QStringLiteral("http://localhost:9000/mcp"));
    ThemedTextField* labelled = nullptr;
    // The label belongs to the themed wrapper, not to the line edit inside it, so this climbs the
    // parents to the nearest ThemedTextField.
    for (QWidget* up = endpoint->parentWidget(); up != nullptr && labelled == nullptr; up = up->parentWidget()) {
        labelled = qobject_cast<ThemedTextField*>(up);
    }
    ASSERT_TRUE(labelled);
    // stdio comes after both URL transports, so the label is checked on the way back as well as on
    // the way out.
    const struct {
        const char* transport;
        const char* label;
    } choices[] = {{"sse", "端点 URL"}, {"stdio", "命令路径"}, {"streamable_http", "端点 URL"}, {"stdio", "命令路径"}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.transport);
        transport->setCurrentIndex(transport->findData(QString::fromLatin1(choice.transport)));
        ASSERT_EQ(field("mcp_server_add_endpoint"), endpoint.data()) << "the field was made anew";
        EXPECT_EQ(labelled->label(), QString::fromUtf8(choice.label));
        EXPECT_EQ(endpoint->text(), QStringLiteral("http://localhost:9000/mcp"));
    }
}

TEST_F(ServerDialog, EditStartsFromTheServerAndNotesAStoredKey)
{
    dialog = showMcpServerDialog(placed.view(), stored(), [this](MCPServerFormValues v) { confirmed = v; });
    EXPECT_EQ(field("mcp_server_edit_name")->text(), QStringLiteral("files"));
    EXPECT_EQ(field("mcp_server_edit_endpoint")->text(), QStringLiteral("npx"));
    EXPECT_EQ(field("mcp_server_edit_args")->text(), QStringLiteral("--port 3000"));
    // The key itself is not shown. The field starts empty, and a separate widget notes that a key
    // is stored.
    EXPECT_EQ(field("mcp_server_edit_api_key")->text(), QString());
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("mcp_server_api_key_configured")));
    dialog->findChild<QPushButton*>(QStringLiteral("mcp_server_edit_confirm"))->click();
    ASSERT_TRUE(confirmed);
    // Confirming untouched values completes the round trip: "--port 3000" splits back into the
    // stored list, so no arguments are sent.
    EXPECT_EQ(mcpServerChangeFrom(stored(), *confirmed)->args, std::nullopt);
}

} // namespace
} // namespace tolvane
