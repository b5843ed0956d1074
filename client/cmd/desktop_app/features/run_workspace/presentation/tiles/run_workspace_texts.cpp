/*
 * Turns run, cost, context window, tool call and instruction source values into the localized
 * lines a run workspace shows. Apart from the byte, duration and window id formatters, the
 * functions get their words through tr, giving it a key and a Chinese text. They keep no state, so
 * the same value in the same language gives the same text and calls may come in any order. Enum
 * values with no words of their own end in a general text or add no part. For tool calls, the
 * label, the detail and the glyph each test for a running terminal first, and the subtitle builds
 * on the detail.
 */
#include "features/run_workspace/presentation/tiles/run_workspace_texts.h"

#include "features/chat/presentation/message/stream_failure_text.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/diagnostic_id.h"

#include <QStringList>

namespace tolvane {

namespace common = brivanta::client::common;

namespace {

// Separates the parts in contextWindowDetail and toolCallSubtitle. The texts in settlementLine
// spell the same separator out, so a change here has to be made there too for the lines to look
// alike.
const QString kJoin = QStringLiteral(" · ");

QString unknownText()
{
    return tolvane::tr(QStringLiteral("common.unknown"), QStringLiteral("未知"));
}

// A call without a terminal counts as not running. This is tested before the outcome because the
// call can have its outcome while the process it started still runs.
bool terminalRunning(const RunToolCall& call)
{
    return call.terminal && call.terminal->processState == TerminalProcessState::running;
}

// This and the four texts below are shared by the outcome switch and the status switch in
// toolCallOutcomeLabel, so a state reads the same whichever field supplied it.
QString runningText()
{
    return tolvane::tr(QStringLiteral("llm.tool.outcome.running"), QStringLiteral("执行中"));
}
QString completedText()
{
    return tolvane::tr(QStringLiteral("llm.tool.outcome.completed"), QStringLiteral("已完成"));
}
QString blockedText()
{
    return tolvane::tr(QStringLiteral("llm.tool.outcome.blocked"), QStringLiteral("已阻止"));
}
QString failedText()
{
    return tolvane::tr(QStringLiteral("llm.tool.outcome.failed"), QStringLiteral("失败"));
}
QString abortedText()
{
    return tolvane::tr(QStringLiteral("llm.tool.outcome.aborted"), QStringLiteral("已取消"));
}

} // namespace

// Steps are binary: 1023 gives "1023 B", 1024 gives "1.0 KiB" and 1572864 gives "1.5 MiB". The
// unit is picked before rounding, and MiB is the largest, so 1073741824 reads "1024.0 MiB".
QString workspaceByteSize(std::int64_t bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024, 'f', 1) + QStringLiteral(" KiB");
    return QString::number(double(bytes) / 1048576, 'f', 1) + QStringLiteral(" MiB");
}

// Below one second the whole milliseconds are kept, as in "999 ms". There is no minute step, so
// 90000 reads "90.0 s".
QString workspaceDurationLabel(std::int64_t ms)
{
    if (ms < 1000)
        return QString::number(ms) + QStringLiteral(" ms");
    const double seconds = double(ms) / 1000;
    // Two decimals below ten seconds and one from there on keep the label short: 1234 gives "1.23
    // s" and 12345 gives "12.3 s".
    return QString::number(seconds, 'f', seconds >= 10 ? 1 : 2) + QStringLiteral(" s");
}

QString shortWindowId(const QString& id)
{
    // Trimming comes before the cut, so leading spaces don't use up any of the eight characters.
    // An id of eight or fewer is returned whole, and a blank one becomes empty.
    const QString trimmed = id.trimmed();
    return trimmed.size() > 8 ? trimmed.left(8) : trimmed;
}

QString settlementLabel(RunCostSettlementState state)
{
    switch (state) {
    case RunCostSettlementState::reserved:
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.settlement.reserved"), QStringLiteral("待结算"));
    case RunCostSettlementState::committed:
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.settlement.committed"), QStringLiteral("已结算"));
    case RunCostSettlementState::released:
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.settlement.released"), QStringLiteral("已释放"));
    case RunCostSettlementState::partial:
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.settlement.partial"), QStringLiteral("部分结算"));
    case RunCostSettlementState::uncollected:
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.settlement.uncollected"), QStringLiteral("未收"));
    // There is no default, so a compiler that warns about unhandled enumerators can point here
    // when the enum grows. This value, and one outside the enum, gets the text after the switch.
    case RunCostSettlementState::unspecified: break;
    }
    return tolvane::tr(QStringLiteral("llm.run_workspace.cost.settlement.unspecified"), QStringLiteral("无费用终态"));
}

// One text per line, not parts joined, so that a language switch finds the whole line again.
QString settlementLine(RunCostSettlementState state, const SettlementAmounts& amounts)
{
    // The state label is translated first and then goes in as an argument. The names here must
    // match the placeholders in both texts below.
    TrArgs args{{QStringLiteral("state"), settlementLabel(state)}, {QStringLiteral("reserved"), qlonglong(amounts.reserved)},
                {QStringLiteral("committed"), qlonglong(amounts.committed)}, {QStringLiteral("released"), qlonglong(amounts.released)}};
    // The amount decides which text is used, not the state. With 100 reserved, 80 committed, 20
    // released and 0 uncollected the line has four parts; with 5 uncollected it gets the fifth.
    if (amounts.uncollected < 1) {
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.summary"),
                           QStringLiteral("{state} · 预留 {reserved} · 已结算 {committed} · 已释放 {released}"), args);
    }
    args.append({QStringLiteral("uncollected"), qlonglong(amounts.uncollected)});
    return tolvane::tr(QStringLiteral("llm.run_workspace.cost.summary_uncollected"),
                       QStringLiteral("{state} · 预留 {reserved} · 已结算 {committed} · 已释放 {released} · 未收 {uncollected}"), args);
}

// Looks at the state alone. A committed state is no error here even when settlementLine shows an
// uncollected amount beside it.
bool settlementIsError(RunCostSettlementState state)
{
    return state == RunCostSettlementState::partial || state == RunCostSettlementState::uncollected;
}

QString restartDecisionLabel(RunRestartRecoveryDecision decision)
{
    switch (decision) {
    case RunRestartRecoveryDecision::resumedFromCheckpoint:
        return tolvane::tr(QStringLiteral("llm.run_workspace.timing.restart_resumed"), QStringLiteral("已从上下文存档恢复"));
    case RunRestartRecoveryDecision::interruptedCheckpointUnavailable:
        return tolvane::tr(QStringLiteral("llm.run_workspace.timing.restart_checkpoint_unavailable"),
                  QStringLiteral("上下文存档不可用，已中断"));
    case RunRestartRecoveryDecision::interruptedUnsafeToReplay:
        return tolvane::tr(QStringLiteral("llm.run_workspace.timing.restart_unsafe_to_replay"), QStringLiteral("不可安全重放，已中断"));
    case RunRestartRecoveryDecision::interruptedSecretInputRequired:
        return tolvane::tr(QStringLiteral("llm.run_workspace.timing.restart_secret_input_required"),
                  QStringLiteral("需要重新安全输入，已中断"));
    // Every other decision reads as not applicable. A newly added decision will do so too, without
    // a compiler warning because of the default, until it gets its own case.
    default: break;
    }
    return tolvane::tr(QStringLiteral("llm.run_workspace.timing.restart_not_applicable"), QStringLiteral("不适用"));
}

// Collects the parts in a fixed order: metadata source, limits, lifecycle, window ids and the
// compression hint. The source, the compact limit and the recent target are added for every
// window, so the list is never empty.
QString contextWindowDetail(const RunContextWindow& window)
{
    QStringList parts;
    switch (window.metadataSource) {
    case RunContextWindowMetadataSource::verifiedProvider:
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.verified_provider"), QStringLiteral("AI 服务已验证"));
        break;
    case RunContextWindowMetadataSource::conservativeFallback:
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.conservative_fallback"), QStringLiteral("宿主保守边界"));
        break;
    default: parts << unknownText();
    }
    // A model window of zero or less is left out instead of being shown as a limit. The two
    // figures after it are shown even at zero.
    if (window.modelContextWindow > 0) {
        // The number is both built into the given text and passed as count for a translation that
        // has the placeholder. Both must come from the same field, or languages would show
        // different figures. The next two parts work the same way.
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.model_limit"),
                    QStringLiteral("模型窗口 ") + QString::number(window.modelContextWindow),
                    {{QStringLiteral("count"), window.modelContextWindow}});
    }
    parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.compact_limit"),
                QStringLiteral("自动压缩阈值 ") + QString::number(window.autoCompactLimit),
                {{QStringLiteral("count"), window.autoCompactLimit}});
    parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.recent_target"),
                QStringLiteral("近期上下文目标 ") + QString::number(window.recentHistoryTarget),
                {{QStringLiteral("count"), window.recentHistoryTarget}});
    switch (window.lifecycle) {
    case RunContextWindowLifecycle::initial:
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.initial"), QStringLiteral("初始窗口"));
        break;
    case RunContextWindowLifecycle::checkpointRestored:
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.checkpoint_restored"), QStringLiteral("已恢复整理后的上下文"));
        break;
    case RunContextWindowLifecycle::checkpointCreated:
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.checkpoint_created"), QStringLiteral("本轮已整理上下文"));
        break;
    // Unlike the metadata source, a lifecycle with no case adds no part at all.
    default: break;
    }
    // Without a current id the whole part is dropped, even if a previous id is set. With current
    // "a1b2c3d4e5" and no previous one, the part ends in "a1b2c3d4 ← -".
    if (!window.windowId.isEmpty()) {
        const QString current = shortWindowId(window.windowId);
        const QString previous = window.previousWindowId.isEmpty() ? QStringLiteral("-") : shortWindowId(window.previousWindowId);
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.identity"),
                    QStringLiteral("窗口 ") + current + QStringLiteral(" ← ") + previous,
                    {{QStringLiteral("current"), current}, {QStringLiteral("previous"), previous}});
    }
    if (window.compressionRecommended) {
        parts << tolvane::tr(QStringLiteral("llm.run_workspace.context_window.compression_recommended"),
                    QStringLiteral("已达到后台压缩阈值"));
    }
    return joinedParts(parts, kJoin);
}

// Asks three fields in turn: the terminal process, the outcome, then the status. A completed call
// whose terminal process still runs is therefore labelled as running.
QString toolCallOutcomeLabel(const RunToolCall& call)
{
    if (terminalRunning(call))
        return runningText();
    switch (call.outcome) {
    case ToolCallOutcome::completed: return completedText();
    case ToolCallOutcome::blocked: return blockedText();
    case ToolCallOutcome::failed: return failedText();
    case ToolCallOutcome::aborted: return abortedText();
    // Only a call without an outcome reaches the status switch, which is also the only place the
    // pending text can come from.
    case ToolCallOutcome::unspecified: break;
    }
    switch (call.status) {
    case RunToolCallStatus::pending: return tolvane::tr(QStringLiteral("llm.tool.outcome.pending"), QStringLiteral("等待执行"));
    case RunToolCallStatus::running: return runningText();
    case RunToolCallStatus::completed: return completedText();
    case RunToolCallStatus::failed: return failedText();
    case RunToolCallStatus::blocked: return blockedText();
    case RunToolCallStatus::aborted: return abortedText();
    case RunToolCallStatus::unspecified: break;
    }
    return tolvane::tr(QStringLiteral("llm.tool.outcome.unknown"), QStringLiteral("状态未知"));
}

// The first matching case wins, so the order of the tests is the order of importance. An empty
// result means there is nothing to add, and toolCallSubtitle relies on that.
QString toolCallDetail(const RunToolCall& call)
{
    if (terminalRunning(call))
        return tolvane::tr(QStringLiteral("llm.tool.terminal_process_running"), QStringLiteral("后台终端进程仍在执行"));
    // Tested before the outcome, so a lost terminal process is reported even for a call that has
    // completed.
    if (call.terminal && call.terminal->processState == TerminalProcessState::orphaned) {
        return tolvane::tr(QStringLiteral("llm.tool.terminal_process_orphaned"),
                  QStringLiteral("Node Agent 已重启，无法安全续接此前的终端进程"));
    }
    const TrArgs name{{QStringLiteral("name"), call.toolName}};
    if (call.outcome == ToolCallOutcome::blocked)
        return tolvane::tr(QStringLiteral("llm.tool.blocked"), call.toolName + QStringLiteral(" 已被宿主安全策略阻止"), name);
    if (call.outcome == ToolCallOutcome::aborted)
        return tolvane::tr(QStringLiteral("llm.tool.aborted"), call.toolName + QStringLiteral(" 调用已取消"), name);
    // A failed outcome counts whatever success says, while a completed or unspecified one counts
    // only when success is false. Blocked and aborted calls have already returned with their own
    // texts.
    const bool failed = call.outcome == ToolCallOutcome::failed
        || ((call.outcome == ToolCallOutcome::completed || call.outcome == ToolCallOutcome::unspecified) && !call.success);
    if (failed)
        return localizedToolFailureMessage(call.failureCode);
    // Reached only by calls that did not fail, so a failure message is never replaced by the
    // truncation note. The size shown is the one before truncation, in plain bytes.
    if (call.resultTruncated) {
        return tolvane::tr(QStringLiteral("llm.tool.result_truncated"),
                  QStringLiteral("结果已按边界截断（原始 {bytes} 字节）"),
                  {{QStringLiteral("bytes"), qlonglong(call.resultOriginalBytes)}});
    }
    return {};
}

QString toolCallSubtitle(const RunToolCall& call)
{
    QStringList parts;
    switch (call.source) {
    case ToolCallSource::model: parts << tolvane::tr(QStringLiteral("llm.tool.source.model"), QStringLiteral("模型调用")); break;
    case ToolCallSource::coordinator:
        parts << tolvane::tr(QStringLiteral("llm.tool.source.coordinator"), QStringLiteral("协调器调用"));
        break;
    case ToolCallSource::subAgent: parts << tolvane::tr(QStringLiteral("llm.tool.source.sub_agent"), QStringLiteral("子 Agent 调用")); break;
    case ToolCallSource::runtime: parts << tolvane::tr(QStringLiteral("llm.tool.source.runtime"), QStringLiteral("运行时调用")); break;
    case ToolCallSource::unspecified: break;
    }
    // Isolation and size exist only for calls with a terminal, so both are read inside this test.
    if (call.terminal) {
        switch (call.terminal->isolationMode) {
        case TerminalIsolationMode::dangerFullAccess:
            parts << tolvane::tr(QStringLiteral("llm.tool.terminal_isolation.danger_full_access"), QStringLiteral("完整主机权限"));
            break;
        case TerminalIsolationMode::readOnly:
            parts << tolvane::tr(QStringLiteral("llm.tool.terminal_isolation.read_only"), QStringLiteral("只读隔离"));
            break;
        case TerminalIsolationMode::workspaceWrite:
            parts << tolvane::tr(QStringLiteral("llm.tool.terminal_isolation.workspace_write"), QStringLiteral("工作区写入隔离"));
            break;
        case TerminalIsolationMode::unspecified: break;
        }
        if (call.terminal->terminalMode == TerminalMode::pty) {
            // The text puts columns before rows: 24 rows and 80 columns read "PTY 80×24".
            const int rows = call.terminal->terminalRows, columns = call.terminal->terminalColumns;
            parts << tolvane::tr(QStringLiteral("llm.tool.terminal_mode.pty"),
                        QStringLiteral("PTY ") + QString::number(columns) + QStringLiteral("×") + QString::number(rows),
                        {{QStringLiteral("rows"), rows}, {QStringLiteral("columns"), columns}});
        }
    }
    if (call.replayed) {
        parts << tolvane::tr(QStringLiteral("llm.tool.replayed"), call.toolName + QStringLiteral(" 已从执行日志恢复"),
                    {{QStringLiteral("name"), call.toolName}});
    }
    const QString detail = toolCallDetail(call);
    // An empty detail is not added, so it can't take a place among the joined parts.
    if (!detail.isEmpty())
        parts << detail;
    return joinedParts(parts, kJoin);
}

// The returned names don't go through tr and stay the same in every language. The tests run in the
// same order as in toolCallDetail, so the glyph and the text agree on running, blocked and aborted
// calls.
QString toolCallGlyph(const RunToolCall& call)
{
    if (terminalRunning(call))
        return QStringLiteral("sync");
    if (call.outcome == ToolCallOutcome::blocked)
        return QStringLiteral("shield");
    if (call.outcome == ToolCallOutcome::aborted)
        return QStringLiteral("cancel");
    // Must stay after the blocked and aborted tests, because such a call may also have success
    // false and would then get the error glyph.
    if (call.outcome == ToolCallOutcome::failed || !call.success)
        return QStringLiteral("error");
    return QStringLiteral("build");
}

QString instructionKindLabel(RunInstructionSourceKind kind)
{
    switch (kind) {
    case RunInstructionSourceKind::platformPolicy:
        return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_kind.platform_policy"), QStringLiteral("平台策略"));
    case RunInstructionSourceKind::projectInstructions:
        return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_kind.project_instructions"), QStringLiteral("项目指令"));
    case RunInstructionSourceKind::goal: return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_kind.goal"), QStringLiteral("目标"));
    case RunInstructionSourceKind::skillBundle:
        return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_kind.skill_bundle"), QStringLiteral("已选择技能"));
    case RunInstructionSourceKind::persona:
        return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_kind.persona"), QStringLiteral("身份与个性化"));
    case RunInstructionSourceKind::unspecified: break;
    }
    return unknownText();
}

QString instructionTrustLabel(RunInstructionTrustLevel level)
{
    switch (level) {
    case RunInstructionTrustLevel::platform:
        return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_trust.platform"), QStringLiteral("平台"));
    case RunInstructionTrustLevel::userConfigured:
        return tolvane::tr(QStringLiteral("llm.run_workspace.instruction_trust.user_configured"), QStringLiteral("用户配置"));
    case RunInstructionTrustLevel::unspecified: break;
    }
    return unknownText();
}

QString localizedWorkspaceFailureMessage(std::optional<common::ErrorCode> code)
{
    // A missing code is treated as an internal error, so the message below always has a code to
    // show.
    common::ErrorCode effective = code.value_or(common::ERROR_CODE_INTERNAL_ERROR);
    // These two codes name no failure, yet the caller is asking for a failure text. Replacing them
    // here, before the switch, also keeps them out of the diagnostic id.
    if (effective == common::ERROR_CODE_UNSPECIFIED || effective == common::ERROR_CODE_SUCCESS)
        effective = common::ERROR_CODE_INTERNAL_ERROR;
    QString message;
    switch (effective) {
    case common::ERROR_CODE_FORBIDDEN:
    case common::ERROR_CODE_PERMISSION_DENIED:
        message = tolvane::tr(QStringLiteral("llm.workspace.failure.permission_denied"), QStringLiteral("无法访问工作区，请检查文件夹权限"));
        break;
    case common::ERROR_CODE_NOT_FOUND:
    case common::ERROR_CODE_RESOURCE_NOT_FOUND:
        message = tolvane::tr(QStringLiteral("llm.workspace.failure.repository_unavailable"),
                     QStringLiteral("无法读取工作区 Git 仓库，请检查工作区设置"));
        break;
    // Other codes share this general text, but effective keeps its value, so the diagnostic id
    // still tells them apart.
    default:
        message = tolvane::tr(QStringLiteral("llm.workspace.failure.internal"), QStringLiteral("暂时无法读取工作区 Git 状态，请稍后重试"));
    }
    // The chosen message is already translated when it goes in as an argument, so this outer text
    // only adds the diagnostic id around it.
    return tolvane::tr(QStringLiteral("llm.workspace.failure.with_diagnostic"), message + QStringLiteral("（诊断编号：{code}）"),
              {{QStringLiteral("message"), message}, {QStringLiteral("code"), stableDiagnosticId(effective)}});
}

} // namespace tolvane
