// The LAN compute approval: offered only for a complete request of the window's own profile and
// space, decided once, and a late reply after a switch of account or space dropped.

#include "features/run_workspace/approvals/managed_compute_approval_tile.h"
#include "features/run_workspace/approvals/run_workspace_approval_tile.h"

#include "core/debug/mcp_debug_keys.h"

#include "tests/features/run_workspace/approvals/approval_tile_fixture.h"

#include "testing/fake_node_agent/reply_gate.h"

namespace tolvane::test {
namespace {

namespace route = brivanta::facade::route;

class ManagedComputeApprovalTileTest : public ApprovalTileTest {
protected:
    ManagedComputeApprovalTile* tileFor(RunApproval approval)
    {
        return place(new ManagedComputeApprovalTile(container, std::move(approval), seams()));
    }

    // Looks up the buttons of approval "e-1" alone and returns null when none is visible, so a
    // null result is how the tests see that a decision is not offered.
    QPushButton* decision(const char* word) const
    {
        return button(MCPDebugKeys::llmRunApprovalDecision(QStringLiteral("e-1"), QString::fromLatin1(word)));
    }

    // One line covers both causes, incomplete evidence and a switched account or space, so the
    // tests for either compare with the same text.
    static const QString& invalidLine()
    {
        static const QString line = QStringLiteral("审批证据不完整或账号、空间已切换，无法批准此请求。");
        return line;
    }
};

TEST_F(ManagedComputeApprovalTileTest, ACurrentRequestShowsItsNodeAndIsApprovedOnce)
{
    auto* tile = tileFor(mapped(managedComputeApproval("e-1", "run-1")));
    for (const QString& line : {QStringLiteral("将本次检索查询和候选片段发送到下列局域网节点进行重排。"),
             QStringLiteral("接收节点：node-7"), QStringLiteral("模型：bge-reranker（v2）"),
             QStringLiteral("执行副本：replica-2"), QStringLiteral("空间：space")})
        EXPECT_TRUE(showsText(tile, line)) << line.toStdString();
    // The answer is queued before the click, so it is ready when the request reaches the fake
    // service.
    pushResolved(managedComputeApproval("e-1", "run-1"), llm::RUN_APPROVAL_STATUS_APPROVED);
    decision("approve")->click();
    // Pending must be set within the click itself, before a reply can arrive; that is what keeps a
    // second click from deciding twice.
    EXPECT_EQ(tile->submission(), ManagedComputeApprovalTile::Submission::pending);
    EXPECT_EQ(waitForResolutions(1).back().decision(), llm::RUN_APPROVAL_DECISION_APPROVE);
    ASSERT_TRUE(pumpUntil([&] { return tile->submission() == ManagedComputeApprovalTile::Submission::resolved; }));
    EXPECT_TRUE(showsText(tile, QStringLiteral("已提交决定")));
    EXPECT_EQ(decision("approve"), nullptr);
    EXPECT_EQ(refreshes, 1);
    // The tile reports the decision in its own text, so no separate success message is expected
    // beside it.
    EXPECT_TRUE(successes.isEmpty());

    // The same approval sent again keeps its decision; another one starts over.
    tile->setApproval(mapped(managedComputeApproval("e-1", "run-1")));
    // The approval set again is a fresh sample that knows nothing of the decision, so the missing
    // button shows that the tile kept its own submission state for the same id.
    EXPECT_EQ(decision("approve"), nullptr);
    EXPECT_TRUE(showsText(tile, QStringLiteral("已提交决定")));
    tile->setApproval(mapped(managedComputeApproval("e-2", "run-1")));
    EXPECT_EQ(tile->submission(), ManagedComputeApprovalTile::Submission::idle);
}

TEST_F(ManagedComputeApprovalTileTest, ARequestThatIsNotCurrentOffersNothing)
{
    // Each row spoils a single thing, either the scope or one field of the request, so a row that
    // fails names the check responsible. An empty edit leaves the sample as it is.
    const struct {
        const char* name;
        ApprovalEdit edit;
        // The sample scope ends in revision 9, so the first row's 8 differs from it by that number
        // alone. nullopt stands for no scope at all.
        std::optional<CapabilityRoutingScope> scope;
    } cases[] = {
        {"space revision one behind", {}, CapabilityRoutingScope{QStringLiteral("profile"), 3, QStringLiteral("space"), 8}},
        {"another profile", {}, CapabilityRoutingScope{QStringLiteral("other"), 3, QStringLiteral("space"), 9}},
        {"no profile ready", {}, std::nullopt},
        {"rerank model of the embedding worker", [](auto& a) {
             a.mutable_tool_execution()->mutable_managed_compute_egress()->mutable_candidate()->mutable_lan()
                 ->mutable_model()->set_worker_type(brivanta::client::common::WORKER_TYPE_TEXT_EMBEDDING);
         }, sampleScope()},
        {"request of another run", [](auto& a) {
             a.mutable_tool_execution()->mutable_managed_compute_egress()->set_run_id("run-9");
         }, sampleScope()},
        {"another tool name", [](auto& a) { a.mutable_tool_execution()->set_tool_name("shell"); }, sampleScope()},
        {"call id unbound", [](auto& a) { a.set_related_tool_call_id("x"); }, sampleScope()},
        {"call source unspecified", [](auto& a) {
             a.mutable_tool_execution()->set_call_source(llm::TOOL_CALL_SOURCE_UNSPECIFIED);
         }, sampleScope()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scope is set anew for every row and before the tile is built, so the tile starts out
        // in it and nothing carries over from the row before.
        switchScope(c.scope);
        auto* tile = tileFor(mapped(managedComputeApproval("e-1", "run-1"), c.edit));
        EXPECT_FALSE(tile->isCurrent());
        EXPECT_TRUE(showsText(tile, invalidLine()));
        EXPECT_EQ(decision("approve"), nullptr);
        EXPECT_EQ(decision("reject"), nullptr);
        // Every row uses the id "e-1"; a tile left in place could answer the next row's button
        // lookup.
        delete tile;
    }
}

TEST_F(ManagedComputeApprovalTileTest, ASpaceSwitchWhileDecidingDropsTheReply)
{
    // The gate holds the reply back at the fake service, which makes the order certain: decision
    // sent, space switched, reply delivered.
    auto gate = std::make_shared<ReplyGate>();
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::success(
        resolvedReply(managedComputeApproval("e-1", "run-1"), llm::RUN_APPROVAL_STATUS_REJECTED), gate));
    auto* tile = tileFor(mapped(managedComputeApproval("e-1", "run-1")));
    decision("reject")->click();
    // Switching before the call has reached the gate would test a request that may not have been
    // sent yet.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    switchScope(CapabilityRoutingScope{QStringLiteral("profile"), 3, QStringLiteral("space-2"), 1});
    gate->open();
    // A dropped reply leaves no trace in the tile to wait for, so the counting gateway tells when
    // it has come back.
    ASSERT_TRUE(pumpUntil([&] { return gateway.finished == 1; }));
    // The reply said rejected, but the submission stays pending: the outcome belongs to the former
    // space and must not be shown, announced or followed by a reload in the new one.
    EXPECT_EQ(tile->submission(), ManagedComputeApprovalTile::Submission::pending);
    EXPECT_TRUE(showsText(tile, invalidLine()));
    EXPECT_NE(tile->findChild<QWidget*>(QStringLiteral("llm_run_approval_egress_progress")), nullptr);
    EXPECT_EQ(decision("reject"), nullptr);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ManagedComputeApprovalTileTest, AFailedDecisionGivesTheButtonsBack)
{
    runs.resolveApproval.push(UnaryReply<llm::ResolveRunApprovalResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    auto* tile = tileFor(mapped(managedComputeApproval("e-1", "run-1")));
    decision("approve")->click();
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("处理失败: ")));
    // Back to idle rather than resolved, so the user can decide again after the failure.
    EXPECT_EQ(tile->submission(), ManagedComputeApprovalTile::Submission::idle);
    EXPECT_NE(decision("approve"), nullptr);
}

TEST_F(ManagedComputeApprovalTileTest, TheRunApprovalTileHandsTheAskOverAndNeverAutoApprovesIt)
{
    // Auto-approval is switched on for the very run the request belongs to, and before the tile
    // exists, so the tile has every occasion to use it.
    container.read(runAutoApprovalProvider(QStringLiteral("run-1"))).setState(true);
    auto* tile = place(new RunWorkspaceApprovalTile(container, mapped(managedComputeApproval("e-1", "run-1")), seams()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tile->showsManagedCompute());
    EXPECT_NE(tile->findChild<ManagedComputeApprovalTile*>(), nullptr);
    // Events were processed after the tile was placed, so an automatic decision had its chance to
    // start; none may have been sent.
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
    placed.view()->resize(560, 300);
    shoot(QStringLiteral("managed_compute"));
}

} // namespace
} // namespace tolvane::test
