// The MCP market page against the fake node agent: its cards and install records, search, and
// the install, upgrade and cancellation flows, with offscreen screenshots.

#include "features/mcp/presentation/views/market_icon.h"
#include "features/mcp/presentation/views/mcp_install_audit_card.h"
#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/mcp/presentation/views/mcp_market_labels.h"
#include "features/mcp/presentation/views/mcp_market_page.h"
#include "features/mcp/state/mcp_install_audits_notifier.h"
#include "features/mcp/state/mcp_market_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/widgets/text/elided_label.h"

#include "tests/features/mcp/mcp_fixture.h"
#include "testing/local_http/local_http_server.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace tolvane::test {
namespace {

// The tests script the fake agent's replies, put a page on screen and wait with pumpUntil for
// widgets that appear once the replies are in. Widgets are found by object names built from market
// or audit ids. The page may replace its rows whenever its state changes, so the tests look a
// row's button up again after a change and do not keep the pointer.
class McpMarketPageTest : public McpViewTest {
protected:
    // The last message shown to the user, empty when none.
    QString feedback()
    {
        // Feedback goes through a provider, so the message is read from its state and no message
        // widget has to be found.
        const auto& event = container.read(appFeedbackProvider).state();
        return event ? event->message : QString();
    }

    // The texts of every label under `root`, in widget order.
    static QStringList texts(const QWidget* root)
    {
        QStringList found;
        for (const QLabel* label : root->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                found << label->text();
        // Elided labels are collected in a second pass, so their texts come after those of the
        // plain labels wherever they stand on screen. Empty ones are kept here, while empty plain
        // labels are left out, and that counts where a test compares the size of the list.
        for (const ElidedLabel* label : root->findChildren<ElidedLabel*>())
            found << label->text();
        return found;
    }
};

// Builds an entry with a target system, a transport and an install manifest. The page offers an
// install button for such an entry, whereas the draft entries in these tests lack the manifest and
// get none.
llm::MCPMarketEntry installableEntry(const std::string& id, const std::string& name)
{
    llm::MCPMarketEntry entry;
    entry.set_market_id(id);
    entry.set_display_name(name);
    entry.set_source_name("官方市场");
    entry.set_target_os("linux");
    entry.add_transport_types(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    entry.mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    entry.mutable_install_manifest()->set_endpoint_template("npx");
    return entry;
}

// The market id is derived from the audit id, so "up" gives "market-up". The creation time is left
// unset, and such a record shows no time; a test that needs one sets it afterwards. The tool count
// defaults to zero.
llm::MCPInstallAuditRecord auditMessage(const std::string& id, llm::MCPInstallAuditOutcome outcome,
    llm::MCPInstallAuditOperation operation, int tools = 0)
{
    llm::MCPInstallAuditRecord record;
    record.set_audit_id(id);
    record.set_market_id("market-" + id);
    record.set_outcome(outcome);
    record.set_operation(operation);
    record.set_reason(llm::MCP_INSTALL_AUDIT_REASON_NONE);
    record.set_tools_discovered(tools);
    return record;
}

// These label functions need no page and no agent, so this is a plain test without the fixture.
TEST(McpMarketLabelsTest, AnAuditReadsByItsOperationAndOutcome)
{
    using Op = MCPInstallAuditOperation;
    using Out = MCPInstallAuditOutcome;
    // Some outcomes are worded by operation: idempotent reads "已是最新配置" for an upgrade but "配置已存在"
    // for an install. Cancelled reads the same for both. The tone is taken from the outcome alone,
    // so rows with the same outcome share it.
    const struct {
        Op operation;
        Out outcome;
        const char* label;
        AuditTone tone;
    } cases[] = {
        {Op::upgrade, Out::succeeded, "升级成功", AuditTone::success},
        {Op::upgrade, Out::idempotent, "已是最新配置", AuditTone::success},
        {Op::install, Out::succeeded, "安装成功", AuditTone::success},
        {Op::install, Out::idempotent, "配置已存在", AuditTone::success},
        {Op::unspecified, Out::rejected, "已拒绝", AuditTone::warning},
        {Op::upgrade, Out::rolledBack, "已回滚", AuditTone::error},
        {Op::install, Out::cancelled, "升级已取消", AuditTone::warning},
        {Op::upgrade, Out::cancelled, "升级已取消", AuditTone::warning},
        {Op::install, Out::unspecified, "状态未知", AuditTone::neutral},
    };
    for (const auto& c : cases) {
        MCPInstallAuditRecord record;
        record.operation = c.operation;
        record.outcome = c.outcome;
        // Adds the expected label to a failure message, so the failing row of the table can be
        // told from the others.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(auditOutcomeLabel(record), QString::fromUtf8(c.label));
        EXPECT_EQ(auditOutcomeTone(c.outcome), c.tone);
    }
    EXPECT_EQ(auditReasonLabel(MCPInstallAuditReason::unspecified), QStringLiteral("原因未知"));
    EXPECT_EQ(auditReasonLabel(MCPInstallAuditReason::requiredToolMissing), QStringLiteral("技能声明的工具未发现"));
    EXPECT_EQ(auditReasonLabel(MCPInstallAuditReason::operationCancelled), QStringLiteral("用户取消操作"));

    MCPMarketEntry entry;
    // An entry without transports still gets a text. With two of them, as below, the names are
    // joined in the order given.
    EXPECT_EQ(marketTransportsLabel(entry), QStringLiteral("未知传输"));
    entry.transportTypes = {MCPMarketTransportType::stdio, MCPMarketTransportType::sse};
    EXPECT_EQ(marketTransportsLabel(entry), QStringLiteral("stdio / sse"));
    // The time is built in local time and passed in UTC. Expecting "03-07 09:05" shows that the
    // label converts back to local time and pads month, day and hour to two digits. Built directly
    // in UTC, the test would depend on the machine's time zone.
    const QDateTime early(QDate(2026, 3, 7), QTime(9, 5), Qt::LocalTime);
    EXPECT_EQ(auditTimeLabel(early.toUTC()), QStringLiteral("03-07 09:05"));
}

// One reply holds a bare entry next to a full one, and another holds more records than the card
// shows. The limits on tags and records are thus checked together with the different card states.
TEST_F(McpMarketPageTest, TheCardsShowTheirStateAndTheRecordCardTheFirstThree)
{
    test::allowShownData({QStringLiteral("官方市场")});
    llm::ListMCPMarketEntriesResponse listed;
    auto* plain = listed.add_entries();
    plain->set_market_id("market-draft");
    plain->set_display_name("Draft Server");
    plain->set_source_name("社区");
    auto* tagged = listed.add_entries();
    *tagged = installableEntry("market-notes", "Notes");
    // A second transport, after the one from installableEntry, so the chip has to join two names.
    tagged->add_transport_types(llm::MCP_MARKET_TRANSPORT_TYPE_SSE);
    tagged->set_hosted(true);
    // Five tags are sent so that the limit shows: the chips expected below end after the third
    // tag.
    for (const char* tag : {"notes", "docs", "sync", "search", "cloud-five"})
        tagged->add_tags(tag);
    // The total is set apart from the rows: 12 here, with two entries listed. The count on the
    // page has to follow the total.
    listed.set_total(12);
    mcp.listMCPMarketEntries.push(ok(listed));
    llm::ListMCPInstallAuditsResponse audits;
    *audits.add_records() =
        auditMessage("up", llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT, llm::MCP_INSTALL_AUDIT_OPERATION_UPGRADE);
    *audits.add_records() =
        auditMessage("in", llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT, llm::MCP_INSTALL_AUDIT_OPERATION_INSTALL, 4);
    // Only the second record gets a time, so one row with a time and one without can be compared
    // below.
    audits.mutable_records(1)->mutable_created_at()->set_seconds(1741338300);
    // These bring the records to five. "c" is the third and the last one to be shown; "d" is the
    // first that must be left out.
    for (const char* id : {"c", "d", "e"})
        *audits.add_records() =
            auditMessage(id, llm::MCP_INSTALL_AUDIT_OUTCOME_REJECTED, llm::MCP_INSTALL_AUDIT_OPERATION_INSTALL);
    audits.set_total(9);
    mcp.listMCPInstallAudits.push(ok(audits));
    mcp.listMCPServers.push(ok<llm::ListMCPServersResponse>());

    show(new MCPMarketPage(container));
    // Records and entries arrive independently of each other, so each is awaited on its own before
    // the checks and the screenshot.
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("mcp_market_install_audit_in")) != nullptr; }));
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("mcp_market_item_market_notes")) != nullptr; }));
    shoot(QStringLiteral("market_cards"));

    EXPECT_EQ(find<QLabel>(QStringLiteral("mcp_market_installable_count"))->text(), QStringLiteral("12 个可安装服务"));
    QWidget* draft = find(QStringLiteral("mcp_market_item_market_draft"));
    ASSERT_NE(draft, nullptr);
    EXPECT_NE(draft->findChild<QWidget*>(QStringLiteral("mcp_market_status_incomplete")), nullptr);
    // An entry that cannot be installed gets no button at all, not even a disabled one.
    EXPECT_TRUE(draft->findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(texts(draft).contains(QStringLiteral("未知传输")));

    QWidget* notes = find(QStringLiteral("mcp_market_item_market_notes"));
    EXPECT_NE(notes->findChild<QWidget*>(QStringLiteral("mcp_market_status_installable")), nullptr);
    const QStringList chips = texts(notes->findChild<QWidget*>(QStringLiteral("mcp_market_chips")));
    // Transports share one chip, the hosted mark follows, and then come the first three of the
    // five tags. "search" and "cloud-five" are cut off. The list is compared whole, so both the
    // order and the limit count.
    EXPECT_EQ(chips, (QStringList{QStringLiteral("stdio / sse"), QStringLiteral("Hosted"), QStringLiteral("notes"),
                         QStringLiteral("docs"), QStringLiteral("sync")}));
    EXPECT_EQ(notes->findChild<QPushButton*>(QStringLiteral("mcp_market_install_market_notes"))->text(),
        QStringLiteral("查看安装计划"));

    QWidget* card = find(QStringLiteral("mcp_market_install_audits"));
    // The number is the total sent by the agent, 9, and neither the five records in the reply nor
    // the three rows on the card.
    EXPECT_EQ(find<QLabel>(QStringLiteral("mcp_market_install_audits_total"))->text(), QStringLiteral("共 9 条"));
    EXPECT_NE(find(QStringLiteral("mcp_market_install_audit_c")), nullptr);
    EXPECT_EQ(find(QStringLiteral("mcp_market_install_audit_d")), nullptr);
    const QStringList upgrade = texts(find(QStringLiteral("mcp_market_install_audit_up")));
    // contains compares whole texts, so this also shows that a record with no tools has no tool
    // count after the check result.
    EXPECT_TRUE(upgrade.contains(QStringLiteral("已是最新配置 · 校验通过"))) << upgrade.join(u'|').toStdString();
    EXPECT_EQ(upgrade.size(), 2) << "the market id and the outcome, with no time";
    const QStringList install = texts(find(QStringLiteral("mcp_market_install_audit_in")));
    // The same outcome as the record above, but worded for an install, and its 4 tools add a third
    // part to the line.
    EXPECT_TRUE(install.contains(QStringLiteral("配置已存在 · 校验通过 · 4 个工具"))) << install.join(u'|').toStdString();
    // The expected text comes from the same label function, so this checks that the time is shown,
    // whatever the time zone. Its format is checked in the labels test.
    EXPECT_TRUE(install.contains(auditTimeLabel(QDateTime::fromSecsSinceEpoch(1741338300))));
    EXPECT_NE(card, nullptr);
}

// The numbers of recorded requests tell the steps apart: 1 after opening, still 1 after typing, 2
// after submitting and 3 after clearing.
TEST_F(McpMarketPageTest, TypingDoesNotSearchButSubmittingAndClearingDo)
{
    // A fallback answers however many calls come, while push scripts a single reply. The page
    // loads several times here, so fallbacks are used for all three lists.
    mcp.listMCPMarketEntries.setFallback(ok<llm::ListMCPMarketEntriesResponse>());
    mcp.listMCPInstallAudits.setFallback(ok<llm::ListMCPInstallAuditsResponse>());
    mcp.listMCPServers.setFallback(ok<llm::ListMCPServersResponse>());
    auto* page = static_cast<MCPMarketPage*>(show(new MCPMarketPage(container)));
    auto& market = container.read(mcpMarketProvider);
    auto& audits = container.read(mcpInstallAuditsProvider);
    // Both opening loads have to be finished, not just sent. A load still running could blur the
    // counts that the next steps rely on.
    ASSERT_TRUE(pumpUntil([&] {
        return mcp.listMCPMarketEntries.requests().size() == 1 && !market.state().isLoading
            && mcp.listMCPInstallAudits.requests().size() == 1 && !audits.state().isLoading;
    }));
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("mcp_market_empty")) != nullptr; }));
    // Without any records the card is left out and not shown empty.
    EXPECT_EQ(find(QStringLiteral("mcp_market_install_audits")), nullptr);

    page->searchField()->setText(QStringLiteral("  repo "));
    // Gives a search started by typing the chance to run, so that the unchanged count below means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(mcp.listMCPMarketEntries.requests().size(), 1u);
    // The signal is emitted directly, so the field needs neither focus nor a real key press.
    emit page->searchField()->returnPressed();
    ASSERT_TRUE(pumpUntil([&] { return mcp.listMCPMarketEntries.requests().size() == 2; }));
    // The spaces around the typed word are removed before it is sent: "  repo " goes out as
    // "repo".
    EXPECT_EQ(mcp.listMCPMarketEntries.requests()[1].keyword(), "repo");

    auto* clear = page->findChild<QAction*>(QStringLiteral("mcp_market_search_clear"));
    // The clear action is visible while the field holds text and hidden once it has emptied it, as
    // checked below.
    ASSERT_TRUE(clear->isVisible());
    clear->trigger();
    ASSERT_TRUE(pumpUntil([&] { return mcp.listMCPMarketEntries.requests().size() == 3; }));
    // Clearing starts a load by itself, without a submit, and sends no keyword, so the full list
    // comes back.
    EXPECT_EQ(mcp.listMCPMarketEntries.requests()[2].keyword(), "");
    EXPECT_FALSE(clear->isVisible());
    // Each load reads the install records again too.
    EXPECT_TRUE(pumpUntil([&] { return mcp.listMCPInstallAudits.requests().size() == 3; }));
}

// Two failures follow one another on the same page. First the preparation is refused, then a
// prepared plan is approved and the install is refused. After each one the button has to be there
// and enabled, so the user can try again.
TEST_F(McpMarketPageTest, AFailedPreparationOrInstallIsReportedAndTheButtonComesBack)
{
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("读取权限的个人访问令牌")});
    test::allowShownData({QStringLiteral("官方市场")});
    llm::ListMCPMarketEntriesResponse listed;
    *listed.add_entries() = installableEntry("market-repohub", "RepoHub");
    mcp.listMCPMarketEntries.setFallback(ok(listed));
    mcp.listMCPInstallAudits.setFallback(ok<llm::ListMCPInstallAuditsResponse>());
    mcp.listMCPServers.setFallback(ok<llm::ListMCPServersResponse>());
    show(new MCPMarketPage(container));
    const QString key = QStringLiteral("mcp_market_install_market_repohub");
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(key) != nullptr; }));

    // Nothing is scripted for the preparation: it is refused.
    find<QPushButton>(key)->click();
    ASSERT_TRUE(pumpUntil([&] { return !feedback().isEmpty(); }));
    // Only the start of the message is compared, so that anything appended after the fixed
    // sentence does not matter.
    EXPECT_TRUE(feedback().startsWith(QStringLiteral("无法生成安装计划，请刷新广场后重试。")));
    // The button is looked up again because the rebuilt row may hold a new one. It is awaited, as
    // the message can appear before the row is usable.
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(key) && find<QPushButton>(key)->isEnabled(); }));

    llm::PrepareMCPServerInstallResponse prepared;
    *prepared.mutable_plan() = planMessage();
    // Scripted only now, so that the first click above found no reply. The second click gets this
    // plan and goes on to the dialog.
    mcp.prepareMCPServerInstall.push(ok(prepared));
    find<QPushButton>(key)->click();
    MCPInstallPlanDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = find<MCPInstallPlanDialog>(QString())) != nullptr; }));
    dialog->findChild<QLineEdit*>(QStringLiteral("mcp_install_secret_repohub_token"))->setText(QStringLiteral("tok"));
    dialog->findChild<QCheckBox*>(QStringLiteral("mcp_install_consent"))->setChecked(true);
    dialog->confirmButton()->click();
    // No reply is scripted for the install, so it is refused after the user has approved the plan.
    // The message differs from the one for a failed preparation, so the earlier feedback cannot
    // satisfy this wait.
    ASSERT_TRUE(pumpUntil([&] { return feedback().startsWith(QStringLiteral("安装未完成，配置和工具目录保持不变。")); }));
    // A failed install leaves the tools as they were, so no change may be announced.
    EXPECT_EQ(capabilityChanges, 0);
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(key) && find<QPushButton>(key)->isEnabled(); }));
}

// The replies are scripted in the order the page asks for them: the lists as they are before the
// install, then the same lists after it. The page has to read them again by itself to turn the
// install button into an upgrade button.
TEST_F(McpMarketPageTest, MarketInstallsAnEntryThroughItsPlanAndReadsTheRecordsAgain)
{
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    llm::ListMCPMarketEntriesResponse listed;
    auto* repohub = listed.add_entries();
    repohub->set_market_id("market-repohub");
    repohub->set_display_name("RepoHub");
    repohub->set_source_name("官方市场");
    repohub->set_description("浏览仓库、议题和拉取请求。");
    repohub->set_official(true);
    repohub->set_target_os("linux");
    repohub->mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    repohub->mutable_install_manifest()->set_endpoint_template("npx");
    // This entry has no manifest, so it is listed without an install button.
    auto* incomplete = listed.add_entries();
    incomplete->set_market_id("market-draft");
    incomplete->set_display_name("Draft Server");
    incomplete->set_source_name("社区");
    listed.set_total(2);
    // The listing succeeds and still carries an error, so the page has to show the entries and a
    // notice side by side. The notice has its own fixed wording, and the agent's text is not part
    // of it.
    listed.set_last_error("mirror unreachable");
    mcp.listMCPMarketEntries.push(ok(listed));
    llm::ListMCPInstallAuditsResponse none;
    // No records at first, so the entry is offered for install. The second reply, pushed below, is
    // the one read after the install.
    mcp.listMCPInstallAudits.push(ok(none));
    llm::ListMCPInstallAuditsResponse after;
    auto* record = after.add_records();
    record->set_market_id("market-repohub");
    record->set_outcome(llm::MCP_INSTALL_AUDIT_OUTCOME_SUCCEEDED);
    record->set_operation(llm::MCP_INSTALL_AUDIT_OPERATION_INSTALL);
    // The same server id is used in the configured list below. Record and server have to agree on
    // it for the entry to count as installed.
    record->set_server_id("s-gh");
    record->set_tools_discovered(3);
    record->mutable_created_at()->set_seconds(1741338300);
    mcp.listMCPInstallAudits.push(ok(after));
    llm::PrepareMCPServerInstallResponse prepared;
    *prepared.mutable_plan() = planMessage();
    mcp.prepareMCPServerInstall.push(ok(prepared));
    llm::InstallMCPServerResponse installed;
    installed.set_tools_discovered(3);
    *installed.mutable_server() = serverMessage("s-gh", "repohub", 3);
    mcp.installMCPServer.push(ok(installed));
    // Answers the load on opening. The filled list pushed after it answers the read that follows
    // the install; in reverse order the page would know the server from the start.
    mcp.listMCPServers.push(ok<llm::ListMCPServersResponse>());
    llm::ListMCPServersResponse configured;
    *configured.add_servers() = serverMessage("s-gh", "repohub", 3);
    mcp.listMCPServers.push(ok(configured));

    show(new MCPMarketPage(container));
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("mcp_market_install_market_repohub")) != nullptr; }));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("mcp_market_install_market_draft")), nullptr);
    ASSERT_NE(find<QLabel>(QStringLiteral("mcp_market_failure")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("mcp_market_failure"))->text(), QStringLiteral("市场目录同步失败，显示的可能不是最新条目"));
    shoot(QStringLiteral("market_page"));

    // The click starts the preparation, and the dialog opens only when the plan has arrived, so it
    // is awaited below.
    find<QPushButton>(QStringLiteral("mcp_market_install_market_repohub"))->click();
    MCPInstallPlanDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = find<MCPInstallPlanDialog>(QString())) != nullptr; }));
    auto* token = dialog->findChild<QLineEdit*>(QStringLiteral("mcp_install_secret_repohub_token"));
    ASSERT_NE(token, nullptr);
    token->setText(QStringLiteral("tok_demo"));
    dialog->findChild<QCheckBox*>(QStringLiteral("mcp_install_consent"))->setChecked(true);
    dialog->confirmButton()->click();

    // The second request for the records shows that the page read them again after the install
    // without being told to.
    ASSERT_TRUE(pumpUntil([&] { return mcp.listMCPInstallAudits.requests().size() == 2; }));
    ASSERT_TRUE(pumpUntil([&] { return feedback() == QStringLiteral("安装完成，已发现 3 个工具。"); }));
    // The record and the configured server turn the offer into an upgrade.
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("mcp_market_upgrade_market_repohub")) != nullptr; }));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("mcp_market_upgrade_market_repohub"))->text(), QStringLiteral("查看升级计划"));
    ASSERT_EQ(mcp.installMCPServer.requests().size(), 1u);
    EXPECT_EQ(mcp.installMCPServer.requests()[0].secrets(0).value(), "tok_demo");
    // The install is announced once, although both the servers and the records are read again
    // after it.
    EXPECT_EQ(capabilityChanges, 1);
    shoot(QStringLiteral("market_page_installed"));
}

// The upgrade reply is held back, which keeps the upgrade running long enough to press its cancel
// button. The reply is then let through as a success, so the test also covers an upgrade that
// completes although its cancellation was requested.
TEST_F(McpMarketPageTest, AnInstalledEntryIsUpgradedThroughItsTargetPlanAndTheUpgradeCanBeCancelled)
{
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    llm::ListMCPMarketEntriesResponse listed;
    auto* repohub = listed.add_entries();
    repohub->set_market_id("market-repohub");
    repohub->set_display_name("RepoHub");
    repohub->set_source_name("官方市场");
    repohub->mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    repohub->mutable_install_manifest()->set_endpoint_template("npx");
    mcp.listMCPMarketEntries.push(ok(listed));
    llm::ListMCPInstallAuditsResponse audits;
    auto* record = audits.add_records();
    record->set_market_id("market-repohub");
    record->set_outcome(llm::MCP_INSTALL_AUDIT_OUTCOME_SUCCEEDED);
    // Names the server that the install created. It matches the id in the server list below, and
    // with both present the page offers an upgrade in place of an install.
    record->set_server_id("s-gh");
    // The records are read again during the test, and the fallback gives the same answer each
    // time, so their number need not be known here.
    mcp.listMCPInstallAudits.setFallback(ok(audits));
    llm::ListMCPServersResponse servers;
    *servers.add_servers() = serverMessage("s-gh", "repohub", 3);
    mcp.listMCPServers.setFallback(ok(servers));
    llm::PrepareMCPServerUpgradeResponse prepared;
    // The session id identifies this upgrade. The cancel request has to carry the same one, which
    // is checked below.
    prepared.mutable_plan()->set_session_id("up-1");
    prepared.mutable_plan()->set_server_id("s-gh");
    prepared.mutable_plan()->set_upgrade_digest(std::string(32, 'u'));
    *prepared.mutable_plan()->mutable_target_plan() = planMessage();
    mcp.prepareMCPServerUpgrade.push(ok(prepared));
    // The gate is shared between the reply and the test. The reply waits until the test opens it,
    // so the steps in between do not depend on timing.
    auto gate = std::make_shared<ReplyGate>();
    llm::UpgradeMCPServerResponse upgraded;
    upgraded.set_success(true);
    upgraded.set_tools_discovered(5);
    *upgraded.mutable_server() = serverMessage("s-gh", "repohub", 5);
    mcp.upgradeMCPServer.push(UnaryReply<llm::UpgradeMCPServerResponse>::success(upgraded, gate));
    llm::CancelMCPServerUpgradeResponse cancelled;
    cancelled.set_cancellation_requested(true);
    mcp.cancelMCPServerUpgrade.push(ok(cancelled));

    show(new MCPMarketPage(container));
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("mcp_market_upgrade_market_repohub")) != nullptr; }));
    // The rows of the first listing, with their install button, are deleted on a later turn.
    EXPECT_TRUE(pumpUntil([&] { return find<QPushButton>(QStringLiteral("mcp_market_install_market_repohub")) == nullptr; }));
    find<QPushButton>(QStringLiteral("mcp_market_upgrade_market_repohub"))->click();
    MCPInstallPlanDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = find<MCPInstallPlanDialog>(QString())) != nullptr; }));
    dialog->findChild<QLineEdit*>(QStringLiteral("mcp_install_secret_repohub_token"))->setText(QStringLiteral("tok_new"));
    dialog->findChild<QCheckBox*>(QStringLiteral("mcp_install_consent"))->setChecked(true);
    dialog->confirmButton()->click();

    const QString cancelKey = QStringLiteral("mcp_market_upgrade_cancel_market_repohub");
    // The cancel button exists only while the upgrade runs, so finding it shows that the upgrade
    // has been started and not yet answered.
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(cancelKey) != nullptr; }));
    EXPECT_EQ(find<QPushButton>(cancelKey)->text(), QStringLiteral("取消升级"));
    find<QPushButton>(cancelKey)->click();
    // The feedback speaks of a request only, since the upgrade itself is still waiting at the
    // gate.
    ASSERT_TRUE(pumpUntil([&] { return feedback() == QStringLiteral("已请求取消升级，正在恢复旧配置。"); }));
    EXPECT_EQ(mcp.cancelMCPServerUpgrade.requests().at(0).session_id(), "up-1");
    // The number of loads is noted before the gate opens. A later rise can then only come after
    // that, whatever number of loads came before.
    const std::size_t auditLoads = mcp.listMCPInstallAudits.requests().size();
    gate->open();
    // The final message follows the upgrade's own reply, with its 5 tools, and replaces the one
    // about the cancellation.
    ASSERT_TRUE(pumpUntil([&] { return feedback() == QStringLiteral("升级完成，已发现 5 个工具。"); }));
    ASSERT_TRUE(pumpUntil([&] { return mcp.listMCPInstallAudits.requests().size() > auditLoads; }));
    const auto sent = mcp.upgradeMCPServer.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].server_id(), "s-gh");
    EXPECT_EQ(sent[0].market_id(), "market-repohub");
    EXPECT_EQ(sent[0].secrets(0).value(), "tok_new");
    // With the upgrade finished there is nothing left to cancel, and the button has to go once the
    // row is rebuilt.
    EXPECT_TRUE(pumpUntil([&] { return find<QPushButton>(cancelKey) == nullptr; }));
}

// A local server counts the requests, so both sides can be checked: which cards show an image, and
// how often each address was asked for.
TEST_F(McpMarketPageTest, EntryIconsAreFetchedOncePerAddressAndFallBackToTheGlyph)
{
    test::allowShownData({QStringLiteral("官方市场")});
    LocalHttpServer http;
    // Only this path is served. The address of "market-gone" points to the same server but finds
    // nothing there.
    http.serve(QStringLiteral("/repohub.png"), LocalHttpServer::png(QColor(0x24, 0x29, 0x2e), 32));
    llm::ListMCPMarketEntriesResponse listed;
    // The first two entries share an address to show that one fetch serves both. The others cover
    // an address with nothing behind it, a file address that must not be loaded, and an entry
    // without an address.
    const struct {
        const char* id;
        QString iconUrl;
        bool showsImage;
    } cases[] = {
        {"market-a", http.url(QStringLiteral("/repohub.png")).toString(), true},
        {"market-b", http.url(QStringLiteral("/repohub.png")).toString(), true},
        {"market-gone", http.url(QStringLiteral("/gone.png")).toString(), false},
        {"market-local", QStringLiteral("file:///etc/hostname"), false},
        {"market-plain", QString(), false},
    };
    for (const auto& c : cases) {
        *listed.add_entries() = installableEntry(c.id, c.id);
        // The entry just added is the last one, so it is reached from the back of the list.
        listed.mutable_entries()->rbegin()->set_icon_url(c.iconUrl.toStdString());
    }
    mcp.listMCPMarketEntries.setFallback(ok(listed));
    mcp.listMCPInstallAudits.setFallback(ok<llm::ListMCPInstallAuditsResponse>());
    mcp.listMCPServers.setFallback(ok<llm::ListMCPServersResponse>());
    show(new MCPMarketPage(container));

    // Looks the card up on each call, because rebuilt cards get new icon widgets. It gives null
    // while the card is not built, so it can be polled.
    const auto icon = [&](const char* id) -> MarketIcon* {
        QWidget* card = find(MCPDebugKeys::mcpMarketItem(QString::fromLatin1(id)));
        return card ? card->findChild<MarketIcon*>(QStringLiteral("mcp_market_icon")) : nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return icon("market-a") && icon("market-a")->showsImage() && icon("market-b")
        && icon("market-b")->showsImage(); }));
    // The failed fetch has to have been made before the totals are compared, and no image will
    // ever appear to show it. The server's own count is therefore awaited.
    ASSERT_TRUE(pumpUntil([&] { return http.requestsFor(QStringLiteral("/gone.png")) == 1; }));
    shoot(QStringLiteral("market_icons"));
    // The last cards are built once scrolled to.
    QScrollBar* bar = find<QScrollArea>(QString())->verticalScrollBar();
    // Moves to the end of the list, so the cards below the first screen get built and their icons
    // can be checked too.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(pumpUntil([&] { return icon("market-plain") != nullptr; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(icon(c.id), nullptr);
        EXPECT_EQ(icon(c.id)->showsImage(), c.showsImage);
    }
    // The page rebuilt its cards on each state change; the address was still fetched once.
    EXPECT_EQ(http.requestsFor(QStringLiteral("/repohub.png")), 1);
    // One request for the shared image and one for the missing one. The file address and the empty
    // address account for none.
    EXPECT_EQ(http.requestCount(), 2);
}

// With 60 entries the list is far longer than the view. The cards that exist are counted at the
// top, after a jump to the end, and after a reload.
TEST_F(McpMarketPageTest, CardsAreBuiltAsTheyScrollIntoViewAndKept)
{
    test::allowShownData({QStringLiteral("官方市场")});
    constexpr int kEntries = 60;
    llm::ListMCPMarketEntriesResponse listed;
    for (int i = 0; i < kEntries; ++i)
        *listed.add_entries() = installableEntry("market-" + std::to_string(i), "Server " + std::to_string(i));
    listed.set_total(kEntries);
    mcp.listMCPMarketEntries.setFallback(ok(listed));
    mcp.listMCPInstallAudits.setFallback(ok<llm::ListMCPInstallAuditsResponse>());
    mcp.listMCPServers.setFallback(ok<llm::ListMCPServersResponse>());
    auto* page = show(new MCPMarketPage(container));
    // Gives the card of the entry with this index, or null while it has not been built.
    const auto card = [&](int i) { return find(MCPDebugKeys::mcpMarketItem(QStringLiteral("market-%1").arg(i))); };
    ASSERT_TRUE(pumpUntil([&] { return card(0) != nullptr; }));
    // Settle the opening loads, and delete the rows their rebuilds replaced.
    auto& servers = container.read(mcpServersProvider);
    auto& market = container.read(mcpMarketProvider);
    // The settled state matters for the later wait, which expects exactly one more listing, and
    // for the count of cards, which a late rebuild would disturb.
    ASSERT_TRUE(pumpUntil([&] {
        return mcp.listMCPServers.requests().size() == 1 && !servers.state().isLoading && !market.state().isLoading;
    }));
    // processEvents alone can leave objects released with deleteLater in place, so their deletion
    // is asked for explicitly. Otherwise replaced cards would still be children of the page and be
    // counted or found below.
    const auto settle = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    settle();
    // Counts the cards that exist under the page, whatever entry they belong to. The bounds are
    // loose because the exact number depends on the size of the view.
    const int firstScreen = int(page->findChildren<MCPMarketCard*>().size());
    EXPECT_GT(firstScreen, 0);
    EXPECT_LT(firstScreen, 12) << "only the cards in and near the view";
    EXPECT_EQ(card(kEntries - 1), nullptr);

    QScrollBar* bar = page->findChild<QScrollArea*>()->verticalScrollBar();
    // The bar jumps straight to the end without passing through the middle, so entry 30 does not
    // come into view on the way.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(pumpUntil([&] { return card(kEntries - 1) != nullptr; }));
    EXPECT_EQ(card(kEntries / 2), nullptr) << "the cards passed over are not built";
    EXPECT_NE(card(0), nullptr) << "a built card is kept";

    // Rebuilt by a state change, the cards already seen come back at once.
    emit static_cast<MCPMarketPage*>(page)->searchField()->returnPressed();
    // The second listing has to be both requested and finished, as the cards are rebuilt from its
    // state.
    ASSERT_TRUE(pumpUntil([&] { return mcp.listMCPMarketEntries.requests().size() == 2 && !market.state().isLoading; }));
    settle();
    EXPECT_NE(card(0), nullptr);
    // The last card is back without any further scrolling, so the page remembers which entries had
    // been built and not just those near the top.
    EXPECT_NE(card(kEntries - 1), nullptr);
}

} // namespace
} // namespace tolvane::test
