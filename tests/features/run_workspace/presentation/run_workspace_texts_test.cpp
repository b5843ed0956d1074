// The tiles' texts from their values: sizes, durations, window ids, settlement lines, a tool
// call's outcome and detail, and the workspace failure message.

#include "features/run_workspace/presentation/tiles/run_workspace_texts.h"

#include "features/chat/presentation/message/stream_failure_text.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Calls the text functions directly with chosen values and compares whole strings, without a panel
// or a fixture. The expected texts are Chinese and no test sets a language. Each test stands
// alone, but within one the same window or tool call is often changed further from check to check,
// so earlier settings still count in later expectations.
TEST(RunWorkspaceTexts, SizesAndDurationsChangeUnitAtTheirBounds)
{
    // The unit follows from the byte count before rounding: 1048575 is one byte short of a MiB, so
    // it stays in KiB and rounds up to 1024.0.
    const std::pair<std::int64_t, const char*> sizes[] = {
        {1023, "1023 B"}, {1024, "1.0 KiB"}, {1048575, "1024.0 KiB"}, {1048576, "1.0 MiB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(workspaceByteSize(bytes), QString::fromLatin1(text)) << bytes;
    // Two decimals below 10000 ms, one from there on. 9999 ms is still below, so 9.999 rounds to
    // "10.00 s", while 10000 gives "10.0 s".
    const std::pair<std::int64_t, const char*> durations[] = {
        {999, "999 ms"}, {1000, "1.00 s"}, {1500, "1.50 s"}, {9999, "10.00 s"}, {10000, "10.0 s"}, {12345, "12.3 s"}};
    for (const auto& [ms, text] : durations)
        EXPECT_EQ(workspaceDurationLabel(ms), QString::fromLatin1(text)) << ms;
}

TEST(RunWorkspaceTexts, TheWindowIdentityShowsTrimmedShortIdsAndADashForNoPreviousWindow)
{
    // Trimmed first and then cut to eight characters; the other way round the leading spaces would
    // use up two of them.
    EXPECT_EQ(shortWindowId(QStringLiteral("  abcdefghijk ")), QStringLiteral("abcdefgh"));
    RunContextWindow window;
    window.windowId = QStringLiteral("  abcdefghijk ");
    window.autoCompactLimit = 90;
    window.recentHistoryTarget = 30;
    // The model window has no value yet and its part is left out, while the missing previous
    // window shows as a dash.
    EXPECT_EQ(contextWindowDetail(window),
              QStringLiteral("未知 · 自动压缩阈值 90 · 近期上下文目标 30 · 窗口 abcdefgh ← -"));
    window.metadataSource = RunContextWindowMetadataSource::verifiedProvider;
    window.modelContextWindow = 128000;
    window.compressionRecommended = true;
    window.lifecycle = RunContextWindowLifecycle::checkpointCreated;
    // An empty id drops the whole window part, the arrow and dash included.
    window.windowId.clear();
    EXPECT_EQ(contextWindowDetail(window), QStringLiteral("AI 服务已验证 · 模型窗口 128000 · 自动压缩阈值 90 · "
                                                          "近期上下文目标 30 · 本轮已整理上下文 · 已达到后台压缩阈值"));
}

TEST(RunWorkspaceTexts, TheUncollectedPartAppearsFromOneCredit)
{
    // Reserved, settled, released and uncollected, in this order: 5 = 4 + 1 + 0. An uncollected 0
    // is left out, but a released 0 is written, as the next line shows.
    EXPECT_EQ(settlementLine(RunCostSettlementState::committed, {5, 4, 1, 0}),
              QStringLiteral("已结算 · 预留 5 · 已结算 4 · 已释放 1"));
    EXPECT_EQ(settlementLine(RunCostSettlementState::uncollected, {5, 2, 0, 3}),
              QStringLiteral("未收 · 预留 5 · 已结算 2 · 已释放 0 · 未收 3"));
    EXPECT_EQ(settlementLabel(RunCostSettlementState::unspecified), QStringLiteral("无费用终态"));
    EXPECT_TRUE(settlementIsError(RunCostSettlementState::partial));
    EXPECT_FALSE(settlementIsError(RunCostSettlementState::committed));
}

TEST(RunWorkspaceTexts, AToolCallsOutcomeFollowsItsTerminalThenOutcomeThenStatus)
{
    RunToolCall call;
    call.toolName = QStringLiteral("shell");
    call.status = RunToolCallStatus::completed;
    call.success = false;
    // Unspecified outcome, completed status, not successful: completed, with the failure as detail.
    EXPECT_EQ(toolCallOutcomeLabel(call), QStringLiteral("已完成"));
    EXPECT_EQ(toolCallDetail(call), localizedToolFailureMessage(std::nullopt));
    // The glyph follows the failed success flag although the label says completed.
    EXPECT_EQ(toolCallGlyph(call), QStringLiteral("error"));

    // The outcome now wins over the completed status, and the detail names the tool instead of the
    // general failure.
    call.outcome = ToolCallOutcome::blocked;
    EXPECT_EQ(toolCallOutcomeLabel(call), QStringLiteral("已阻止"));
    EXPECT_EQ(toolCallDetail(call), QStringLiteral("shell 已被宿主安全策略阻止"));

    // A running terminal process wins over the blocked outcome, which is still set along with the
    // failed flag.
    call.terminal = TerminalToolResult{.processState = TerminalProcessState::running,
                                       .isolationMode = TerminalIsolationMode::readOnly,
                                       .terminalMode = TerminalMode::pty, .terminalRows = 24, .terminalColumns = 80};
    call.source = ToolCallSource::subAgent;
    call.replayed = true;
    EXPECT_EQ(toolCallOutcomeLabel(call), QStringLiteral("执行中"));
    EXPECT_EQ(toolCallGlyph(call), QStringLiteral("sync"));
    // Parts in a fixed order, the terminal size as columns by rows: 80×24.
    EXPECT_EQ(toolCallSubtitle(call),
              QStringLiteral("子 Agent 调用 · 只读隔离 · PTY 80×24 · shell 已从执行日志恢复 · 后台终端进程仍在执行"));

    // A fresh call, so that no terminal, source or replay mark from above reaches the detail.
    RunToolCall truncated;
    truncated.success = true;
    truncated.outcome = ToolCallOutcome::completed;
    truncated.resultTruncated = true;
    truncated.resultOriginalBytes = 4096;
    EXPECT_EQ(toolCallDetail(truncated), QStringLiteral("结果已按边界截断（原始 4096 字节）"));
    EXPECT_EQ(toolCallGlyph(truncated), QStringLiteral("build"));
}

TEST(RunWorkspaceTexts, AWorkspaceFailureWithoutARealCodeIsAnInternalOne)
{
    namespace common = brivanta::client::common;
    // No code, success and unspecified name no cause, so all three give this one text; a code that
    // names a cause has its own text and number.
    const QString internal = QStringLiteral("暂时无法读取工作区 Git 状态，请稍后重试（诊断编号：BV-2000）");
    EXPECT_EQ(localizedWorkspaceFailureMessage(std::nullopt), internal);
    EXPECT_EQ(localizedWorkspaceFailureMessage(common::ERROR_CODE_SUCCESS), internal);
    EXPECT_EQ(localizedWorkspaceFailureMessage(common::ERROR_CODE_UNSPECIFIED), internal);
    EXPECT_EQ(localizedWorkspaceFailureMessage(common::ERROR_CODE_PERMISSION_DENIED),
              QStringLiteral("无法访问工作区，请检查文件夹权限（诊断编号：BV-3006）"));
    EXPECT_EQ(localizedWorkspaceFailureMessage(common::ERROR_CODE_RESOURCE_NOT_FOUND),
              QStringLiteral("无法读取工作区 Git 仓库，请检查工作区设置（诊断编号：BV-6000）"));
}

} // namespace
} // namespace tolvane
