// The MCP settings page and the install plan dialog with the English table: no Chinese shows
// beyond what the node agent sent, and a switch back to Chinese while they are open redraws them.

#include "features/mcp/data/mcp_market_conversion.h"
#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/mcp/presentation/views/mcp_market_page.h"
#include "features/mcp/presentation/settings_page/mcp_settings_page.h"

#include "core/widgets/input/app_switch.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"

#include "tests/features/mcp/mcp_fixture.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QTabBar>

namespace tolvane::test {
namespace {

// What the sample plan's source wrote: shown as sent.
const QStringList kSentTexts = {QStringLiteral("官方市场"), QStringLiteral("具有 repo 读取权限的个人访问令牌")};

// Each test runs on what McpTest sets up, with the English table put on top. The test scripts the
// fake node agent's replies, builds one view and waits until the replies show. It then expects
// chineseShown to come back empty. After that it calls switchLanguage with the view still open and
// checks the same widgets again, so a text that is only looked up at construction is caught. The
// table is state shared between the views and the tests, which is why it is set and cleared around
// each test.
class McpInEnglishTest : public McpTest {
protected:
    // The base set-up runs first and the English table is loaded last, so English is the language
    // in force when the test body builds its widgets.
    void SetUp() override
    {
        McpTest::SetUp();
        switchLanguage(brivanta::common::LANGUAGE_EN_US);
    }
    // Passing nullptr drops the table chosen by the test. Without this, a Chinese or English table
    // left by switchLanguage could carry over into tests that run later in the same process and
    // compare texts.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Switches the table as the app does: views that compose texts redo them on the event, the
    // rest are looked up again by key.
    static void switchLanguage(Language language)
    {
        // The new table has to be in force before the event goes out, because the handlers compose
        // their texts from it. Sent earlier, the event would make them redo their texts in the old
        // language.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        // sendEvent delivers at once and does not take ownership, so a single event on the stack
        // serves all the widgets.
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : QApplication::allWidgets())
            QCoreApplication::sendEvent(widget, &change);
        // The widget list is asked for again here, so widgets that a handler created while redoing
        // its texts are looked up as well.
        retranslateWidgets(QApplication::allWidgets());
        // Changed texts can post layout and update events. They are handled here, so callers may
        // read texts and sizes as soon as this returns.
        QCoreApplication::processEvents();
    }

    // Returns the unexpected Chinese texts joined into one string. An empty string means the check
    // passed, and a failing comparison prints the offending texts themselves instead of a count.
    static std::string chineseShown(const QWidget* root)
    {
        QStringList chinese;
        for (const QString& text : chineseTextsShown(root)) {
            bool sent = false;
            // One match is enough to let a text through whole, so a label may put the sent words
            // inside its own wording. A label reading "官方市场 · linux" would be skipped because it
            // contains the first entry of kSentTexts.
            for (const QString& data : kSentTexts)
                sent = sent || text.contains(data);
            if (!sent)
                chinese.append(text);
        }
        return chinese.join(QStringLiteral(" | ")).toStdString();
    }
};

// The English check covers both tabs, then the language changes while the second tab is open.
// Going back to the first tab afterwards shows that a tab hidden during the switch was redrawn
// too.
TEST_F(McpInEnglishTest, TheSettingsPageShowsNoChineseOnEitherTabAndFollowsASwitch)
{
    llm::ListMCPServersResponse servers;
    *servers.add_servers() = serverMessage("s-gh", "repohub", 3);
    *servers.add_servers() = serverMessage("s-fs", "filesystem", 2, false);
    mcp.listMCPServers.push(ok(servers));
    llm::ListMCPToolsResponse tools;
    auto* tool = tools.add_tools();
    tool->set_tool_id("t1");
    tool->set_name("read_file");
    tool->set_description("Reads a file of the workspace");
    tool->set_server_name("filesystem");
    tool->set_is_enabled(true);
    mcp.listMCPTools.push(ok(tools));

    auto* page = new MCPSettingsPage(container);
    // setParent hides a widget even if it was visible, so show() has to come after it. The view
    // owns the page from here on, and the test does not delete it.
    page->setParent(placed.view());
    page->resize(placed.view()->size());
    page->show();
    // The two lists arrive in separate replies, so one switch of each is awaited. Checking sooner
    // could pass on a page that has no rows yet. The object name carries the id with its hyphen
    // turned into an underscore: "s-fs" is found as "s_fs".
    ASSERT_TRUE(pumpUntil([&] {
        return page->findChild<AppSwitch*>(QStringLiteral("mcp_tool_enabled_t1"))
            && page->findChild<AppSwitch*>(QStringLiteral("mcp_server_enabled_s_fs"));
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(page), "") << "servers";
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("mcp_settings_en.png")));
    page->tabBar()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(page), "") << "tools";

    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    // The tab titles are read from the tab bar itself and need at least one Han character each, so
    // their exact wording can change without breaking this test.
    for (int i = 0; i < page->tabBar()->count(); ++i)
        EXPECT_TRUE(page->tabBar()->tabText(i).contains(han)) << page->tabBar()->tabText(i).toStdString();
    page->tabBar()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_NE(chineseTextsShown(page), QStringList{}) << "the servers in Chinese";
}

// Both variants go through the same steps: built in English, checked, then switched to Chinese
// while open.
TEST_F(McpInEnglishTest, TheInstallPlanReadsInEnglishInBothCopiesAndFollowsASwitch)
{
    // These are the Chinese words that the plan data brings along. The token description comes in
    // two pieces because the Latin word "repo" stands between them.
    test::allowShownData({QStringLiteral("具有"), QStringLiteral("官方市场"), QStringLiteral("读取权限的个人访问令牌")});
    for (const InstallPlanVariant variant : {InstallPlanVariant::standard, InstallPlanVariant::market}) {
        SCOPED_TRACE(variant == InstallPlanVariant::market ? "market" : "standard");
        // The previous turn of the loop ended in Chinese, so English has to be put back before the
        // next dialog is built.
        switchLanguage(brivanta::common::LANGUAGE_EN_US);
        auto* dialog = new MCPInstallPlanDialog(placed.view(), installPlanFromProto(planMessage()), variant);
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(chineseShown(dialog), "");
        // The consent line does not wrap: it has to fit the column whole.
        auto* consent = dialog->findChild<QCheckBox*>(QStringLiteral("mcp_install_consent"));
        ASSERT_NE(consent, nullptr);
        // sizeHint is the width the whole text asks for and width() is what the layout gave it. A
        // hint of 410 in a column of 400 would cut the sentence and fail. The comparison needs the
        // finished layout, hence the processEvents above.
        EXPECT_LE(consent->sizeHint().width(), consent->width()) << consent->text().toStdString();
        if (variant == InstallPlanVariant::market) {
            EXPECT_TRUE(saveTestScreenshot(dialog->grab().toImage(), QStringLiteral("mcp_install_plan_en.png")));
        }

        switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
        // The texts are read from the dialog that was built in English. Finding the Chinese
        // headings in it means that it redrew itself, since nothing here builds it again.
        const QStringList shown = textsShown(dialog);
        EXPECT_TRUE(shown.contains(QStringLiteral("连接方式"))) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("启动本地进程"))) << shown.join(" | ").toStdString();
        // The dialog is a child of the view and would otherwise stay there beside the one from the
        // next turn.
        delete dialog;
    }
}

// The page is filled with both kinds of card and two differing records, so that more of its
// wording is on screen when the texts are collected.
TEST_F(McpInEnglishTest, TheMarketShowsNoChineseInItsCardsAndRecordsAndFollowsASwitch)
{
    llm::ListMCPMarketEntriesResponse listed;
    // The draft entry has no transport and no install manifest, while the entry after it has both.
    // The two cards therefore show different states and different labels.
    auto* draft = listed.add_entries();
    draft->set_market_id("market-draft");
    draft->set_display_name("Draft Server");
    draft->set_source_name("Community");
    auto* notes = listed.add_entries();
    notes->set_market_id("market-notes");
    notes->set_display_name("Notes");
    notes->set_source_name("Marketplace");
    notes->set_target_os("linux");
    notes->add_transport_types(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    notes->mutable_install_manifest()->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    notes->mutable_install_manifest()->set_endpoint_template("npx");
    notes->set_hosted(true);
    // The total is larger than the two entries listed. It stands for the whole catalogue and is
    // sent apart from the rows.
    listed.set_total(12);
    mcp.listMCPMarketEntries.push(ok(listed));
    llm::ListMCPInstallAuditsResponse audits;
    // Each tuple gives an id, an outcome and an operation. The id also forms the market id, so
    // "up" becomes "market-up". Outcome and operation both differ between the two, because the
    // label of a record depends on the pair.
    for (const auto& [id, outcome, operation] :
        {std::tuple{"up", llm::MCP_INSTALL_AUDIT_OUTCOME_IDEMPOTENT, llm::MCP_INSTALL_AUDIT_OPERATION_UPGRADE},
            std::tuple{"in", llm::MCP_INSTALL_AUDIT_OUTCOME_REJECTED, llm::MCP_INSTALL_AUDIT_OPERATION_INSTALL}}) {
        auto* record = audits.add_records();
        record->set_audit_id(id);
        record->set_market_id(std::string("market-") + id);
        record->set_outcome(outcome);
        record->set_operation(operation);
        record->set_reason(llm::MCP_INSTALL_AUDIT_REASON_OPERATION_CANCELLED);
    }
    audits.set_total(2);
    mcp.listMCPInstallAudits.push(ok(audits));
    // The page also asks for the configured servers, and a call with nothing scripted is refused.
    // An empty list keeps that failure out of this test.
    mcp.listMCPServers.push(ok<llm::ListMCPServersResponse>());

    auto* page = new MCPMarketPage(container);
    page->setParent(placed.view());
    page->resize(placed.view()->size());
    page->show();
    // Records and entries come from separate replies, so one widget of each is awaited before the
    // texts are read.
    ASSERT_TRUE(pumpUntil([&] {
        return page->findChild<QWidget*>(QStringLiteral("mcp_market_install_audit_in"))
            && page->findChild<QWidget*>(QStringLiteral("mcp_market_item_market_notes"));
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(chineseShown(page), "");
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("mcp_market_en.png")));

    const QStringList english = textsShown(page);
    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    const QStringList chinese = textsShown(page);
    QStringList left;
    // A text counts as left over if it reads the same after the switch and has two neighbouring
    // lower-case words. "install plan" would match through "all pla". "Draft Server" does not, as
    // its second word starts with a capital, nor does "Notes", which has no space. Names sent by
    // the agent thus stay out of the result.
    for (const QString& text : english)
        if (chinese.contains(text) && text.contains(QRegularExpression(QStringLiteral("[a-z]{3} [a-z]{3}"))))
            left << text;
    EXPECT_EQ(left.join(QStringLiteral(" | ")).toStdString(), "") << "English left after the switch";
}

} // namespace
} // namespace tolvane::test
