// The run approval tile against the fake node agent: each type answered, the connector step,
// failures, the run-wide automatic confirmation, the countdown in fake time, and the questions;
// every type in English.

#include "features/run_workspace/approvals/run_workspace_approval_tile.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/input/themed_text_field.h"

#include "tests/features/run_workspace/approvals/approval_tile_fixture.h"
#include "testing/themed_placement/shown_texts.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace tolvane::test {
namespace {

using Factory = llm::RunApproval (*)(const std::string&, const std::string&);

class RunWorkspaceApprovalTileTest : public ApprovalTileTest {
protected:
    RunWorkspaceApprovalTile* tileFor(RunApproval approval)
    {
        return place(new RunWorkspaceApprovalTile(container, std::move(approval), seams()));
    }
    RunWorkspaceApprovalTile* tileFor(const llm::RunApproval& message) { return tileFor(mapRunApproval(message)); }

    QPushButton* decision(const std::string& id, const char* word) const
    {
        return button(MCPDebugKeys::llmRunApprovalDecision(QString::fromStdString(id), QString::fromLatin1(word)));
    }

    void type(const QString& questionId, const QString& text)
    {
        auto* edit = placed.view()->findChild<QLineEdit*>(QStringLiteral("llm_run_approval_answer_") + questionId);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    }
};

TEST_F(RunWorkspaceApprovalTileTest, ApprovingEachTypeResolvesItOnceAndReloadsTheRun)
{
    const Factory types[] = {agentStepApproval, trustedToolApproval, trustedLifecycleHookApproval,
        trustedFileChangesApproval, trustedConnectorActionApproval, runCostApproval, dataProcessingApproval};
    std::size_t sent = 0;
    for (Factory make : types) {
        const auto message = make("a-" + std::to_string(sent), "run-1");
        SCOPED_TRACE(message.type());
        pushResolved(message, llm::RUN_APPROVAL_STATUS_APPROVED);
        auto* tile = tileFor(message);
        QPushButton* approve = decision(message.approval_id(), "approve");
        ASSERT_NE(approve, nullptr);
        approve->click();
        EXPECT_TRUE(tile->isBusy());
        const auto requests = waitForResolutions(++sent);
        ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
        const auto& request = requests.back();
        EXPECT_EQ(request.approval_id(), message.approval_id());
        EXPECT_EQ(request.project_id(), "project-1");
        EXPECT_EQ(request.run_id(), "run-1");
        EXPECT_EQ(request.decision(), llm::RUN_APPROVAL_DECISION_APPROVE);
        EXPECT_EQ(request.answers_size(), 0);
        EXPECT_FALSE(request.request_id().empty());
        EXPECT_TRUE(tile->isResolved());
        EXPECT_EQ(refreshes, int(sent));
        EXPECT_EQ(successes.last(), QStringLiteral("已通过"));
        delete tile;
    }
    // Only the connector action was started, bound to its digest and approval.
    ASSERT_EQ(connectors.started.size(), 1u);
    EXPECT_EQ(connectors.started[0].first.action_id(), "action-a-4");
    EXPECT_EQ(connectors.started[0].first.action_sha256(), std::string(32, 'd'));
    EXPECT_EQ(connectors.started[0].first.approval_id(), "a-4");
    EXPECT_EQ(connectors.started[0].second, "a-4");
    EXPECT_EQ(connectorRefreshes, 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RunWorkspaceApprovalTileTest, RejectingAConnectorActionCancelsIt)
{
    const auto message = trustedConnectorActionApproval("c-1", "run-1");
    pushResolved(message, llm::RUN_APPROVAL_STATUS_REJECTED);
    auto* tile = tileFor(message);
    decision("c-1", "reject")->click();
    EXPECT_EQ(waitForResolutions(1).back().decision(), llm::RUN_APPROVAL_DECISION_REJECT);
    ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
    ASSERT_EQ(connectors.cancelled.size(), 1u);
    EXPECT_EQ(connectors.cancelled[0].action_id(), "action-c-1");
    EXPECT_TRUE(connectors.started.empty());
    EXPECT_EQ(successes, QStringList{QStringLiteral("已拒绝")});
}

TEST_F(RunWorkspaceApprovalTileTest, AFailedResolutionShowsThePublicMessageAndGivesTheButtonsBack)
{
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw node agent text")));
    auto* tile = tileFor(agentStepApproval("s-1", "run-1"));
    decision("s-1", "approve")->click();
    waitForResolutions(1);
    ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("处理失败: ")));
    EXPECT_FALSE(errors[0].contains(QStringLiteral("raw node agent text")));
    EXPECT_FALSE(tile->isResolved());
    EXPECT_EQ(refreshes, 0);
    ASSERT_NE(decision("s-1", "approve"), nullptr);
    EXPECT_TRUE(decision("s-1", "approve")->isEnabled());
}

TEST_F(RunWorkspaceApprovalTileTest, WhileBusyEveryControlIsOff)
{
    auto gate = std::make_shared<ReplyGate>();
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::success(
        resolvedReply(agentStepApproval("s-1", "run-1"), llm::RUN_APPROVAL_STATUS_APPROVED), gate));
    auto* tile = tileFor(agentStepApproval("s-1", "run-1"));
    decision("s-1", "approve")->click();
    QCoreApplication::processEvents();
    for (const char* word : {"reject", "auto_approve", "approve"}) {
        ASSERT_NE(decision("s-1", word), nullptr) << word;
        EXPECT_FALSE(decision("s-1", word)->isEnabled()) << word;
    }
    decision("s-1", "reject")->click();   // disabled: nothing happens
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !tile->isBusy(); }));
    EXPECT_EQ(runs.resolveApprovalRequests().size(), 1u);
}

TEST_F(RunWorkspaceApprovalTileTest, AutomaticConfirmationApprovesTheRestOfTheRunOnly)
{
    for (const char* id : {"a", "b"})
        pushResolved(agentStepApproval(id, "run-1"), llm::RUN_APPROVAL_STATUS_APPROVED);
    auto* pressed = tileFor(agentStepApproval("a", "run-1"));
    auto* sameRun = tileFor(trustedToolApproval("b", "run-1"));
    auto* cost = tileFor(runCostApproval("c", "run-1"));
    auto* egress = tileFor(managedComputeApproval("e", "run-1"));
    auto* unbound = tileFor(mapped(trustedToolApproval("u", "run-1"), [](auto& a) { a.set_related_tool_call_id("x"); }));
    auto* otherRun = tileFor(agentStepApproval("d", "run-2"));

    decision("a", "auto_approve")->click();
    const auto requests = waitForResolutions(2);
    ASSERT_TRUE(pumpUntil([&] { return !pressed->isBusy() && !sameRun->isBusy(); }));
    QStringList decided;
    for (const auto& request : runs.resolveApprovalRequests())
        decided << QString::fromStdString(request.approval_id());
    decided.sort();   // the two calls run side by side
    EXPECT_EQ(decided, (QStringList{"a", "b"}));
    EXPECT_TRUE(container.read(runAutoApprovalProvider(QStringLiteral("run-1"))).state());
    EXPECT_FALSE(container.read(runAutoApprovalProvider(QStringLiteral("run-2"))).state());
    for (auto* untouched : {cost, egress, unbound, otherRun})
        EXPECT_FALSE(untouched->isResolved());
    EXPECT_EQ(successes, (QStringList{QStringLiteral("已通过"), QStringLiteral("已通过")}));

    // A later approval of the run that arrives in an existing tile is approved on its build too.
    pushResolved(agentStepApproval("f", "run-1"), llm::RUN_APPROVAL_STATUS_APPROVED);
    otherRun->setApproval(mapped(agentStepApproval("f", "run-1")));
    waitForResolutions(3);
    EXPECT_EQ(runs.resolveApprovalRequests().back().approval_id(), "f");
}

TEST_F(RunWorkspaceApprovalTileTest, AnUnboundOrUndecidableApprovalShowsItsTextsWithoutControls)
{
    const struct {
        RunApproval approval;
        QStringList shown;
    } cases[] = {
        {mapped(trustedToolApproval("t", "run-1"), [](auto& a) { a.set_related_tool_call_id("other"); }),
            {QStringLiteral("运行命令"), QStringLiteral("工具审批元数据不完整，已禁止批准。"), QStringLiteral("高风险")}},
        {mapped(manualApproval("m", "run-1")), {QStringLiteral("人工确认"), QStringLiteral("请在终端中确认")}},
        {mapped(runCostApproval("l", "run-1"), [](auto& a) { a.set_type(llm::RUN_APPROVAL_TYPE_RUN_COST_LIMIT); }),
            {QStringLiteral("费用确认"), QStringLiteral("本轮预计消耗积分")}},
        {mapped(agentStepApproval("s", "run-1"), [](auto& a) { a.set_status(llm::RUN_APPROVAL_STATUS_APPROVED); }),
            {QStringLiteral("继续下一步")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.approval.approvalId.toStdString());
        auto* tile = tileFor(c.approval);
        for (const QString& text : c.shown)
            EXPECT_TRUE(showsText(tile, text)) << text.toStdString();
        int visibleButtons = 0;
        for (auto* pressable : tile->findChildren<QPushButton*>())
            visibleButtons += pressable->isVisibleTo(tile);
        EXPECT_EQ(visibleButtons, 0);
        delete tile;
    }
}

TEST_F(RunWorkspaceApprovalTileTest, ACostBeyondTheBalanceCanOnlyBeRejected)
{
    tileFor(mapped(runCostApproval("c", "run-1"), [](auto& a) { a.clear_cost_quote(); }));
    ASSERT_NE(decision("c", "approve"), nullptr);
    EXPECT_EQ(decision("c", "approve")->text(), QStringLiteral("积分不足"));
    EXPECT_FALSE(decision("c", "approve")->isEnabled());
    EXPECT_TRUE(decision("c", "reject")->isEnabled());
}

TEST_F(RunWorkspaceApprovalTileTest, ScreenshotOfAToolApproval)
{
    placed.view()->resize(560, 520);
    tileFor(trustedToolApproval("shot", "run-1"));
    tileFor(runCostApproval("cost", "run-1"));
    shoot(QStringLiteral("tool_and_cost"));
}

// In English each type's tile reads in English: titles, risk, the cost quote's balance, the
// buttons. What the node agent wrote (a title, a description, a cost line's label) is its own.
TEST_F(RunWorkspaceApprovalTileTest, InEnglishEveryTypeShowsNoChineseText)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    placed.view()->window()->resize(900, 2200);
    const Factory types[] = {agentStepApproval, trustedToolApproval, trustedLifecycleHookApproval, trustedFileChangesApproval,
        trustedConnectorActionApproval, runCostApproval, dataProcessingApproval, manualApproval, userInputApproval};
    int n = 0;
    for (Factory make : types)
        tileFor(make("en-" + std::to_string(n++), "run-1"));
    QCoreApplication::processEvents();
    const QStringList agentTexts{QStringLiteral("继续下一步"), QStringLiteral("整理检索结果并写出摘要"), QStringLiteral("运行命令"),
        QStringLiteral("列出工作区文件"), QStringLiteral("本轮预计消耗积分"), QStringLiteral("联网检索"), QStringLiteral("人工确认"),
        QStringLiteral("请在终端中确认"), QStringLiteral("需要你补充一些信息")};
    const QRegularExpression ideograph(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QStringList chinese;
    for (QString shown : textsShown(placed.view())) {
        for (const QString& agentText : agentTexts)
            shown.remove(agentText);
        if (shown.contains(ideograph))
            chinese << shown;
    }
    EXPECT_TRUE(chinese.isEmpty()) << chinese.join(QLatin1Char('\n')).toStdString();
    shoot(QStringLiteral("every_type_en"));
}

// The run workspace beside the conversation is 300 wide at its narrowest: a tile there has the
// room it has in a view of 296. In each language every button of every type stands whole in it.
TEST_F(RunWorkspaceApprovalTileTest, EveryButtonIsWholeInATileAsNarrowAsTheSidePanelAllows)
{
    const brivanta::common::Language languages[] = {brivanta::common::LANGUAGE_ZH_CN, brivanta::common::LANGUAGE_ZH_TW,
        brivanta::common::LANGUAGE_EN_US};
    const Factory types[] = {agentStepApproval, trustedToolApproval, trustedLifecycleHookApproval, trustedFileChangesApproval,
        trustedConnectorActionApproval, runCostApproval, dataProcessingApproval, manualApproval, userInputApproval};
    for (const auto language : languages) {
        SCOPED_TRACE(int(language));
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        // The panel's width is given, whatever its tiles would like.
        placed.view()->setFixedWidth(296);
        placed.view()->window()->resize(296, 2600);
        QList<QWidget*> tiles;
        int n = 0;
        for (Factory make : types)
            tiles << tileFor(make("narrow-" + std::to_string(n++), "run-1"));
        QCoreApplication::processEvents();
        int checked = 0;
        for (QPushButton* button : placed.view()->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(placed.view()))
                continue;
            // Nothing of it is cut by the tile or the row it sits in.
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 10);
        qDeleteAll(tiles);
    }
}

} // namespace
} // namespace tolvane::test
