/*
 * Checks the masking of single texts and then whole diagnostic reports built from a fixed pair of
 * messages. The report tests switch on one option at a time and compare against literal Markdown,
 * so a change to a label, a blank line or the order of sections shows up as a failure. Secrets and
 * paths are planted in the messages and in the project title, which makes the same comparisons
 * prove that masking reaches those fields.
 */
#include "features/chat/support/diagnostic_export.h"
#include "features/chat/support/diagnostic_text.h"

#include "fake_clock/fake_clock.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// The name becomes part of the test's name, so it must be unique within the table and hold only
// letters and digits.
struct MaskCase {
    const char* name;
    QString input;
    QString expected;
};

class DiagnosticTextTest : public testing::TestWithParam<MaskCase> {};

TEST_P(DiagnosticTextTest, Masks)
{
    EXPECT_EQ(diagnosticText(GetParam().input), GetParam().expected);
}

// Several cases sit in pairs on either side of a limit. Eight characters after "sk-" are masked
// while seven stay, and the prefix counts only in lower case and at the start of a word, so
// "task-12345678" is left alone. A key word keeps its own case, but its separator is rewritten:
// "token = t0k" turns into "token=<redacted>". An absolute path keeps just its last component, and
// a secret in that component is masked too. Relative paths and a lone "/etc" stay.
INSTANTIATE_TEST_SUITE_P(Cases, DiagnosticTextTest,
    testing::Values(
        MaskCase{"Empty", QString(), QString()},
        MaskCase{"Bearer", QStringLiteral("Authorization: bearer abc.DEF~12+/=x done"),
            QStringLiteral("Authorization: Bearer <redacted> done")},
        MaskCase{"ProviderKey", QStringLiteral("key sk-proj-AbC_123-xyz9 used"), QStringLiteral("key <redacted-secret> used")},
        MaskCase{"ProviderKeyOfEightCharacters", QStringLiteral("(sk-12345678)"), QStringLiteral("(<redacted-secret>)")},
        MaskCase{"ShortProviderKeyStays", QStringLiteral("sk-1234567"), QStringLiteral("sk-1234567")},
        MaskCase{"PrefixInsideAWordStays", QStringLiteral("task-12345678 desk-abcdefghij"),
            QStringLiteral("task-12345678 desk-abcdefghij")},
        MaskCase{"UpperCasePrefixStays", QStringLiteral("SK-abcdefghij"), QStringLiteral("SK-abcdefghij")},
        MaskCase{"KeyValueKeepsTheKeyWordsCase", QStringLiteral("API_KEY: hunter2, Password=pw; token = t0k"),
            QStringLiteral("API_KEY=<redacted>, Password=<redacted>; token=<redacted>")},
        MaskCase{"KeyWordInsideAWordStays", QStringLiteral("mytoken: abc"), QStringLiteral("mytoken: abc")},
        MaskCase{"UnixPathKeepsItsLastComponent", QStringLiteral("读取 /home/lin/报告/q3.xlsx 失败"),
            QStringLiteral("读取 <path>/q3.xlsx 失败")},
        MaskCase{"WindowsPath", QStringLiteral("C:\\Users\\lin\\notes.txt"), QStringLiteral("<path>/notes.txt")},
        MaskCase{"RelativePathStays", QStringLiteral("docs/plan/a.md"), QStringLiteral("docs/plan/a.md")},
        MaskCase{"RelativePathsAfterAWordStay", QStringLiteral("见 ../up/a.md 或 报告/二/a.md"),
            QStringLiteral("见 ../up/a.md 或 报告/二/a.md")},
        MaskCase{"QuotedPath", QStringLiteral("{\"p\":\"/srv/data/k.pem\"}"), QStringLiteral("{\"p\":\"<path>/k.pem\"}")},
        MaskCase{"RootFileStays", QStringLiteral("/etc"), QStringLiteral("/etc")},
        MaskCase{"SecretInsideAPathIsMaskedFirst", QStringLiteral("/tmp/keys/sk-abcdefghijk"),
            QStringLiteral("<path>/<redacted-secret>")}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// Each of the content, thinking, error, tool and artifact path texts holds something to mask, so a
// section that skipped the masking would fail its comparison.
ConversationMessage assistantMessage()
{
    ConversationMessage message;
    message.id = QStringLiteral("m-2");
    message.role = ConversationRole::assistant;
    message.status = ConversationStatus::awaitingUserInput;
    message.content = QStringLiteral("已保存到 /Users/lin/out/report.md");
    message.thinkingContent = QStringLiteral("用 Bearer abc123 调用");
    message.providerId = QStringLiteral("openai-main");
    // With no usage total set, this is the number the report prints as the token count.
    message.promptTokens = 12;
    message.errorMessage = QStringLiteral("password: x1");
    // A zero that was set still gets its line in the report. The user message in build() leaves
    // the count unset and gets none.
    message.ragReferenceCount = 0;
    message.toolCalls = {{QStringLiteral("read_file"), QStringLiteral("{\"path\":\"/a/b/c.txt\"}"),
        QStringLiteral("token=abc")}};
    message.artifacts = {{QStringLiteral("报告"), QStringLiteral("/a/b/report.md"), 2048}};
    return message;
}

class DiagnosticExportTest : public testing::Test {
protected:
    // 2026-03-04 05:06:07.089 UTC; the report writes local time, so tests pin the zone.
    ScopedFakeClock clock_{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::UTC)};

    // The title passed in build() is "周报 /home/lin/x", so the header line also covers the masking
    // of the project name. The time comes from the fake clock, whose 89 ms print as ".089".
    QString header() const
    {
        return QStringLiteral("# AI 工作台诊断报告\n\n- 项目：周报 <path>/x\n- 项目 ID：p-1\n- 导出时间：")
            + clock_.nowUtc().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
            + QStringLiteral("\n- 敏感信息脱敏：已启用（不可关闭）\n");
    }

    // Timing comes before cost here, but buildDiagnosticExport takes cost first and metrics last.
    // The user message sets only id, role and content, which lets the tests see the defaults of
    // the other fields.
    QString build(const DiagnosticExportOptions& options, const std::optional<RunExecutionTiming>& timing = {},
        const std::optional<RunCostSummary>& cost = {}, const std::optional<llm::RunRuntimeMetricsSummary>& metrics = {})
    {
        ConversationMessage user{.id = QStringLiteral("m-1"), .role = ConversationRole::user,
            .content = QStringLiteral("我的 key 是 sk-live12345678")};
        return buildDiagnosticExport(cost, timing, {user, assistantMessage()}, options, QStringLiteral("p-1"),
            QStringLiteral("周报 /home/lin/x"), metrics);
    }
};

// The comparison covers the whole report, so any state line or trace block that slipped in would
// fail it.
TEST_F(DiagnosticExportTest, VisibleMessagesOnlyMasksEachText)
{
    EXPECT_EQ(build({.visibleMessages = true}),
        header()
            + QStringLiteral("\n## user · m-1\n\n我的 key 是 <redacted-secret>\n"
                             "\n## assistant · m-2\n\n已保存到 <path>/report.md\n"));
}

// The message texts are left out but both headings stay, even for the user message, which has no
// trace to show. The JSON arguments of the tool call remain readable, with only the path inside
// them shortened.
TEST_F(DiagnosticExportTest, InternalTraceOnlyWritesHeadingsAndTraceBlocks)
{
    EXPECT_EQ(build({.internalTrace = true}),
        header()
            + QStringLiteral("\n## user · m-1\n"
                             "\n## assistant · m-2\n"
                             "\n### Thinking\n用 Bearer <redacted> 调用\n"
                             "\n### Tool · read_file\n- 参数：{\"path\":\"<path>/c.txt\"}\n- 结果：token=<redacted>\n"
                             "\n### Artifact · 报告\n- 路径：<path>/report.md\n- 大小：2048 bytes\n"));
}

// Passing a summary is not enough to get its section. The cost has a reserved amount of 5 but no
// lines, and the metrics have a limit of 20 but no counted runs, so neither section appears. The
// user message shows the defaults: completed, an unknown phase, an empty provider and 0 tokens.
TEST_F(DiagnosticExportTest, ExecutionStateWithoutARunWritesOnlyStateLines)
{
    llm::RunRuntimeMetricsSummary unmeasured;
    unmeasured.set_max_runs(20);
    RunCostSummary uncharged;   // no lines: nothing was charged
    uncharged.reservedAmount = 5;
    EXPECT_EQ(build({.executionState = true}, std::nullopt, uncharged, unmeasured),
        header()
            + QStringLiteral("\n## user · m-1\n"
                             "\n- 状态：completed\n- 阶段：unknown\n- Provider：\n- Token：0\n"
                             "\n## assistant · m-2\n"
                             "\n- 状态：awaiting_user_input\n- 阶段：unknown\n- Provider：openai-main\n- Token：12\n"
                             "- 错误：password=<redacted>\n- RAG 引用：0\n- Artifact：1\n"));
}

// The run's timing comes first, then its cost, then the project's metrics, and the messages last.
// Counters that were never set are written as 0 rather than left out.
TEST_F(DiagnosticExportTest, ExecutionStateWritesTheRunSectionsInOrder)
{
    RunExecutionTiming timing;
    timing.totalDurationMs = 1500;
    timing.timeToFirstOutputMs = 300;
    timing.modelRequestCount = 2;
    timing.totalTokenCount = 900;
    timing.restartRecoveryDecision = RunRestartRecoveryDecision::interruptedUnsafeToReplay;
    RunCostSummary cost;
    // One default line is enough for the cost to count as charged; without it the section would be
    // missing.
    cost.lines.push_back({});
    cost.reservedAmount = 10;
    cost.committedAmount = 7;
    cost.releasedAmount = 3;
    cost.settlementState = RunCostSettlementState::partial;
    llm::RunRuntimeMetricsSummary metrics;
    metrics.set_run_count(3);
    metrics.set_max_runs(50);
    metrics.set_restart_secret_input_required_count(1);

    const QString report = build({.executionState = true}, timing, cost, metrics);
    const QString sections = QStringLiteral(
        "\n## Run 运行时健康（宿主强类型计数）\n\n- 总耗时：1500 ms\n- 首次输出：300 ms\n- 模型请求：2\n"
        "- 模型重试：0\n- 模型恢复：0\n- 工具调用：0\n- 工具阻止：0\n- 工具失败：0\n- 工具重放：0\n"
        "- 压缩尝试：0\n- 压缩失败：0\n- 延迟工具激活：0\n- 输入 Token：0\n- 输出 Token：0\n- 总 Token：900\n"
        "- 沙箱拒绝：0\n- 重启恢复决议：interruptedUnsafeToReplay\n"
        "\n## Run 费用（权威结算汇总）\n\n- 预留：10\n- 已结算：7\n- 已释放：3\n- 未收取：0\n- 结算状态：partial\n"
        "\n## 项目运行健康（有界强类型聚合）\n\n- 聚合 Run：3/50\n- 总 Token：0\n- 模型请求：0\n- 模型重试：0\n"
        "- 模型恢复：0\n- 工具调用：0\n- 工具阻止：0\n- 工具失败：0\n- 沙箱拒绝：0\n- 重启恢复：0\n"
        "- 上下文存档中断：0\n- 禁止重放：0\n- 需重新安全输入：1\n"
        "\n## user · m-1\n");
    // Only the beginning is compared, up to the first message heading, since the message lines
    // have their own test.
    EXPECT_TRUE(report.startsWith(header() + sections)) << report.toStdString();
}

// The message has 12 prompt tokens and a usage total of 77, and the report prints 77. It calls the
// export directly because build() always uses its own two messages.
TEST_F(DiagnosticExportTest, UsageTotalWinsAndThePhaseIsNamed)
{
    ConversationMessage message = assistantMessage();
    message.usageTotalTokens = 77;
    message.currentPhase = StreamPhase::llmStreaming;
    const QString report = buildDiagnosticExport(std::nullopt, std::nullopt, {message}, {.executionState = true},
        QStringLiteral("p"), QStringLiteral("t"), std::nullopt);
    EXPECT_TRUE(report.contains(QStringLiteral("- 阶段：llmStreaming\n- Provider：openai-main\n- Token：77\n")));
}

// Nine different characters each turn into one underscore, while the blank and the Chinese text
// stay as they are.
TEST(DiagnosticExportFileNameTest, ReplacesEveryUnsafeCharacter)
{
    EXPECT_EQ(diagnosticExportFileName(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j 周报")),
        QStringLiteral("a_b_c_d_e_f_g_h_i_j 周报_diagnostic.md"));
}

} // namespace
} // namespace tolvane
