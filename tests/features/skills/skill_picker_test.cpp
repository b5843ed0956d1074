// The skill picker over the shared list loaded from the fake node agent: the initial selection
// keeps only what may still be selected, select-all, the budget bar at and over 8000 tokens, an
// empty confirm clearing the project's skills, and a market dependency installed end to end from
// the details dialog; with screenshots of the picker, the details and the sync banner.

#include "skills_fixture.h"

#include "features/skills/picker/builtin_badge.h"
#include "features/skills/picker/repo_sync_banner.h"
#include "features/skills/picker/skill_dependency_badge.h"
#include "features/skills/picker/skill_dependency_inspection_dialog.h"
#include "features/skills/picker/skill_picker_dialog.h"
#include "core/i18n/i18n_service.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include <QApplication>
#include <QRegularExpression>
#include "features/skills/picker/token_budget_bar.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace tolvane::test {
namespace {

// Opens the real picker in the themed window and reads back what it saved. A test queues the
// skills, loads them, sets the current project and only then calls open(), because the dialog
// works out its initial selection from all three.
class SkillPickerTest : public SkillsTest {
protected:
    void SetUp() override
    {
        // The base comes first: it starts the server, connects the channel and loads the Chinese
        // texts that the expectations are written in.
        SkillsTest::SetUp();
        watchFeedback();
        answerProjectUpdates();
    }

    SkillPickerDialog* open()
    {
        // The task is kept and not awaited, so the test can go on to click in the dialog while the
        // picker is open.
        opened.emplace(showSkillPicker(placed.view(), container));
        auto* dialog = find<SkillPickerDialog>(QStringLiteral("llm_skill_picker"));
        EXPECT_NE(dialog, nullptr);
        QCoreApplication::processEvents();
        return dialog;
    }

    // Looks the box up anew on each call and gives null when the picker shows none for this id.
    // Callers that run while the list may be changing test for null first.
    QCheckBox* check(const QString& id) { return find<QCheckBox>(QStringLiteral("llm_skill_picker_check_") + id); }

    // The project update the node agent received last, as skill ids.
    std::vector<std::string> savedSkills()
    {
        const auto updates = projectService.updateProject.requests();
        // The marker keeps "no update arrived" apart from "an update with no skills arrived",
        // which would otherwise both read as an empty list.
        if (updates.empty())
            return {"<none>"};
        const auto& ids = updates.back().selected_skill_ids();
        return {ids.begin(), ids.end()};
    }

    // Empty until open() is called. As a member of the derived class it is destroyed before the
    // fixture's container and window.
    std::optional<QCoro::Task<void>> opened;
};

// The project holds three skills, one of them with a missing required tool. The picker drops that
// one at the start, select-all does not bring it back, and confirm saves the two that are left.
TEST_F(SkillPickerTest, TheSelectionKeepsOnlySelectableSkillsAndSelectAllAddsNoneElse)
{
    test::allowShownData({QStringLiteral("技能")});
    const auto blocked = mcpDependency("search");
    // Role and code have no dependencies, so they need no report. Blocked is reported as not ready
    // with its tool missing, which rules it out.
    holdSkills({skill("role", llm::SKILL_CATEGORY_ROLE, 3000), skill("code", llm::SKILL_CATEGORY_CODING, 5000),
                   skill("blocked", llm::SKILL_CATEGORY_CODING, 900, {blocked})},
        {inspection("blocked", false,
            {statusOf(blocked, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE)})});
    // The reports must be in place before the dialog opens, since without one a skill that has
    // dependencies cannot be selected.
    loadSkills();
    setCurrent(QStringLiteral("p1"), {QStringLiteral("role"), QStringLiteral("code"), QStringLiteral("blocked")});
    SkillPickerDialog* dialog = open();
    EXPECT_EQ(dialog->selectedIds(), (QStringList{QStringLiteral("role"), QStringLiteral("code")}));
    EXPECT_FALSE(check(QStringLiteral("blocked"))->isEnabled());

    // Selecting all changes nothing: the third cannot be selected.
    auto* selectAll = find<QPushButton>(QStringLiteral("llm_skill_picker_select_all"));
    ASSERT_TRUE(selectAll->isVisibleTo(dialog));
    selectAll->click();
    EXPECT_EQ(dialog->selectedIds().size(), 2);

    // 8000 tokens is within the budget.
    auto* bar = find<TokenBudgetBar>(QStringLiteral("llm_skill_picker_token_budget"));
    ASSERT_NE(bar, nullptr);
    // 3000 + 5000 is exactly 8000, so the limit itself still fits. Had the blocked skill been
    // counted, the sum would be 8900 and the bar would be over.
    EXPECT_FALSE(bar->isOver());
    EXPECT_EQ(bar->text(), QStringLiteral("Token 预算：已使用 8000，上限 8000"));
    shoot(QStringLiteral("skill_picker"));

    find<QPushButton>(QStringLiteral("llm_skill_picker_confirm"))->click();
    // The update travels to the fake server and back, so the request is waited for and not
    // expected right after the click.
    ASSERT_TRUE(pumpUntil([&] { return projectService.updateProject.requests().size() == 1; }));
    // The saved ids keep the order of the project's own selection.
    EXPECT_EQ(savedSkills(), (std::vector<std::string>{"role", "code"}));
}

TEST_F(SkillPickerTest, OverTheBudgetOnlyWarnsAndAnEmptyConfirmClearsTheSkills)
{
    test::allowShownData({QStringLiteral("技能")});
    // 8001 is one token over the limit, the smallest amount that must turn the bar to its warning.
    llm::Skill builtin = skill("big", llm::SKILL_CATEGORY_DOMAIN, 8001);
    builtin.set_is_builtin(true);
    holdSkills({builtin}, {});
    loadSkills();
    setCurrent(QStringLiteral("p1"), {QStringLiteral("big")});
    SkillPickerDialog* dialog = open();
    auto* bar = find<TokenBudgetBar>(QStringLiteral("llm_skill_picker_token_budget"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isOver());
    // The fill is capped: 8001 / 8000 would be 1.000125, which this comparison would reject.
    EXPECT_DOUBLE_EQ(bar->fraction(), 1.0);
    EXPECT_EQ(bar->text(), QStringLiteral("超出预算：已使用 8001，上限 8000（部分技能将被截断）"));
    auto* badge = find<BuiltinBadge>(QStringLiteral("llm_skill_builtin_badge"));
    ASSERT_NE(badge, nullptr);
    // The badge may not ask for more room than its maximum width, however long its label is in the
    // current language.
    EXPECT_LE(badge->sizeHint().width(), BuiltinBadge::kMaxWidth);
    EXPECT_EQ(badge->shownText(), QStringLiteral("内置"));

    // The only selected skill is unchecked here, which leaves the selection empty for the confirm
    // below.
    check(QStringLiteral("big"))->click();
    ASSERT_TRUE(pumpUntil([&] { return dialog->selectedIds().isEmpty(); }));
    // Lets pending events run, so that the budget bar is gone before it is looked up. With nothing
    // selected there is no bar at all, not one that reads 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(find<TokenBudgetBar>(QStringLiteral("llm_skill_picker_token_budget")), nullptr);
    find<QPushButton>(QStringLiteral("llm_skill_picker_confirm"))->click();
    ASSERT_TRUE(pumpUntil([&] { return projectService.updateProject.requests().size() == 1; }));
    EXPECT_TRUE(savedSkills().empty());
    // A repeated protobuf field looks the same when it is empty as when it was left out. The flag
    // is what tells the node agent to clear the skills and not leave them alone.
    EXPECT_TRUE(projectService.updateProject.requests().back().should_clear_selected_skill_ids());
}

// The route is badge, details dialog, prepare request, plan review, install request, then a new
// report that makes the skill selectable. Every reply is queued before the click that leads to it.
TEST_F(SkillPickerTest, AMarketDependencyIsInstalledFromTheDetails)
{
    test::allowShownData({QStringLiteral("技能")});
    test::allowShownData({QStringLiteral("仓库不可达")});
    const auto search = mcpDependency("web-search");
    // Both dependencies are missing for the same reason. Only the server id differs, and it is
    // what keeps the install button from being offered for this one.
    const auto bound = mcpDependency("bound-tool", "srv-1");
    const auto missing =
        statusOf(search, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE);
    const auto boundMissing =
        statusOf(bound, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE);
    holdSkills({skill("researcher", llm::SKILL_CATEGORY_WORKFLOW, 1200, {search, bound})},
        {inspection("researcher", false, {missing, boundMissing})});
    loadSkills();
    setCurrent(QStringLiteral("p1"), {});
    // Queued before the picker opens, because the failure banner is expected without a click on
    // anything.
    skillService.sync.pushSuccess([] {
        llm::SyncSkillRepoResponse failed;
        failed.set_status(llm::SYNC_STATUS_FAILED);
        failed.set_message("仓库不可达");
        return failed;
    }());
    SkillPickerDialog* dialog = open();
    // The retry button shows that the failed sync has reached the dialog, so the banner can be
    // checked after it.
    ASSERT_TRUE(pumpUntil([&] { return find(QStringLiteral("llm_skill_picker_sync_retry")) != nullptr; }));
    EXPECT_FALSE(check(QStringLiteral("researcher"))->isEnabled());
    QCoreApplication::processEvents();
    auto* banner = find<RepoSyncBanner>(QStringLiteral("llm_skill_picker_sync_banner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible()) << banner->size().width() << "x" << banner->size().height();
    EXPECT_EQ(banner->text(), QStringLiteral("同步失败: 仓库不可达"));
    auto* badge = find<SkillDependencyBadge>(QStringLiteral("llm_skill_dependency_badge"));
    EXPECT_EQ(badge->look().label.key, QStringLiteral("skill.dependency.missing"));
    shoot(QStringLiteral("skill_picker_sync_failed"));

    // Clicking the badge opens the details in the same window, where find() can reach them.
    QTest::mouseClick(badge, Qt::LeftButton);
    auto* details = find<SkillDependencyInspectionDialog>(QStringLiteral("llm_skill_dependency_inspection"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(find(QStringLiteral("llm_skill_dependency_install_bound_tool")), nullptr);   // bound to a server
    // The dash of the dependency id becomes an underscore in the widget's key: web-search is found
    // as web_search.
    auto* install = find<QPushButton>(QStringLiteral("llm_skill_dependency_install_web_search"));
    ASSERT_NE(install, nullptr);
    QCoreApplication::processEvents();
    shoot(QStringLiteral("skill_dependency_details"));

    llm::PrepareSkillDependencyInstallResponse prepared;
    prepared.set_success(true);
    auto* plan = prepared.mutable_plan();
    plan->set_skill_id("researcher");
    plan->set_dependency_id("web-search");
    plan->set_dependency_digest(kDigest);
    plan->set_kind(llm::SKILL_DEPENDENCY_INSTALL_KIND_MCP_MARKET);
    // A different byte from the one in kDigest, so that the checks below would catch the two
    // digests being swapped in the install request.
    plan->mutable_mcp_server_plan()->set_plan_digest(std::string(32, '\x11'));
    plan->mutable_mcp_server_plan()->set_target_os("linux");
    // The plan asks for a key that it does not hold. The value has to come from the review, which
    // answers with the typed secret below.
    plan->mutable_mcp_server_plan()->add_required_secrets()->set_key("API_KEY");
    skillService.prepare.pushSuccess(prepared);
    llm::MCPInstallSecretInput typed;
    typed.set_key("API_KEY");
    typed.set_value("sk-typed");
    // Must be set before the click. The fixture's review hands out whatever is here at that
    // moment, and an empty value would count as a cancel.
    reviewAnswer = McpInstallSecrets{typed};
    llm::InstallSkillDependencyResponse installed;
    installed.set_success(true);
    *installed.mutable_inspection() = inspection("researcher", true,
        {statusOf(search, llm::SKILL_DEPENDENCY_STATE_AVAILABLE, llm::SKILL_DEPENDENCY_REASON_NONE)});
    // The answer carries a fresh report in which the skill is ready. The test queues no second
    // inspection, so this report is what should unlock the skill.
    skillService.install.pushSuccess(installed);

    // Becomes null when the dialog is destroyed, so the closing can be seen without touching a
    // dead object. The plain pointer must not be used after the click.
    QPointer<SkillDependencyInspectionDialog> watched(details);
    install->click();
    ASSERT_TRUE(pumpUntil([&] { return watched.isNull(); }));   // a successful install closes the details
    ASSERT_EQ(skillService.install.requests().size(), 1u);
    const auto sent = skillService.install.requests()[0];
    // The request has to repeat what was reviewed: the approval, both digests, the target system
    // and the typed secret. The digests tie the install to the plan the user saw.
    EXPECT_TRUE(sent.user_approved());
    EXPECT_EQ(sent.dependency_digest(), kDigest);
    EXPECT_EQ(sent.mcp_plan_digest(), std::string(32, '\x11'));
    EXPECT_EQ(sent.target_os(), "linux");
    ASSERT_EQ(sent.secrets_size(), 1);
    EXPECT_EQ(sent.secrets(0).value(), "sk-typed");
    EXPECT_EQ(skillService.prepare.requests()[0].dependency_id(), "web-search");
    // The user was asked exactly once, and the plan went through the review and not around it.
    EXPECT_EQ(reviewed.size(), 1u);
    EXPECT_TRUE(feedback.contains(QStringLiteral("依赖已安装并验证")));
    // The box is looked up on every pass and tested for null first, because the list may be
    // rebuilt while the new report comes in.
    ASSERT_TRUE(pumpUntil([&] { return check(QStringLiteral("researcher")) && check(QStringLiteral("researcher"))->isEnabled(); }));
    EXPECT_EQ(find<SkillDependencyBadge>(QStringLiteral("llm_skill_dependency_badge"))->look().label.key,
        QStringLiteral("skill.dependency.ready"));
    Q_UNUSED(dialog);
}

// Preparation is the first of the two requests. When it is refused, the flow must stop there, tell
// the user and leave the dialog ready for another try.
TEST_F(SkillPickerTest, AFailedInstallKeepsTheDetailsOpenAndSaysWhy)
{
    test::allowShownData({QStringLiteral("技能")});
    const auto search = mcpDependency("web-search");
    holdSkills({skill("researcher", llm::SKILL_CATEGORY_WORKFLOW, 1200, {search})},
        {inspection("researcher", false,
            {statusOf(search, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE)})});
    loadSkills();
    setCurrent(QStringLiteral("p1"), {});
    open();
    QTest::mouseClick(find(QStringLiteral("llm_skill_dependency_badge")), Qt::LeftButton);
    auto* details = find<SkillDependencyInspectionDialog>(QStringLiteral("llm_skill_dependency_inspection"));
    ASSERT_NE(details, nullptr);

    // A refused preparation: its public message, and the button is offered again.
    skillService.prepare.pushFailure(grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "raw detail"));
    find<QPushButton>(QStringLiteral("llm_skill_dependency_install_web_search"))->click();
    // Both conditions are needed: the message shows the failure was reported, and the empty id
    // shows the dialog no longer counts an install as running.
    ASSERT_TRUE(pumpUntil([&] { return !feedback.isEmpty() && details->installingDependencyId().isEmpty(); }));
    // The text of the gRPC status is meant for developers and must not reach the user.
    EXPECT_FALSE(feedback.last().contains(QStringLiteral("raw detail")));
    EXPECT_TRUE(skillService.install.requests().empty());
    // Looked up again and not kept from before the click, so the check is on the button that is
    // shown now.
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("llm_skill_dependency_install_web_search"))->isEnabled());
}

// In English the picker reads in English around the skills' own titles: the categories, a blocked
// dependency, the built-in badge and the budget bar over its limit, which a switch back to Chinese
// paints in Chinese.
TEST_F(SkillPickerTest, InEnglishThePickerShowsNoChineseAndItsBudgetFollowsASwitch)
{
    test::allowShownData({QStringLiteral("技能")});
    // Replaces the Chinese table from SetUp() before the dialog is opened, so the widgets are
    // built with English texts from the start.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Clears the table when the test is left, also by the early return of a failed ASSERT.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const auto blocked = mcpDependency("search");
    llm::Skill builtin = skill("big", llm::SKILL_CATEGORY_DOMAIN, 8001);
    builtin.set_is_builtin(true);
    // One skill for each text to check: the built-in one is over the budget and selected, the
    // plain one adds another category, and the blocked one shows a missing dependency.
    holdSkills({builtin, skill("role", llm::SKILL_CATEGORY_ROLE, 300), skill("blocked", llm::SKILL_CATEGORY_CODING, 900, {blocked})},
        {inspection("blocked", false,
            {statusOf(blocked, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE)})});
    loadSkills();
    setCurrent(QStringLiteral("p1"), {QStringLiteral("big")});
    SkillPickerDialog* dialog = open();
    QStringList chinese = chineseTextsShown(dialog);
    // The fixture's titles, such as "技能 big", are data and stay Chinese in any language. The space
    // in the prefix matters: the bare word as a label would still be reported.
    chinese.removeIf([](const QString& text) { return text.startsWith(QStringLiteral("技能 ")); });
    // Joined into one string, so a failure prints the Chinese texts that were found and not just
    // their number.
    EXPECT_EQ(chinese.join(QStringLiteral(" | ")).toStdString(), "");
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    auto* bar = find<TokenBudgetBar>(QStringLiteral("llm_skill_picker_token_budget"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->text().contains(han)) << bar->text().toStdString();
    EXPECT_FALSE(find<BuiltinBadge>(QStringLiteral("llm_skill_builtin_badge"))->shownText().contains(han));
    shoot(QStringLiteral("skill_picker_en"));

    // The table is exchanged before the widgets are told, so that whatever reads its text again on
    // the event finds the Chinese one.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    // Runs after the events, for the texts that are renewed through this call. The bar is then
    // expected to show the same sentence as in the Chinese test, with its numbers 8001 and 8000
    // intact.
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_EQ(find<TokenBudgetBar>(QStringLiteral("llm_skill_picker_token_budget"))->text(),
        QStringLiteral("超出预算：已使用 8001，上限 8000（部分技能将被截断）"));
}

} // namespace
} // namespace tolvane::test
