// The MCP settings page against the fake node agent, with offscreen screenshots.

#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/mcp/presentation/views/mcp_server_card.h"
#include "features/mcp/presentation/settings_page/mcp_settings_page.h"
#include "features/mcp/state/mcp_servers_notifier.h"
#include "features/mcp/state/mcp_tools_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "tests/features/mcp/mcp_fixture.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QWidgetAction>

namespace tolvane::test {
namespace {

using McpPagesTest = McpViewTest;

// Answers are queued on the fakes before the page is built, because the page starts loading as
// soon as it is shown. The test then follows one switch from the loaded list to the request it
// sends.
TEST_F(McpPagesTest, SettingsListServersAndToolsAndSwitchATool)
{
    llm::ListMCPServersResponse servers;
    *servers.add_servers() = serverMessage("s-gh", "repohub", 3);
    *servers.add_servers() = serverMessage("s-fs", "filesystem", 2, false);
    mcp.listMCPServers.push(ok(servers));
    llm::ListMCPToolsResponse tools;
    for (const auto& [id, name, description] : {std::tuple{"t1", "search_repositories", "按关键词搜索仓库"},
             std::tuple{"t2", "create_issue", "在仓库中创建议题"}, std::tuple{"t3", "read_file", "读取工作区中的文件"}}) {
        auto* tool = tools.add_tools();
        tool->set_tool_id(id);
        tool->set_name(name);
        tool->set_description(description);
        // The ids in the tuples are const char pointers, so the id is wrapped in std::string to
        // compare text rather than addresses.
        tool->set_server_name(std::string(id) == "t3" ? "filesystem" : "repohub");
        tool->set_is_enabled(std::string(id) != "t2");
    }
    mcp.listMCPTools.push(ok(tools));
    mcp.setMCPToolEnabled.push(ok<llm::SetMCPToolEnabledResponse>());

    auto* page = static_cast<MCPSettingsPage*>(show(new MCPSettingsPage(container)));
    // The servers and the tools load side by side.
    ASSERT_TRUE(pumpUntil([&] {
        return find<AppSwitch>(QStringLiteral("mcp_tool_enabled_t3")) && find<AppSwitch>(QStringLiteral("mcp_server_enabled_s_fs"));
    }));
    EXPECT_TRUE(find<AppSwitch>(QStringLiteral("mcp_server_enabled_s_gh"))->isChecked());
    EXPECT_FALSE(find<AppSwitch>(QStringLiteral("mcp_server_enabled_s_fs"))->isChecked());
    EXPECT_EQ(page->tabBar()->count(), 2);
    shoot(QStringLiteral("settings_page"));

    // The floating actions belong to the servers tab.
    QWidget* add = find(QStringLiteral("mcp_settings_add_server"));
    // isVisibleTo(page) asks whether the button is hidden relative to the page, so the result does
    // not depend on the window itself being on screen.
    EXPECT_TRUE(add->isVisibleTo(page));
    page->tabBar()->setCurrentIndex(1);
    EXPECT_FALSE(add->isVisibleTo(page));
    shoot(QStringLiteral("settings_tools_tab"));

    // "t2" was loaded as disabled, so this click turns it on and the request below must carry
    // enabled = true.
    find<AppSwitch>(QStringLiteral("mcp_tool_enabled_t2"))->click();
    ASSERT_TRUE(pumpUntil([&] { return capabilityChanges == 1; }));
    const auto sent = mcp.setMCPToolEnabled.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].tool_id(), "t2");
    EXPECT_TRUE(sent[0].enabled());
}

// Checks the height the subtitle really gets against the height its wrapped text needs, at a fixed
// narrow page width.
TEST_F(McpPagesTest, ALongToolSubtitleWrapsInsteadOfBeingCut)
{
    // These are the stretches of the description below between its punctuation marks, so a change
    // to that text needs a matching change here.
    test::allowShownData({QStringLiteral("主页地址和默认分支"), QStringLiteral("并按相关度排序返回每个仓库的名称"), QStringLiteral("按关键词"), QStringLiteral("描述"), QStringLiteral("星标数量与最近更新时间搜索仓库"), QStringLiteral("直到取满所需数量或没有更多结果为止"), QStringLiteral("结果较多时分页读取"), QStringLiteral("语言")});
    mcp.listMCPServers.push(ok<llm::ListMCPServersResponse>());
    llm::ListMCPToolsResponse tools;
    auto* tool = tools.add_tools();
    tool->set_tool_id("t1");
    tool->set_name("search_repositories");
    tool->set_server_name("repohub");
    tool->set_description("按关键词、语言、星标数量与最近更新时间搜索仓库，并按相关度排序返回每个仓库的名称、描述、"
                          "主页地址和默认分支，结果较多时分页读取，直到取满所需数量或没有更多结果为止。");
    tool->set_is_enabled(true);
    mcp.listMCPTools.push(ok(tools));

    auto* page = static_cast<MCPSettingsPage*>(show(new MCPSettingsPage(container)));
    page->resize(520, 600);
    page->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("mcp_tool_row_t1")) != nullptr; }));
    // Lets pending layout work run after the row appears, before the label's geometry is read.
    QCoreApplication::processEvents();
    auto* subtitle = find(QStringLiteral("mcp_tool_row_t1"))->findChild<QLabel*>(QStringLiteral("switch_tile_subtitle"));
    ASSERT_NE(subtitle, nullptr);
    // heightForWidth says nothing useful for a width of zero, so the label must have been laid out
    // first.
    ASSERT_TRUE(pumpUntil([&] { return subtitle->width() > 0; }));
    const int oneLine = subtitle->fontMetrics().lineSpacing();
    // Guards the next check: if the text fitted on one line, a label that cuts its text would pass
    // as well.
    EXPECT_GT(subtitle->heightForWidth(subtitle->width()), 2 * oneLine) << "the text needs several lines at this width";
    EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()));
    shoot(QStringLiteral("settings_tools_wrapped"));
}

TEST_F(McpPagesTest, TheServerMenuDrawsDeleteInTheErrorColourAndReportsIt)
{
    MCPServer server;
    server.serverId = QStringLiteral("s-gh");
    server.name = QStringLiteral("repohub");
    auto* card = new MCPServerCard(server);
    show(card);
    QString chosen;
    QObject::connect(card, &MCPServerCard::actionChosen, card, [&chosen](const QString& action) { chosen = action; });
    // The action and the button inside it share the object name "delete", so the type given to
    // findChild decides which of the two is found.
    auto* entry = card->menu()->findChild<QWidgetAction*>(QStringLiteral("delete"));
    ASSERT_NE(entry, nullptr);
    auto* remove = entry->defaultWidget()->findChild<QPushButton*>(QStringLiteral("delete"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("删除"));
    // The expected colour is taken from the card's own theme and looked up by its name in the
    // style sheet, so no colour value is fixed here.
    EXPECT_TRUE(remove->styleSheet().contains(statusVisualOf(themeOf(card)).error.name()));
    // The result is read straight after the click without pumping events, so the card has to emit
    // actionChosen synchronously.
    remove->click();
    EXPECT_EQ(chosen, QStringLiteral("delete"));
}

TEST(McpServerCardText, SubtitleAndIconFollowTheStoredTransport)
{
    MCPServer server;
    server.transportType = QStringLiteral("websocket");
    server.toolCount = 2;
    // With no endpoint set, the subtitle ends after the tool count, with no trailing separator.
    // Setting "npx" below adds the third part.
    EXPECT_EQ(MCPServerCard::subtitle(server), QStringLiteral("websocket · 2 工具"));
    EXPECT_EQ(MCPServerCard::transportGlyph(server.transportType), QStringLiteral("hub"));
    server.endpoint = QStringLiteral("npx");
    EXPECT_EQ(MCPServerCard::subtitle(server), QStringLiteral("websocket · 2 工具 · npx"));
}

// Starts with one configured server, "s-gh", and no tools. A test queues the removal analysis with
// answerWith first and then calls openRemoval, which consumes it.
class McpRemovalTest : public McpPagesTest {
protected:
    void SetUp() override
    {
        McpPagesTest::SetUp();
        llm::ListMCPServersResponse servers;
        *servers.add_servers() = serverMessage("s-gh", "repohub", 3);
        mcp.listMCPServers.push(ok(servers));
        mcp.listMCPTools.push(ok<llm::ListMCPToolsResponse>());
    }

    // Takes pairs of skill id and whether that skill requires the server. The dependency id is
    // fixed, so skill ids must differ within a call for the impact rows to have distinct names.
    void answerWith(std::vector<std::pair<const char*, bool>> impacts)
    {
        llm::AnalyzeMCPServerRemovalResponse response;
        response.set_success(true);
        auto* plan = response.mutable_plan();
        plan->set_server_id("s-gh");
        // The same 32 bytes are expected back in the removal request, which ties the confirmation
        // to this very plan.
        plan->set_impact_digest(std::string(32, '\x11'));
        for (const auto& [skill, required] : impacts) {
            auto* impact = plan->add_impacts();
            impact->set_skill_id(skill);
            impact->set_skill_title(std::string("技能 ") + skill);
            impact->set_dependency_id("dep-1");
            impact->set_tool_name("search_repositories");
            impact->set_required(required);
            impact->set_binding_kind(llm::SKILL_MCP_DEPENDENCY_BINDING_KIND_DIRECT_SERVER);
        }
        // Derived from the pairs so that the summary flag cannot disagree with the impacts:
        // {"skill-a", false} alone gives false.
        plan->set_has_required_impacts(std::any_of(impacts.begin(), impacts.end(), [](const auto& i) { return i.second; }));
        skills.analyzeRemoval.pushSuccess(response);
    }

    // Opens the removal of "s-gh" and answers its dialog.
    ResponsiveDialog* openRemoval()
    {
        auto* page = static_cast<MCPSettingsPage*>(show(new MCPSettingsPage(container)));
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. Callers therefore assert that the returned dialog is not null.
        EXPECT_TRUE(pumpUntil([&] { return find(QStringLiteral("mcp_server_card_s_gh")) != nullptr; }));
        MCPServer repohub;
        repohub.serverId = QStringLiteral("s-gh");
        repohub.name = QStringLiteral("repohub");
        // Launched without waiting for the end, since the removal stays open until the test clicks
        // a button in the dialog.
        launchGuarded(page->removeServerWithDependencyImpact(repohub));
        ResponsiveDialog* shown = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            for (auto* dialog : placed.view()->window()->findChildren<ResponsiveDialog*>(QStringLiteral("mcp_removal_impact_dialog"))) {
                // A dialog closed earlier in the same test may still be in the object tree under
                // the same name, so hidden ones are skipped.
                if (dialog->isVisible())
                    shown = dialog;
            }
            return shown != nullptr;
        }));
        return shown;
    }

};

// The impact is not a required one, yet the dialog must still appear. The first round cancels, the
// second confirms.
TEST_F(McpRemovalTest, AnyImpactIsConfirmedWithTheRemovalAndCancellingRemovesNothing)
{
    test::allowShownData({QStringLiteral("技能")});
    answerWith({{"skill-a", false}});
    ResponsiveDialog* dialog = openRemoval();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("mcp_removal_impact_skill_a_dep_1")));
    shoot(QStringLiteral("removal_impact"));
    dialog->findChild<QPushButton*>(QStringLiteral("mcp_removal_impact_cancel"))->click();
    // Gives a wrongly started removal the chance to reach the fake before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mcp.removeMCPServer.requests().empty());

    // The cancelled round used up the first analysis, so the second opening needs its own answer.
    answerWith({{"skill-a", false}});
    mcp.removeMCPServer.push(ok<llm::RemoveMCPServerResponse>());
    // Meant for the reload after the removal. openRemoval still waits for the "s-gh" card, so the
    // new page must not take this empty list first.
    mcp.listMCPServers.push(ok<llm::ListMCPServersResponse>());
    dialog = openRemoval();
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("mcp_removal_impact_confirm"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !mcp.removeMCPServer.requests().empty(); }));
    const auto sent = mcp.removeMCPServer.requests()[0];
    EXPECT_EQ(sent.server_id(), "s-gh");
    EXPECT_TRUE(sent.user_confirmed_dependency_impacts());
    EXPECT_EQ(sent.dependency_impact_digest(), std::string(32, '\x11'));
}

} // namespace
} // namespace tolvane::test
