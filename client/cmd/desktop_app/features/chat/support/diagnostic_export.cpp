/*
 * Builds the report as one string in memory. buildDiagnosticExport owns a ReportWriter and passes
 * it by reference to the write functions, which append in call order: header, run-wide sections,
 * then one block per message. The executionState option governs both the run-wide sections and the
 * state lines of the messages. Each section writes its own leading blank line, so a skipped
 * section leaves no gap and the order can change without touching the neighbours. Nothing is
 * stored on disk here; the file name is only computed.
 */
#include "features/chat/support/diagnostic_export.h"

#include "features/chat/support/diagnostic_names.h"
#include "features/chat/support/diagnostic_text.h"

#include "core/async/clock.h"

#include <QRegularExpression>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// The report is a UTF-8 Markdown file; lines end in "\n" whatever the platform.
class ReportWriter {
public:
    // Without an argument this writes the blank line that sets off headings and lists in Markdown.
    void line(const QString& text = {}) { text_ += text + u'\n'; }
    // One overload per integer type in use. With only the two 64-bit ones, a 32-bit unsigned
    // argument would convert equally well to either and the call would be ambiguous; a plain int
    // is ambiguous even now, so callers convert it first.
    void counter(const QString& label, std::int64_t value) { line(label + QString::number(value)); }
    void counter(const QString& label, std::uint64_t value) { line(label + QString::number(value)); }
    void counter(const QString& label, std::uint32_t value) { line(label + QString::number(value)); }
    QString text() const { return text_; }

private:
    QString text_;
};

QString exportTime()
{
    // Local wall time to the millisecond with no UTC offset in the text, so two reports compare by
    // this line only within one time zone.
    return clock().nowUtc().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

void writeExecutionTiming(ReportWriter& out, const RunExecutionTiming& timing)
{
    out.line();
    out.line(QStringLiteral("## Run 运行时健康（宿主强类型计数）"));
    out.line();
    out.line(QStringLiteral("- 总耗时：%1 ms").arg(timing.totalDurationMs));
    out.line(QStringLiteral("- 首次输出：%1 ms").arg(timing.timeToFirstOutputMs));
    out.counter(QStringLiteral("- 模型请求："), timing.modelRequestCount);
    out.counter(QStringLiteral("- 模型重试："), timing.modelRetryCount);
    out.counter(QStringLiteral("- 模型恢复："), timing.modelRecoveryCount);
    out.counter(QStringLiteral("- 工具调用："), timing.toolCallCount);
    out.counter(QStringLiteral("- 工具阻止："), timing.toolBlockedCount);
    out.counter(QStringLiteral("- 工具失败："), timing.toolFailedCount);
    out.counter(QStringLiteral("- 工具重放："), timing.toolReplayedCount);
    out.counter(QStringLiteral("- 压缩尝试："), timing.compactionAttemptCount);
    out.counter(QStringLiteral("- 压缩失败："), timing.compactionFailureCount);
    out.counter(QStringLiteral("- 延迟工具激活："), timing.deferredToolActivationCount);
    out.counter(QStringLiteral("- 输入 Token："), timing.promptTokenCount);
    out.counter(QStringLiteral("- 输出 Token："), timing.completionTokenCount);
    out.counter(QStringLiteral("- 总 Token："), timing.totalTokenCount);
    out.counter(QStringLiteral("- 沙箱拒绝："), timing.sandboxDenialCount);
    out.line(QStringLiteral("- 重启恢复决议：") + DiagnosticNames::restartRecoveryDecision(timing.restartRecoveryDecision));
}

void writeRunCostSummary(ReportWriter& out, const RunCostSummary& cost)
{
    out.line();
    out.line(QStringLiteral("## Run 费用（权威结算汇总）"));
    out.line();
    out.counter(QStringLiteral("- 预留："), cost.reservedAmount);
    out.counter(QStringLiteral("- 已结算："), cost.committedAmount);
    out.counter(QStringLiteral("- 已释放："), cost.releasedAmount);
    out.counter(QStringLiteral("- 未收取："), cost.uncollectedAmount);
    out.line(QStringLiteral("- 结算状态：") + DiagnosticNames::settlementState(cost.settlementState));
}

void writeRuntimeMetricsSummary(ReportWriter& out, const llm::RunRuntimeMetricsSummary& metrics)
{
    out.line();
    out.line(QStringLiteral("## 项目运行健康（有界强类型聚合）"));
    out.line();
    // Runs aggregated over the upper bound: 12 runs with a bound of 50 read as 12/50.
    out.line(QStringLiteral("- 聚合 Run：%1/%2").arg(metrics.run_count()).arg(metrics.max_runs()));
    out.counter(QStringLiteral("- 总 Token："), metrics.total_token_count());
    out.counter(QStringLiteral("- 模型请求："), metrics.model_request_count());
    out.counter(QStringLiteral("- 模型重试："), metrics.model_retry_count());
    out.counter(QStringLiteral("- 模型恢复："), metrics.model_recovery_count());
    out.counter(QStringLiteral("- 工具调用："), metrics.tool_call_count());
    out.counter(QStringLiteral("- 工具阻止："), metrics.tool_blocked_count());
    out.counter(QStringLiteral("- 工具失败："), metrics.tool_failed_count());
    out.counter(QStringLiteral("- 沙箱拒绝："), metrics.sandbox_denial_count());
    out.counter(QStringLiteral("- 重启恢复："), metrics.restart_resumed_count());
    out.counter(QStringLiteral("- 上下文存档中断："), metrics.restart_checkpoint_unavailable_count());
    out.counter(QStringLiteral("- 禁止重放："), metrics.restart_unsafe_to_replay_count());
    out.counter(QStringLiteral("- 需重新安全输入："), metrics.restart_secret_input_required_count());
}

std::int64_t tokenCount(const ConversationMessage& message)
{
    // A reported total wins, even when it is 0 or differs from the sum of the parts.
    if (message.usageTotalTokens)
        return *message.usageTotalTokens;
    // A part that was not reported counts as 0: 120 prompt tokens and no completion count give
    // 120, and a message with no usage at all gives 0.
    return message.promptTokens.value_or(0) + message.completionTokens.value_or(0);
}

void writeStateLines(ReportWriter& out, const ConversationMessage& message)
{
    out.line();
    out.line(QStringLiteral("- 状态：") + DiagnosticNames::status(message.status));
    // A message without a phase gets the same word that DiagnosticNames::phase returns for a value
    // outside its cases, so the report does not tell the two apart.
    out.line(QStringLiteral("- 阶段：")
        + (message.currentPhase ? DiagnosticNames::phase(*message.currentPhase) : QStringLiteral("unknown")));
    out.line(QStringLiteral("- Provider：") + diagnosticText(message.providerId));
    out.counter(QStringLiteral("- Token："), tokenCount(message));
    // An empty error text is treated like an absent one, so the label does not stand alone.
    if (message.errorMessage && !message.errorMessage->isEmpty())
        out.line(QStringLiteral("- 错误：") + diagnosticText(*message.errorMessage));
    // Presence decides here, not the value: a retrieval that found nothing is written as 0, while
    // a message without retrieval gets no line. The artifact count below differs, as it is left
    // out at 0.
    if (message.ragReferenceCount)
        out.counter(QStringLiteral("- RAG 引用："), std::int64_t{*message.ragReferenceCount});
    if (!message.artifacts.empty())
        out.counter(QStringLiteral("- Artifact："), static_cast<std::int64_t>(message.artifacts.size()));
}

// Writes the reasoning once, then one subsection per tool call and per artifact in list order. A
// message with none of them adds nothing, not even a blank line.
void writeTrace(ReportWriter& out, const ConversationMessage& message)
{
    if (!message.thinkingContent.isEmpty()) {
        out.line();
        out.line(QStringLiteral("### Thinking"));
        out.line(diagnosticText(message.thinkingContent));
    }
    for (const auto& call : message.toolCalls) {
        out.line();
        out.line(QStringLiteral("### Tool · ") + call.name);
        out.line(QStringLiteral("- 参数：") + diagnosticText(call.arguments));
        out.line(QStringLiteral("- 结果：") + diagnosticText(call.result));
    }
    for (const auto& artifact : message.artifacts) {
        out.line();
        out.line(QStringLiteral("### Artifact · ") + artifact.title);
        out.line(QStringLiteral("- 路径：") + diagnosticText(artifact.path));
        out.line(QStringLiteral("- 大小：%1 bytes").arg(artifact.sizeBytes));
    }
}

} // namespace

QString buildDiagnosticExport(const std::optional<RunCostSummary>& costSummary,
    const std::optional<RunExecutionTiming>& executionTiming, const std::vector<ConversationMessage>& messages,
    const DiagnosticExportOptions& options, const QString& projectId, const QString& projectTitle,
    const std::optional<llm::RunRuntimeMetricsSummary>& runtimeMetrics)
{
    ReportWriter out;
    out.line(QStringLiteral("# AI 工作台诊断报告"));
    out.line();
    out.line(QStringLiteral("- 项目：") + diagnosticText(projectTitle));
    out.line(QStringLiteral("- 项目 ID：") + diagnosticText(projectId));
    out.line(QStringLiteral("- 导出时间：") + exportTime());
    out.line(QStringLiteral("- 敏感信息脱敏：已启用（不可关闭）"));

    // The option alone is not enough; each run-wide section also needs its own data, and the three
    // are tested independently.
    if (options.executionState) {
        if (executionTiming)
            writeExecutionTiming(out, *executionTiming);
        // A summary without lines is skipped, so its amounts are not presented as a settlement.
        if (costSummary && !costSummary->lines.empty())
            writeRunCostSummary(out, *costSummary);
        // An aggregate over zero runs would be a list of counters that describe no run.
        if (runtimeMetrics && runtimeMetrics->run_count() > 0)
            writeRuntimeMetricsSummary(out, *runtimeMetrics);
    }

    for (const auto& message : messages) {
        out.line();
        // The heading does not depend on the options: with all three off, the report still shows
        // the role and id of each message in order.
        out.line(QStringLiteral("## ") + DiagnosticNames::role(message.role) + QStringLiteral(" · ") + message.id);
        if (options.visibleMessages) {
            out.line();
            out.line(diagnosticText(message.content));
        }
        if (options.executionState)
            writeStateLines(out, message);
        if (options.internalTrace)
            writeTrace(out, message);
    }
    return out.text();
}

QString diagnosticExportFileName(const QString& projectTitle)
{
    // Static, so the pattern is compiled once, on first use. After C++ and regex escaping, the
    // class matches a slash, a backslash, a colon, an asterisk, a question mark, a double quote,
    // angle brackets and a pipe.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    QString name = projectTitle;
    // One underscore per matched character: "Q1: a/b" becomes "Q1_ a_b" and the result "Q1_
    // a_b_diagnostic.md". Titles differing only in such characters share a name, and an empty
    // title gives "_diagnostic.md".
    name.replace(unsafe, QStringLiteral("_"));
    return name + QStringLiteral("_diagnostic.md");
}

} // namespace tolvane
