// The trust rules, the run-wide automatic confirmation, the controls of each type and the
// countdown of a question that goes on without an answer: pure tables over the sample approvals.

#include "features/run_workspace/approvals/run_approval_actions.h"
#include "features/run_workspace/approvals/run_approval_deadline.h"
#include "features/run_workspace/approvals/run_approval_labels.h"
#include "features/run_workspace/approvals/run_approval_trust.h"

#include "tests/features/run_workspace/approvals/approval_samples.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using Factory = llm::RunApproval (*)(const std::string&, const std::string&);

// One way to lose trust. `make` builds a sample that is trusted as it stands, and `spoil` changes
// the message before it is mapped, so the rules see the damage as if it had arrived on the wire.
// `name` goes into the trace, since the cases share one loop.
struct TrustCase {
    const char* name;
    Factory make;
    ApprovalEdit spoil;
};

// Makes a file system access for the file change cases. The scope defaults to the project
// workspace, so a case that varies the operation differs from an accepted access in that alone,
// and the one about scope has to name another.
llm::AgentResourceAccess workspace(llm::AgentFileSystemOperation operation, llm::AgentFileSystemScope scope =
                                                                                llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE)
{
    llm::AgentResourceAccess access;
    access.mutable_file_system()->set_operation(operation);
    access.mutable_file_system()->set_scope(scope);
    return access;
}

// Each case breaks exactly one piece of binding evidence of an otherwise trusted approval.
const TrustCase kBroken[] = {
    {"tool call id differs from the related call", trustedToolApproval,
        [](auto& a) { a.set_related_tool_call_id("call-other"); }},
    {"tool call id empty on both sides", trustedToolApproval,
        [](auto& a) { a.mutable_tool_execution()->clear_tool_call_id(); a.clear_related_tool_call_id(); }},
    {"tool name empty", trustedToolApproval, [](auto& a) { a.mutable_tool_execution()->clear_tool_name(); }},
    {"approval kind 0", trustedToolApproval, [](auto& a) { a.mutable_tool_execution()->set_approval_kind(0); }},
    {"tool risk unspecified", trustedToolApproval,
        [](auto& a) { a.mutable_tool_execution()->set_risk_level(llm::TOOL_RISK_LEVEL_UNSPECIFIED); }},
    {"call source unspecified", trustedToolApproval,
        [](auto& a) { a.mutable_tool_execution()->set_call_source(llm::TOOL_CALL_SOURCE_UNSPECIFIED); }},
    {"tool review missing", trustedToolApproval, [](auto& a) { a.mutable_tool_execution()->clear_review(); }},
    {"tool review not advisory", trustedToolApproval,
        [](auto& a) { a.mutable_tool_execution()->mutable_review()->set_advisory_only(false); }},
    {"hook invocation empty", trustedLifecycleHookApproval,
        [](auto& a) { a.mutable_lifecycle_hook()->clear_invocation_id(); }},
    {"hook handler empty", trustedLifecycleHookApproval, [](auto& a) { a.mutable_lifecycle_hook()->clear_handler_id(); }},
    {"hook event unspecified", trustedLifecycleHookApproval,
        [](auto& a) { a.mutable_lifecycle_hook()->set_event_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_UNSPECIFIED); }},
    {"hook evaluations in another order", trustedLifecycleHookApproval,
        [](auto& a) {
            // Swapping keeps the set of evaluations complete, so the order is the one thing that
            // can cost this approval its trust.
            auto* evaluations = a.mutable_lifecycle_hook()->mutable_review()->mutable_permission_evaluations();
            evaluations->SwapElements(0, 1);
        }},
    {"hook one evaluation short", trustedLifecycleHookApproval,
        [](auto& a) { a.mutable_lifecycle_hook()->mutable_review()->mutable_permission_evaluations()->RemoveLast(); }},
    {"hook review untrusted", trustedLifecycleHookApproval,
        [](auto& a) { a.mutable_lifecycle_hook()->mutable_review()->clear_history_evidence(); }},
    {"file review digest 31 bytes", trustedFileChangesApproval,
        [](auto& a) { a.mutable_file_changes()->set_review_sha256(std::string(31, 'd')); }},
    {"no files", trustedFileChangesApproval, [](auto& a) { a.mutable_file_changes()->set_total_files(0); }},
    {"two write accesses", trustedFileChangesApproval,
        [](auto& a) {
            *a.mutable_file_changes()->mutable_required_accesses(1) = workspace(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE);
        }},
    {"write outside the project workspace", trustedFileChangesApproval,
        [](auto& a) {
            *a.mutable_file_changes()->mutable_required_accesses(0) =
                workspace(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE, llm::AGENT_FILE_SYSTEM_SCOPE_TEMPORARY);
        }},
    {"execute access", trustedFileChangesApproval,
        [](auto& a) {
            *a.mutable_file_changes()->mutable_required_accesses(0) = workspace(llm::AGENT_FILE_SYSTEM_OPERATION_EXECUTE);
        }},
    {"network access", trustedFileChangesApproval,
        [](auto& a) { a.mutable_file_changes()->mutable_required_accesses(0)->mutable_network(); }},
    {"no accesses", trustedFileChangesApproval, [](auto& a) { a.mutable_file_changes()->clear_required_accesses(); }},
    {"action id differs from the artifact", trustedConnectorActionApproval,
        [](auto& a) { a.set_related_artifact_id("action-other"); }},
    {"action digest empty", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->clear_action_sha256(); }},
    {"integration empty", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->clear_integration_id(); }},
    {"kind unspecified", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->set_kind(llm::AGENT_INTEGRATION_KIND_UNSPECIFIED); }},
    {"operation unspecified", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->set_operation(llm::AGENT_INTEGRATION_OPERATION_UNSPECIFIED); }},
    {"no target", trustedConnectorActionApproval, [](auto& a) { a.mutable_connector_action()->clear_target(); }},
    {"account revision 0", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->set_account_revision(0); }},
    {"capability digest 33 bytes", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->set_capability_sha256(std::string(33, 'c')); }},
    {"profile revision 0", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->set_permission_profile_revision(0); }},
    {"profile digest empty", trustedConnectorActionApproval,
        [](auto& a) { a.mutable_connector_action()->clear_permission_profile_sha256(); }},
    {"details missing", trustedConnectorActionApproval, [](auto& a) { a.clear_connector_action(); }},
};

TEST(RunApprovalTrust, EveryTrustedSampleIsOfferedAndAutoApprovable)
{
    // These are the four types whose trust hangs on evidence. Their samples have to pass here for
    // the broken cases below to mean anything: otherwise an approval could be refused for a reason
    // other than the edit.
    for (Factory make : {trustedToolApproval, trustedLifecycleHookApproval, trustedFileChangesApproval,
             trustedConnectorActionApproval}) {
        const RunApproval approval = mapped(make("a-1", kFakeApprovalRun));
        // The id is the same in each round, so the type number is what tells the rounds apart.
        SCOPED_TRACE(approval.approvalId.toStdString() + " type " + std::to_string(int(approval.type)));
        EXPECT_TRUE(hasTrustedIdentity(approval));
        EXPECT_TRUE(canAutoApprove(approval));
        // The three controls are to reject, to confirm automatically for the run and to approve.
        // The two flags say that no deadline has passed and that the controls are not turned off.
        EXPECT_EQ(approvalActions(approval, false, false).size(), 3u);
    }
}

TEST(RunApprovalTrust, OneBrokenPieceOfEvidenceWithdrawsEveryDecision)
{
    // Each edit is applied to a fresh sample, so no damage carries over from one case to the next.
    // The digests of 31 and 33 bytes lie one byte to either side of the 32 bytes of a SHA-256,
    // which shows that the length must match exactly and not just reach a minimum.
    for (const auto& broken : kBroken) {
        SCOPED_TRACE(broken.name);
        const RunApproval approval = mapped(broken.make("a-1", kFakeApprovalRun), broken.spoil);
        EXPECT_FALSE(hasTrustedIdentity(approval));
        // The list is empty, not turned off: without trust even the rejection is withdrawn. A
        // change that offers a control here would let the user decide on something that is not
        // bound to its evidence.
        EXPECT_TRUE(approvalActions(approval, false, false).empty());
        EXPECT_FALSE(canAutoApprove(approval));
    }
}

TEST(RunApprovalTrust, AnUnboundApprovalSaysWhyInItsSubtitle)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One broken sample for each type that needs evidence, since each has its own sentence.
    const struct {
        Factory make;
        ApprovalEdit spoil;
        QString subtitle;
    } cases[] = {
        {trustedToolApproval, [](auto& a) { a.set_related_tool_call_id("call-other"); },
            QStringLiteral("工具审批元数据不完整，已禁止批准。")},
        {trustedLifecycleHookApproval, [](auto& a) { a.mutable_lifecycle_hook()->clear_hook_id(); },
            QStringLiteral("Lifecycle Hook 权限证据不完整，已禁止批准。")},
        {trustedFileChangesApproval, [](auto& a) { a.mutable_file_changes()->set_total_files(0); },
            QStringLiteral("文件变更审批证据不完整，已禁止批准。")},
        {trustedConnectorActionApproval, [](auto& a) { a.mutable_connector_action()->clear_integration_id(); },
            QStringLiteral("连接器动作绑定证据不完整，已禁止批准。")},
    };
    // The whole subtitle is compared, so the sentence has to stand alone: none of the approval's
    // other details may be shown beside it.
    for (const auto& c : cases)
        EXPECT_EQ(approvalSubtitle(mapped(c.make("a-1", kFakeApprovalRun), c.spoil), now, Language::LANGUAGE_ZH_CN),
            c.subtitle);
}

TEST(RunApprovalTrust, FileChangesAcceptOneWriteAndOneDelete)
{
    const RunApproval approval = mapped(trustedFileChangesApproval("a-1", kFakeApprovalRun), [](auto& a) {
        // Replaces the sample's accesses with a single delete. A delete without a write is enough,
        // while the table above shows that two writes, an execute access or an empty list are
        // refused.
        a.mutable_file_changes()->clear_required_accesses();
        *a.mutable_file_changes()->add_required_accesses() = workspace(llm::AGENT_FILE_SYSTEM_OPERATION_DELETE);
    });
    EXPECT_TRUE(hasTrustedFileChangesApprovalIdentity(approval));
    // The count of 3 comes from the sample, and the sentence names both write and delete whichever
    // of them is required.
    EXPECT_EQ(approvalSubtitle(approval, QDateTime::currentDateTimeUtc(), Language::LANGUAGE_ZH_CN),
        QStringLiteral("已绑定 3 个文件的审阅摘要；应用前会再次验证项目工作区写入/删除权限。"));
}

TEST(RunApprovalAutoConfirmation, CoversOnlyPendingBoundActionsOfARun)
{
    // Automatic confirmation needs a pending approval that belongs to a run: the same agent step
    // fails with an empty run id, and again once it is approved. Cost, data processing, manual
    // confirmation, user input and managed compute stay out even when pending in a run, because
    // the user has to decide on each of them.
    const struct {
        const char* name;
        RunApproval approval;
        bool expected;
    } cases[] = {
        {"agent step", mapped(agentStepApproval("a", kFakeApprovalRun)), true},
        {"tool", mapped(trustedToolApproval("a", kFakeApprovalRun)), true},
        {"agent step without run", mapped(agentStepApproval("a", "")), false},
        {"agent step approved already",
            mapped(agentStepApproval("a", kFakeApprovalRun), [](auto& a) { a.set_status(llm::RUN_APPROVAL_STATUS_APPROVED); }),
            false},
        {"run cost", mapped(runCostApproval("a", kFakeApprovalRun)), false},
        {"data processing", mapped(dataProcessingApproval("a", kFakeApprovalRun)), false},
        {"manual", mapped(manualApproval("a", kFakeApprovalRun)), false},
        {"user input", mapped(userInputApproval("a", kFakeApprovalRun)), false},
        {"managed compute", mapped(managedComputeApproval("a", kFakeApprovalRun)), false},
        // Bound as a tool call in every other respect: still the user's own decision.
        {"managed compute named only by its tool",
            mapped(trustedToolApproval("a", kFakeApprovalRun),
                [](auto& a) { a.mutable_tool_execution()->set_tool_name("managed_rag_remote_inference"); }),
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canAutoApprove(c.approval), c.expected);
    }
}

QStringList labelsOf(const std::vector<ApprovalAction>& actions)
{
    QStringList labels;
    // A control that is turned off gets the suffix "(off)", so one list of strings covers label,
    // order and state. A control without a label gives an empty string and still holds its place
    // in the list.
    for (const auto& action : actions)
        labels << action.label + (action.enabled ? QString() : QStringLiteral("(off)"));
    return labels;
}

TEST(RunApprovalActions, EachTypeOffersItsControlsInOrder)
{
    const auto userInput = mapped(userInputApproval("a", kFakeApprovalRun), [](auto& a) {
        a.mutable_mcp_elicitation()->set_mode(llm::MCP_ELICITATION_MODE_URL_AUTHENTICATION);
    });
    // An empty list means that the tile offers nothing. It is expected for manual confirmations,
    // for the cost limit type and for a step that is no longer pending. The sample's cost is 120,
    // so a balance of 119 is one short: approval is turned off under another label, while the
    // rejection still works. A missing quote is treated in the same way, so an unknown cost can't
    // be approved.
    const struct {
        const char* name;
        RunApproval approval;
        QStringList labels;
    } cases[] = {
        {"step", mapped(agentStepApproval("a", kFakeApprovalRun)), {"拒绝", "本轮自动确认", "通过"}},
        {"cost", mapped(runCostApproval("a", kFakeApprovalRun)), {"拒绝", "批准并执行"}},
        {"cost beyond the balance",
            mapped(runCostApproval("a", kFakeApprovalRun), [](auto& a) { a.mutable_cost_quote()->set_available_balance(119); }),
            {"拒绝", "积分不足(off)"}},
        {"cost without a quote", mapped(runCostApproval("a", kFakeApprovalRun), [](auto& a) { a.clear_cost_quote(); }),
            {"拒绝", "积分不足(off)"}},
        {"data processing", mapped(dataProcessingApproval("a", kFakeApprovalRun)), {"不发送", "仅本轮允许"}},
        {"questions with an authentication page", userInput, {"Open authentication", "", "Cancel", "提交回答"}},
        {"manual", mapped(manualApproval("a", kFakeApprovalRun)), {}},
        {"cost limit",
            mapped(runCostApproval("a", kFakeApprovalRun), [](auto& a) { a.set_type(llm::RUN_APPROVAL_TYPE_RUN_COST_LIMIT); }),
            {}},
        {"rejected already",
            mapped(agentStepApproval("a", kFakeApprovalRun), [](auto& a) { a.set_status(llm::RUN_APPROVAL_STATUS_REJECTED); }),
            {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labelsOf(approvalActions(c.approval, false, false)), c.labels);
    }
    // The last flag turns the controls off but leaves them in place and in order. A deadline that
    // has passed, given by the flag before it, takes them away instead.
    EXPECT_EQ(labelsOf(approvalActions(mapped(agentStepApproval("a", kFakeApprovalRun)), false, true)),
        (QStringList{"拒绝(off)", "本轮自动确认(off)", "通过(off)"}));
}

TEST(RunApprovalTitles, FollowTheTypeWhenTheApprovalHasNone)
{
    // The title "x" is ignored: data processing keeps its own title, so the sender of the approval
    // can't reword what the user is asked to allow.
    EXPECT_EQ(approvalTitle(mapped(dataProcessingApproval("a", kFakeApprovalRun), [](auto& a) { a.set_title("x"); })),
        QStringLiteral("确认远端数据处理"));
    EXPECT_EQ(approvalTitle(mapped(trustedFileChangesApproval("a", kFakeApprovalRun))), QStringLiteral("文件变更"));
    EXPECT_EQ(approvalTitle(mapped(manualApproval("a", kFakeApprovalRun))), QStringLiteral("人工确认"));
    EXPECT_EQ(approvalRiskText(RunApprovalRiskLevel::high), QStringLiteral("高风险"));
    // An unspecified risk gives no text at all, so it can't be mistaken for a low one.
    EXPECT_EQ(approvalRiskText(RunApprovalRiskLevel::unspecified), QString());
}

// Sets both parts that a deadline needs besides the creation time, which comes from the sample.
// The timeout is counted from that time and not from the moment of the call.
RunApproval questionWithDeadline(std::uint64_t timeoutMs)
{
    return mapped(userInputApproval("a", kFakeApprovalRun), [timeoutMs](auto& a) {
        a.mutable_auto_resolution()->set_timeout_ms(timeoutMs);
        a.mutable_auto_resolution()->set_action(llm::USER_QUESTION_AUTO_RESOLUTION_ACTION_CONTINUE_WITHOUT_ANSWER);
    });
}

TEST(RunApprovalCountdown, ReadsWholeSecondsRoundedUp)
{
    const RunApproval approval = questionWithDeadline(10'000);
    const QDateTime created = *approval.createdAt;
    const auto deadline = autoResolutionDeadline(approval);
    // The deadline is optional and is dereferenced in the loop, so the test has to stop here when
    // there is none.
    ASSERT_TRUE(deadline);
    // With 10,000 ms in all, 8,500 elapsed leave 1,500, which reads 2, and 9,999 elapsed leave 1
    // ms, which still reads 1. Zero is thus reached only at the deadline itself, and that instant
    // already counts as passed. At 12,000 the result stays 0 and does not turn to -2.
    const struct {
        qint64 elapsedMs;
        qint64 seconds;
        bool passed;
    } cases[] = {{0, 10, false}, {8'500, 2, false}, {8'999, 2, false}, {9'000, 1, false}, {9'999, 1, false},
        {10'000, 0, true}, {12'000, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        const QDateTime now = created.addMSecs(c.elapsedMs);
        EXPECT_EQ(remainingSeconds(*deadline, now), c.seconds);
        EXPECT_EQ(deadlineHasPassed(deadline, now), c.passed);
        // The controls must go at the very moment the deadline counts as passed: earlier would
        // cost the user time to answer, later would offer an answer that is no longer awaited.
        EXPECT_EQ(approvalActions(approval, deadlineHasPassed(deadline, now), false).empty(), c.passed);
    }
    // 1,500 ms are left, so the second line reads 2s. The first line is the approval's usual text,
    // and the countdown is added below it.
    EXPECT_EQ(approvalSubtitle(approval, created.addMSecs(8'500), Language::LANGUAGE_ZH_CN),
        QStringLiteral("需要你补充一些信息\nContinues without an answer in 2s"));
    // At zero the line changes its wording and does not read 0s.
    EXPECT_EQ(approvalSubtitle(approval, created.addMSecs(10'000), Language::LANGUAGE_ZH_CN),
        QStringLiteral("需要你补充一些信息\nContinuing without an answer…"));
}

TEST(RunApprovalCountdown, ExistsOnlyForContinuingWithoutAnAnswer)
{
    EXPECT_FALSE(autoResolutionDeadline(mapped(userInputApproval("a", kFakeApprovalRun))));
    // A timeout without an action gives no deadline, as nothing says that the run goes on by
    // itself.
    EXPECT_FALSE(autoResolutionDeadline(mapped(userInputApproval("a", kFakeApprovalRun), [](auto& a) {
        a.mutable_auto_resolution()->set_timeout_ms(1000);
    })));
    RunApproval undated = questionWithDeadline(1000);
    // Timeout and action are both there, but without a creation time there is no point to count
    // from.
    undated.createdAt.reset();
    EXPECT_FALSE(autoResolutionDeadline(undated));
    // With no deadline the countdown line is left out altogether, and no empty line remains below
    // the text.
    EXPECT_EQ(approvalSubtitle(undated, QDateTime::currentDateTimeUtc(), Language::LANGUAGE_ZH_CN),
        QStringLiteral("需要你补充一些信息"));
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

TEST(RunApprovalSubtitles, ABoundApprovalNamesWhatItDecides)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Split into lines because the places matter: what the tool is and what the review found come
    // first, ahead of the parts marked as untrusted.
    const QStringList tool = approvalSubtitle(mapped(trustedToolApproval("t", kFakeApprovalRun)), now,
        Language::LANGUAGE_ZH_CN).split('\n');
    EXPECT_EQ(tool.first(), QStringLiteral("工具: shell"));
    EXPECT_EQ(tool[1], QStringLiteral("列出工作区文件"));
    EXPECT_EQ(tool[2], QStringLiteral("只读安全审查: 需要人工复核"));
    // The reasons of the review are looked up by content, so this line may move among the others
    // without failing the test.
    EXPECT_TRUE(tool.contains(QStringLiteral("• 宿主策略要求用户作出最终决定")));
    // The untrusted parts last, each under its label; arguments were empty and are left out.
    EXPECT_EQ(tool.mid(tool.size() - 4), (QStringList{QStringLiteral("不可信命令:"), QStringLiteral("ls -la"),
                                             QStringLiteral("不可信工作目录:"), QStringLiteral("/work/project")}));

    // The full text is compared, opening sentence included: it tells the user that the approval
    // holds for this one call and changes no permission.
    EXPECT_EQ(approvalSubtitle(mapped(trustedLifecycleHookApproval("h", kFakeApprovalRun)), now, Language::LANGUAGE_ZH_CN),
        QStringLiteral("仅批准当前调用；不会修改权限配置，也不会授权后续调用。\nHook: format-on-save\n"
                       "受管处理器: managed-formatter\n事件: toolCompleted\nInvocation: inv-h"));
    // The sentence names the integration and the target, the same two pieces of evidence whose
    // loss withdraws the decision in the cases above.
    EXPECT_EQ(approvalSubtitle(mapped(trustedConnectorActionApproval("c", kFakeApprovalRun)), now, Language::LANGUAGE_ZH_CN),
        QStringLiteral("mail 将对 inbox/drafts/42 执行一次受限动作；批准仅绑定此动作摘要。"));
    // The quoted 120 lies below both the balance of 500 and the limit of 200, which is why the
    // unchanged sample can be approved.
    EXPECT_EQ(approvalSubtitle(mapped(runCostApproval("r", kFakeApprovalRun)), now, Language::LANGUAGE_ZH_CN),
        QStringLiteral("本轮预计消耗积分\n联网检索: 120\n可用 500 / 上限 200"));
}

} // namespace
} // namespace tolvane::test
