// The standard MCP JSON import: what the text gives, and the adds that follow, one after another.
#include "features/mcp/import/mcp_json_import.h"
#include "features/mcp/presentation/import_dialog/mcp_json_import_dialog.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "features/mcp/data/mcp_feature_failure.h"
#include "features/mcp/state/mcp_servers_notifier.h"
#include "features/mcp/state/mcp_tools_notifier.h"
#include "features/ai_workspace/state/host_capability_revision.h"

#include "tests/features/mcp/mcp_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace tolvane {
namespace {

using test::ok;
namespace llm = brivanta::facade::llm;

// Flattens a parse result into one line for comparison. No result becomes "invalid" and an empty
// list becomes "", so a text of the wrong shape can be told from one that merely holds no usable
// server.
QString serversOf(const std::optional<std::vector<ParsedMCPServer>>& parsed)
{
    if (!parsed)
        return QStringLiteral("invalid");
    QStringList shown;
    for (const ParsedMCPServer& server : *parsed)
        shown.append(server.name + QLatin1Char('=') + server.transportType + QLatin1Char(':') + server.endpoint);
    return shown.join(QLatin1Char(' '));
}

TEST(StandardMcpJson, TransportEndpointAndShape)
{
    // A wrong outer shape or broken JSON makes the whole text invalid, while an unusable entry is
    // just left out. With no type given, a command wins over a url. The type "http" and a "stdio"
    // entry that has just a url both end as streamable_http, but "sse" without a url is dropped.
    // Names keep their spaces, and servers keep the order of the text: b comes before a.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"mcpServers": {}})", ""},
        {R"([1, 2])", "invalid"},
        {R"({"servers": {}})", "invalid"},
        {R"({"mcpServers": []})", "invalid"},
        {R"({"mcpServers": {"a": )", "invalid"},
        {R"({"mcpServers": {"both": {"command": "npx", "url": "https://h/mcp"}}})", "both=stdio:npx"},
        {R"({"mcpServers": {"s": {"type": "sse", "command": "npx"}}})", ""},
        {R"({"mcpServers": {"s": {"type": "sse", "url": "https://h/sse"}}})", "s=sse:https://h/sse"},
        {R"({"mcpServers": {"u": {"url": "https://h/mcp"}}})", "u=streamable_http:https://h/mcp"},
        {R"({"mcpServers": {"h": {"type": "http", "url": "https://h/mcp"}}})", "h=streamable_http:https://h/mcp"},
        {R"({"mcpServers": {"t": {"type": "stdio", "url": "https://h/mcp"}}})", "t=streamable_http:https://h/mcp"},
        {R"({"mcpServers": {"e": {"command": ""}, "n": {"command": null}, "x": 3, " keep ": {"command": "uvx"}}})",
            " keep =stdio:uvx"},
        {R"({"mcpServers": {"b": {"command": "npx"}, "a": {"url": "https://a"}}})", "b=stdio:npx a=streamable_http:https://a"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(serversOf(parseStandardMCPJson(QString::fromUtf8(text))), QString::fromUtf8(expected)) << text;
}

// Numbers and booleans are turned into text, so 3000 becomes "3000" and true becomes "true".
// Headers that are not an object count as none and do not spoil the server.
TEST(StandardMcpJson, ArgumentsAndValuesBecomeTextsSortedByKey)
{
    const auto parsed = parseStandardMCPJson(QStringLiteral(
        R"({"mcpServers": {"s": {"command": "npx", "args": ["-y", 3000, true], "env": {"b": "2", "B": 1, "a": "x"},
            "headers": "nope"}}})"));
    // Must stop the test here, since the next line dereferences the result and takes its first
    // server.
    ASSERT_TRUE(parsed && parsed->size() == 1u);
    const ParsedMCPServer& server = parsed->front();
    EXPECT_EQ(server.args, (QStringList{QStringLiteral("-y"), QStringLiteral("3000"), QStringLiteral("true")}));
    EXPECT_TRUE(server.headers.isEmpty());
    QStringList keys;
    // configValues puts the keys in case-sensitive order: "B" comes before "a", and "a" before
    // "b", whatever their order in the JSON.
    for (const MCPConfigValue& value : configValues(server.env))
        keys.append(value.key + QLatin1Char('=') + value.value);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("B=1"), QStringLiteral("a=x"), QStringLiteral("b=2")}));
}

TEST(McpFailureKeys, EachKindHasItsSnakeCaseKey)
{
    // The keys are spelled out by hand and not derived from the enum names, so a renamed kind or a
    // changed key shows up here.
    const std::pair<MCPFeatureFailure, const char*> keys[] = {
        {MCPFeatureFailure::loadServers, "settings.mcp.failure.load_servers"},
        {MCPFeatureFailure::addServer, "settings.mcp.failure.add_server"},
        {MCPFeatureFailure::updateServer, "settings.mcp.failure.update_server"},
        {MCPFeatureFailure::removeServer, "settings.mcp.failure.remove_server"},
        {MCPFeatureFailure::refreshTools, "settings.mcp.failure.refresh_tools"},
        {MCPFeatureFailure::loadTools, "settings.mcp.failure.load_tools"},
        {MCPFeatureFailure::updateTool, "settings.mcp.failure.update_tool"},
        {MCPFeatureFailure::loadMarket, "settings.mcp.failure.load_market"},
        {MCPFeatureFailure::syncMarket, "settings.mcp.failure.sync_market"},
        {MCPFeatureFailure::prepareInstall, "settings.mcp.failure.prepare_install"},
        {MCPFeatureFailure::installServer, "settings.mcp.failure.install_server"},
        {MCPFeatureFailure::prepareUpgrade, "settings.mcp.failure.prepare_upgrade"},
        {MCPFeatureFailure::upgradeServer, "settings.mcp.failure.upgrade_server"},
        {MCPFeatureFailure::cancelUpgrade, "settings.mcp.failure.cancel_upgrade"},
        {MCPFeatureFailure::loadInstallAudits, "settings.mcp.failure.load_install_audits"},
        {MCPFeatureFailure::loadWebSearch, "settings.mcp.failure.load_web_search"},
        {MCPFeatureFailure::saveWebSearch, "settings.mcp.failure.save_web_search"},
    };
    for (const auto& [kind, key] : keys)
        EXPECT_EQ(mcpFeatureFailureKey(kind), QLatin1String(key));
}

// The real capability revision, not the fixture's counter.
class McpImport : public test::McpTest {
protected:
    // A second container that overrides just the gateway, so the capability change is not
    // redirected to the fixture's counter. The shared_ptr has an empty deleter because the fixture
    // owns the gateway as a member. As a member of the derived class, scope is destroyed before
    // that gateway.
    ProviderContainer scope{{mcpFeatureGatewayProvider.overrideWithValue(
        std::shared_ptr<MCPFeatureGateway>(&gateway, [](MCPFeatureGateway*) {}))}};
    int revision() { return scope.read(hostCapabilityRevisionProvider).state(); }
};

// Four servers are parsed and three arrive. Each successful add moves the revision by one, and the
// failed one neither moves it nor stops those after it.
TEST_F(McpImport, ThreeServersAdvanceTheRevisionByThreeAndARefusedKeyFailsOnlyItsServer)
{
    llm::AddMCPServerResponse added;
    *added.mutable_server() = test::serverMessage("s", "s", 0);
    // A fallback answers however many adds come, so the number sent is decided by the import and
    // not by the script.
    mcp.addMCPServer.setFallback(ok(added));
    mcp.listMCPServers.setFallback(ok(llm::ListMCPServersResponse{}));
    // In "bad" the keys "A" and "A " become the same key once trimmed. That server is refused
    // before a request is sent.
    const auto parsed = parseStandardMCPJson(QStringLiteral(R"({"mcpServers": {
        "one": {"command": "npx", "args": ["-y", "one"], "env": {"Z": "1", "A": "2"}},
        "bad": {"command": "npx", "env": {"A": "1", "A ": "2"}},
        "two": {"url": "https://h/mcp", "headers": {"X-Token": "t"}},
        "three": {"type": "sse", "url": "https://h/sse"}}})"));
    ASSERT_TRUE(parsed);
    const int before = revision();
    // The empty last argument sets no condition for going on, so the import runs through the whole
    // list.
    const int count = wait(importMCPServers(scope.read(mcpServersProvider), *parsed, {}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(revision(), before + 3);
    const auto sent = mcp.addMCPServer.requests();
    // "bad" leaves no request behind, so the indexes shift: sent[1] is "two" and sent[2] is
    // "three".
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name(), "one");
    ASSERT_EQ(sent[0].env_size(), 2);
    // The text gives Z before A; on the wire the keys are sorted, so A is first.
    EXPECT_EQ(sent[0].env(0).key(), "A");
    EXPECT_EQ(sent[1].transport_type(), "streamable_http");
    EXPECT_EQ(sent[1].headers(0).key(), "X-Token");
    EXPECT_EQ(sent[2].transport_type(), "sse");
    EXPECT_TRUE(sent[2].api_key().empty());
}

TEST_F(McpImport, StopsBeforeTheNextServerOnceThePageIsGone)
{
    llm::AddMCPServerResponse added;
    *added.mutable_server() = test::serverMessage("s", "s", 0);
    mcp.addMCPServer.setFallback(ok(added));
    mcp.listMCPServers.setFallback(ok(llm::ListMCPServersResponse{}));
    const auto parsed = parseStandardMCPJson(QStringLiteral(R"({"mcpServers": {"a": {"command": "a"}, "b": {"command": "b"}}})"));
    int asked = 0;
    // The callback is asked before a server is added. The first time asked becomes 1 and 1 < 2
    // lets "a" through; the second time 2 < 2 is false, so "b" is never sent and the count stays
    // at 1.
    const int count = wait(importMCPServers(scope.read(mcpServersProvider), *parsed, [&] { return ++asked < 2; }));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(mcp.addMCPServer.requests().size(), 1u);
}

// The holder changes the tool in the list it already has. The single list request counted at the
// end is the one from load(), which shows that the switch did not fetch the list again.
TEST_F(McpImport, SwitchingAToolPatchesTheListWithoutAReload)
{
    llm::ListMCPToolsResponse tools;
    auto* tool = tools.add_tools();
    tool->set_tool_id("t1");
    tool->set_server_id("s");
    tool->set_name("search");
    tool->set_is_enabled(true);
    mcp.listMCPTools.push(ok(tools));
    mcp.setMCPToolEnabled.setFallback(ok(llm::SetMCPToolEnabledResponse{}));
    MCPToolsNotifier& notifier = scope.read(mcpToolsProvider);
    wait(notifier.load());
    // Read after the load, so that the difference checked below belongs to the switch alone.
    const int before = revision();
    EXPECT_EQ(wait(notifier.setToolEnabled(QStringLiteral("t1"), false)), std::nullopt);
    ASSERT_EQ(notifier.state().tools.size(), 1u);
    EXPECT_FALSE(notifier.state().tools[0].isEnabled);
    EXPECT_EQ(mcp.listMCPTools.requests().size(), 1u);
    EXPECT_EQ(revision(), before + 1);
}

TEST_F(McpImport, TheDialogStaysOpenWithTheReasonUntilTheTextHoldsServers)
{
    llm::AddMCPServerResponse added;
    *added.mutable_server() = test::serverMessage("s", "s", 0);
    mcp.addMCPServer.setFallback(ok(added));
    mcp.listMCPServers.setFallback(ok(llm::ListMCPServersResponse{}));
    scope.attachTo(placed.view());
    // The QPointer becomes null when the dialog is destroyed, which is how the test later sees
    // that it has closed.
    QPointer<ResponsiveDialog> dialog = showMcpJsonImportDialog(placed.view(), scope.read(mcpServersProvider));
    auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("mcp_import_json_text"));
    auto* submit = dialog->findChild<QPushButton*>(QStringLiteral("mcp_import_json_submit"));
    auto* error = dialog->findChild<QLabel*>(QStringLiteral("mcp_import_json_error"));
    ASSERT_TRUE(text && submit && error);
    // Valid JSON, but an array at the top, so the parser gives no result and the dialog reports a
    // format error.
    text->setPlainText(QStringLiteral("[1]"));
    submit->click();
    EXPECT_EQ(error->text(), QStringLiteral("JSON 格式无效"));
    // Here the shape is right but an sse entry without a url is dropped. The parsed list is empty,
    // which has its own message.
    text->setPlainText(QStringLiteral(R"({"mcpServers": {"x": {"type": "sse"}}})"));
    submit->click();
    EXPECT_EQ(error->text(), QStringLiteral("未找到服务器配置"));
    EXPECT_TRUE(mcp.addMCPServer.requests().empty());
    text->setPlainText(QStringLiteral(R"({"mcpServers": {"a": {"command": "a"}, "b": {"url": "https://b"}}})"));
    submit->click();
    // The dialog goes away through the event loop, so the test has to keep the loop running until
    // the pointer is null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
    // The summary comes once both adds and their reloads are done.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The state may hold no event yet, so it is tested before its message is read.
        const auto& event = scope.read(appFeedbackProvider).state();
        return event && event->message == QStringLiteral("settings.mcp.import_success");
    }));
    EXPECT_EQ(mcp.addMCPServer.requests().size(), 2u);
}

// The dialog is laid on the window, so it would outlive the page that opened it, and a click on
// import would then reach the page and its notifier after both were gone.
TEST_F(McpImport, ClosingThePageTakesItsOpenDialogWithIt)
{
    scope.attachTo(placed.view());
    auto* page = new QWidget(placed.view());
    QPointer<ResponsiveDialog> dialog = showMcpJsonImportDialog(page, scope.read(mcpServersProvider));
    ASSERT_TRUE(dialog);
    // The parent is not the page, so Qt's deletion of children would not remove the dialog. Its
    // end has to be tied to the page in some other way.
    EXPECT_NE(dialog->parent(), page);
    delete page;
    // Checked before the event loop runs again: the dialog must be gone as soon as the page's
    // destructor returns, so a deferred deletion would not be enough.
    EXPECT_TRUE(dialog.isNull());
    // Gives work that is still queued a chance to run, so that a late add would show in the next
    // check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mcp.addMCPServer.requests().empty());
}

} // namespace
} // namespace tolvane
