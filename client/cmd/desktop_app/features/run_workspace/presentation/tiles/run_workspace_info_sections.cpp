/*
 * Fills the panel's informational blocks: cost, project health, context window, execution timing
 * and instruction sources. Each block builds its fixed widgets in its constructor and has one
 * setter that writes a whole new value into them. Blocks with a fixed number of rows pair rows and
 * texts by index, so the two sides have to change together. Cost lines and instruction sources
 * vary in number and are kept by key through a sync, then put in the order of the data. Most texts
 * pass tr() a ready fallback as well as named values for the translation.
 */
#include "features/run_workspace/presentation/tiles/run_workspace_info_sections.h"

#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"
#include "features/run_workspace/presentation/common/workspace_glyph.h"
#include "features/run_workspace/presentation/common/workspace_progress_bar.h"
#include "features/run_workspace/presentation/tiles/run_workspace_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/features/feature_registry.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/localized_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/diagnostic_id.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr int kInfoSectionPadding = 12;
constexpr double kInfoSectionRadius = 12;
// This gap lies inside the cost block's own widget, below its painted outline, so the parent
// layout needs no spacing for it.
constexpr int kInfoSectionSpacingBelow = 8;

// The shared look of the secondary lines. Callers pass another colour for errors and for the names
// of timing phases.
TextLookFn smallText(ColorFn color = onSurfaceVariant())
{
    return styleLook(&TextTheme::bodySmall, std::move(color));
}

QLabel* row(const QString& text, const QString& key = {})
{
    return themedLabel(text, smallText(), key);
}

// An outlined frame with a column inside, as the cost block and its lines use.
class OutlinedBox : public QFrame {
public:
    // The same spacing is used twice: as a bottom content margin that keeps the column out of the
    // gap, and in paintEvent to end the outline above it. If the two differed, the content would
    // sit off centre in the frame or run over its edge.
    explicit OutlinedBox(int spacingBelow) : spacingBelow_(spacingBelow)
    {
        setContentsMargins(0, 0, 0, spacingBelow);
        column = columnLayout(this, {kInfoSectionPadding, kInfoSectionPadding, kInfoSectionPadding, kInfoSectionPadding}, 4);
    }
    // Open to the owner, which adds its widgets here; the layout itself belongs to the frame.
    QVBoxLayout* column;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& colors = themeOf(this).colorScheme;
        paintRoundedBox(painter, QRectF(rect()).adjusted(0, 0, 0, -spacingBelow_), kInfoSectionRadius, Qt::transparent,
                        BorderSide{colors.outlineVariant, 1});
    }

private:
    int spacingBelow_;
};

// Looks for a name in three steps: the feature registered for the ability, then the labels sent
// with the line, then the bare ability id. The id is also the fallback handed to the label lookup.
// A registered feature without a translation key shows its plain name.
QString lineTitle(const RunCostLine& line, Language language)
{
    if (const FeatureInfo* feature = FeatureRegistry::instance().getFeatureByKey(line.abilityId))
        return feature->nameKey.isEmpty() ? feature->name : tolvane::tr(feature->nameKey, feature->name);
    if (!line.labels.empty())
        return resolveLocalizedText(QList<brivanta::common::LocalizedText>(line.labels.begin(), line.labels.end()), language,
                                    line.abilityId);
    return line.abilityId;
}

// A whole text from tr() when it names the items, so that a language switch finds it again.
QString lineDetail(const RunCostLine& line)
{
    // Counts below 1 are treated as absent. Three items without bytes give "3 项", bytes alone give
    // just the size, and neither gives an empty string, which LineBox::set takes as the sign to
    // hide the label.
    const TrArgs items{{QStringLiteral("count"), qlonglong(line.usageItems)}};
    if (line.usageItems >= 1 && line.usageBytes >= 1) {
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.usage_items_and_size"), QStringLiteral("{count} 项 · {size}"),
                           {items[0], {QStringLiteral("size"), workspaceByteSize(line.usageBytes)}});
    }
    if (line.usageItems >= 1)
        return tolvane::tr(QStringLiteral("llm.run_workspace.cost.usage_items"), QStringLiteral("{count} 项"), items);
    return line.usageBytes >= 1 ? workspaceByteSize(line.usageBytes) : QString();
}

// Plain decimal digits without group separators, whatever the locale.
QString count(std::uint64_t value)
{
    return QString::number(value);
}

} // namespace

// One line of the cost: its ability, what it used and how it settled.
class RunWorkspaceCostSection::LineBox : public OutlinedBox {
public:
    // No spacing below, as the column of the cost block already sets the distance between lines.
    // The texts stay empty until set() is called, which the section's make callback does at once.
    LineBox() : OutlinedBox(0)
    {
        setObjectName(QStringLiteral("run_cost_line"));
        title_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
        detail_ = row(QString());
        settlement_ = themedLabel(QString(), smallText(), QStringLiteral("run_cost_line_settlement"));
        column->addWidget(title_);
        column->addWidget(detail_);
        column->addWidget(settlement_);
    }

    void set(const RunCostLine& line, Language language)
    {
        title_->setText(lineTitle(line, language));
        const QString detail = lineDetail(line);
        detail_->setText(detail);
        // A hidden label takes no room in the column, whereas an empty one would leave a blank
        // line. The label already has the box as parent here; a parentless one would open as a
        // window of its own.
        detail_->setVisible(!detail.isEmpty());
        // Filled by position: reserved, committed, released, uncollected. Swapping two of them
        // would still compile and show wrong amounts, so keep this order here and in setSummary.
        const SettlementAmounts amounts{line.reservedAmount, line.committedAmount, line.releasedAmount, line.uncollectedAmount};
        settlement_->setText(settlementLine(line.settlementState, amounts));
        // The colour follows the uncollected amount of this line, while the summary line follows
        // its settlement state. It is set on each update, so a line that has since been settled
        // loses the error colour.
        setThemedLook(settlement_, smallText(line.uncollectedAmount >= 1 ? errorColor() : onSurfaceVariant()));
    }

private:
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    QLabel* settlement_ = nullptr;
};

// Lines are kept by ability id, so a line whose amounts change keeps its box. Both callbacks read
// language_ from the section when they run, not when they are made here.
RunWorkspaceCostSection::RunWorkspaceCostSection(QWidget* parent)
    : QFrame(parent)
    , lines_({.keyOf = [](const RunCostLine& line) { return line.abilityId; },
              .make = [this](const RunCostLine& line) {
                  auto* box = new LineBox;
                  box->set(line, language_);
                  return box;
              },
              .update = [this](LineBox* box, const RunCostLine& line) { box->set(line, language_); }})
{
    setObjectName(QStringLiteral("run_workspace_cost"));
    // As tall as its width needs: capped at the hint of an unwrapped text, a longer line (another
    // language, a long notice) would lose its last wrapped line below the edge.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The section itself has no margins or outline; this inner box draws the frame and keeps the
    // gap below it.
    auto* box = new OutlinedBox(kInfoSectionSpacingBelow);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(box);
    column_ = box->column;

    auto* title = rowLayout(8);
    title->addWidget(glyphLabel(QStringLiteral("account_balance_wallet"), 20, primaryColor()));
    title->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.run_workspace.cost"), QStringLiteral("费用明细")),
                                 styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    column_->addLayout(title);
    summaryLine_ = themedLabel(QString(), smallText(), QStringLiteral("run_cost_summary_line"));
    column_->addWidget(summaryLine_);
    uncollected_ = themedLabel(QString(), smallText(errorColor()), QStringLiteral("run_cost_uncollected_failure"));
    column_->addWidget(uncollected_);
    // Counts what stands above the lines: the title row, the summary and the uncollected notice
    // make 3, so the first line goes to position 3. A hidden notice still counts. Anything fixed
    // that is added to the column must come before this.
    firstLine_ = column_->count();
}

// Defined where LineBox is a complete type; the header can't see its definition.
RunWorkspaceCostSection::~RunWorkspaceCostSection() = default;

void RunWorkspaceCostSection::setSummary(const RunCostSummary& summary, Language language)
{
    // Stored before the sync below, because the line callbacks take the language from this member.
    // Set later, the lines would be titled in the previous language.
    language_ = language;
    const SettlementAmounts amounts{summary.reservedAmount, summary.committedAmount, summary.releasedAmount,
                                    summary.uncollectedAmount};
    summaryLine_->setText(settlementLine(summary.settlementState, amounts));
    setThemedLook(summaryLine_, smallText(settlementIsError(summary.settlementState) ? errorColor() : onSurfaceVariant()));
    // The notice is made once and shown or hidden by amount. Its text is rebuilt only when it is
    // shown; an older text may remain in the hidden label.
    uncollected_->setVisible(summary.uncollectedAmount >= 1);
    if (summary.uncollectedAmount >= 1) {
        // The code in the notice is derived from the error constant, so the text holds no second
        // copy that could drift from it.
        const QString code = stableDiagnosticId(brivanta::client::common::ERROR_CODE_CREDIT_SETTLEMENT_UNCOLLECTED);
        uncollected_->setText(tolvane::tr(QStringLiteral("llm.run_workspace.cost_uncollected"),
            QStringLiteral("本轮服务已完成，但有 {amount} 积分尚未结算。系统会自动补结算，请勿为处理费用而重复执行；"
                           "如长时间未恢复，请携带诊断编号 {code} 联系支持。"),
            {{QStringLiteral("amount"), QString::number(summary.uncollectedAmount)}, {QStringLiteral("code"), code}}));
    }
    // Lines are placed in the order of the summary, starting below the fixed rows that the
    // constructor counted.
    placeInOrder(column_, lines_.sync(QList<RunCostLine>(summary.lines.begin(), summary.lines.end())), firstLine_);
}

RunWorkspaceRuntimeMetrics::RunWorkspaceRuntimeMetrics(QWidget* parent)
    : WorkspaceExpansionTile({
          .glyph = QStringLiteral("monitor_heart"),
          .title = tolvane::tr(QStringLiteral("llm.run_workspace.runtime_metrics.title"), QStringLiteral("项目运行健康")),
          .key = QStringLiteral("llm_run_runtime_metrics"),
      }, parent)
{
    // Four rows for the four texts in setMetrics. They are made empty, so the setter has to run
    // before the block says anything.
    for (int i = 0; i < 4; ++i) {
        rows_.push_back(row(QString()));
        childColumn()->addWidget(rows_.back());
    }
}

// Rewrites the subtitle and all four rows from one summary. With 7 runs and a maximum of 20, the
// fallback subtitle reads "最近 7/20 次终态运行".
void RunWorkspaceRuntimeMetrics::setMetrics(const llm::RunRuntimeMetricsSummary& m)
{
    const QString runs = count(m.run_count()), limit = count(m.max_runs());
    setSubtitle(tolvane::tr(QStringLiteral("llm.run_workspace.runtime_metrics.summary"),
        QStringLiteral("最近 ") + runs + QStringLiteral("/") + limit + QStringLiteral(" 次终态运行"),
        {{QStringLiteral("runs"), runs}, {QStringLiteral("limit"), limit}}));
    // The order here is the order of the rows on screen. Each fallback takes its numbers by
    // position through arg(), while a translation takes them by name, so a new number has to be
    // added in both places.
    const QString texts[] = {
        tolvane::tr(QStringLiteral("llm.run_workspace.runtime_metrics.tokens"),
            QStringLiteral("Token 输入 %1 · 输出 %2 · 总计 %3")
                .arg(count(m.prompt_token_count()), count(m.completion_token_count()), count(m.total_token_count())),
            {{QStringLiteral("prompt"), count(m.prompt_token_count())},
             {QStringLiteral("completion"), count(m.completion_token_count())},
             {QStringLiteral("total"), count(m.total_token_count())}}),
        tolvane::tr(QStringLiteral("llm.run_workspace.runtime_metrics.model_health"),
            QStringLiteral("模型请求 %1 · 重试 %2 · 恢复 %3")
                .arg(count(m.model_request_count()), count(m.model_retry_count()), count(m.model_recovery_count())),
            {{QStringLiteral("requests"), count(m.model_request_count())},
             {QStringLiteral("retries"), count(m.model_retry_count())},
             {QStringLiteral("recoveries"), count(m.model_recovery_count())}}),
        tolvane::tr(QStringLiteral("llm.run_workspace.runtime_metrics.tool_health"),
            QStringLiteral("工具 %1 · 阻止 %2 · 失败 %3 · 沙箱拒绝 %4")
                .arg(count(m.tool_call_count()), count(m.tool_blocked_count()), count(m.tool_failed_count()),
                     count(m.sandbox_denial_count())),
            {{QStringLiteral("calls"), count(m.tool_call_count())},
             {QStringLiteral("blocked"), count(m.tool_blocked_count())},
             {QStringLiteral("failed"), count(m.tool_failed_count())},
             {QStringLiteral("sandbox"), count(m.sandbox_denial_count())}}),
        tolvane::tr(QStringLiteral("llm.run_workspace.runtime_metrics.restart_health"),
            QStringLiteral("重启恢复 %1 · 存档中断 %2 · 禁止重放 %3 · 需重新安全输入 %4")
                .arg(count(m.restart_resumed_count()), count(m.restart_checkpoint_unavailable_count()),
                     count(m.restart_unsafe_to_replay_count()), count(m.restart_secret_input_required_count())),
            {{QStringLiteral("resumed"), count(m.restart_resumed_count())},
             {QStringLiteral("checkpoint"), count(m.restart_checkpoint_unavailable_count())},
             {QStringLiteral("unsafe"), count(m.restart_unsafe_to_replay_count())},
             {QStringLiteral("secret"), count(m.restart_secret_input_required_count())}}),
    };
    // Bounded by the rows, not the texts: a fifth row without a fifth text would read past the
    // array.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setText(texts[i]);
}

RunWorkspaceContextWindow::RunWorkspaceContextWindow(QWidget* parent)
    : WorkspaceExpansionTile({
          .glyph = QStringLiteral("data_usage"),
          .title = tolvane::tr(QStringLiteral("llm.run_workspace.context_window.title"), QStringLiteral("上下文窗口")),
          .key = QStringLiteral("llm_run_context_window"),
      }, parent)
{
    // Starts empty at 0; setWindow gives it the real share.
    bar_ = new WorkspaceProgressBar(0);
    detail_ = row(QString(), QStringLiteral("llm_run_context_window_detail"));
    childColumn()->addWidget(bar_);
    childColumn()->addWidget(detail_);
}

// Subtitle and bar use the same two numbers, so they can't disagree: 1200 tokens with a limit of
// 8000 read "1200 / 8000 Tokens" and fill the bar by 1200 against 8000.
void RunWorkspaceContextWindow::setWindow(const RunContextWindow& window)
{
    const QString used = QString::number(window.estimatedHistoryTokens), limit = QString::number(window.preparedHistoryLimit);
    setSubtitle(tolvane::tr(QStringLiteral("llm.run_workspace.context_window.summary"),
        used + QStringLiteral(" / ") + limit + QStringLiteral(" Tokens"),
        {{QStringLiteral("used"), used}, {QStringLiteral("limit"), limit}}));
    bar_->setFraction(WorkspaceProgressBar::fractionOf(window.estimatedHistoryTokens, window.preparedHistoryLimit));
    detail_->setText(contextWindowDetail(window));
}

namespace {

// The phases of a run's timing, in the order their rows stand.
struct TimingPhase {
    // Translation key of the phase's name, with the fallback text next to it; the constructor uses
    // them to label the row.
    const char* key;
    const char* fallback;
    // Points to the timing field rather than holding a value, so the table can be constant and one
    // loop in setTiming can read a different field for each phase.
    std::int64_t RunExecutionTiming::*ms;
};

// Used twice by index: the constructor makes one row per entry, and setTiming reads entry i for
// row i. Adding or moving an entry here is enough to change both.
constexpr TimingPhase kPhases[] = {
    {"llm.run_workspace.timing.before_model", "模型调用前", &RunExecutionTiming::beforeFirstModelRequestMs},
    {"llm.run_workspace.timing.model_sampling", "模型生成", &RunExecutionTiming::modelSamplingMs},
    {"llm.run_workspace.timing.tool_blocking", "工具执行", &RunExecutionTiming::toolBlockingMs},
    {"llm.run_workspace.timing.concurrent", "模型与工具并发", &RunExecutionTiming::concurrentModelToolMs},
    {"llm.run_workspace.timing.between_models", "模型调用间编排", &RunExecutionTiming::betweenModelRequestsMs},
    {"llm.run_workspace.timing.after_model", "末次模型调用后", &RunExecutionTiming::afterLastModelRequestMs},
};

// Gives exactly four lines, one for each count row that the constructor makes. The setter reads
// this list by row index, so a shorter list would be read out of range.
QStringList timingCounts(const RunExecutionTiming& t)
{
    const auto n = [](std::int64_t value) { return QString::number(value); };
    // Worked out once, since the last line needs it both in its fallback and as a named value.
    const QString decision = restartDecisionLabel(t.restartRecoveryDecision);
    return {
        tolvane::tr(QStringLiteral("llm.run_workspace.timing.counts"),
            QStringLiteral("模型请求 %1 · 重试 %2 · 工具 %3").arg(n(t.modelRequestCount), n(t.modelRetryCount), n(t.toolCallCount)),
            {{QStringLiteral("requests"), n(t.modelRequestCount)}, {QStringLiteral("retries"), n(t.modelRetryCount)},
             {QStringLiteral("tools"), n(t.toolCallCount)}}),
        tolvane::tr(QStringLiteral("llm.run_workspace.timing.token_counts"),
            QStringLiteral("Token 输入 %1 · 输出 %2 · 总计 %3")
                .arg(n(t.promptTokenCount), n(t.completionTokenCount), n(t.totalTokenCount)),
            {{QStringLiteral("prompt"), n(t.promptTokenCount)}, {QStringLiteral("completion"), n(t.completionTokenCount)},
             {QStringLiteral("total"), n(t.totalTokenCount)}}),
        tolvane::tr(QStringLiteral("llm.run_workspace.timing.health_counts"),
            QStringLiteral("恢复 %1 · 工具阻止 %2 · 工具失败 %3 · 重放 %4 · 延迟激活 %5 · 压缩 %6/%7")
                .arg(n(t.modelRecoveryCount), n(t.toolBlockedCount), n(t.toolFailedCount), n(t.toolReplayedCount),
                     n(t.deferredToolActivationCount), n(t.compactionAttemptCount), n(t.compactionFailureCount)),
            {{QStringLiteral("recoveries"), n(t.modelRecoveryCount)}, {QStringLiteral("blocked"), n(t.toolBlockedCount)},
             {QStringLiteral("failed"), n(t.toolFailedCount)}, {QStringLiteral("replayed"), n(t.toolReplayedCount)},
             {QStringLiteral("compactions"), n(t.compactionAttemptCount)},
             {QStringLiteral("compaction_failures"), n(t.compactionFailureCount)},
             {QStringLiteral("deferred_tool_activations"), n(t.deferredToolActivationCount)}}),
        tolvane::tr(QStringLiteral("llm.run_workspace.timing.runtime_decisions"),
            QStringLiteral("沙箱拒绝 %1 · 重启决议 %2").arg(n(t.sandboxDenialCount), decision),
            {{QStringLiteral("sandbox_denials"), n(t.sandboxDenialCount)}, {QStringLiteral("restart_decision"), decision}}),
    };
}

} // namespace

// Builds one box per phase, with name and duration on a line above a bar, and then the four count
// rows. The durations and bars are remembered in phases_, in table order, for the setter to fill.
RunWorkspaceExecutionTiming::RunWorkspaceExecutionTiming(QWidget* parent)
    : WorkspaceExpansionTile({
          .glyph = QStringLiteral("speed"),
          .title = tolvane::tr(QStringLiteral("llm.run_workspace.timing.title"), QStringLiteral("执行耗时")),
          .key = QStringLiteral("llm_run_execution_timing"),
      }, parent)
{
    for (const TimingPhase& phase : kPhases) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("run_workspace_timing_phase"));
        auto* column = columnLayout(box, {0, 0, 0, 0}, 2);
        auto* line = new QHBoxLayout;
        // The stretch gives the name the spare width and so pushes the duration to the right edge.
        line->addWidget(themedLabel(tolvane::t(phase.key, phase.fallback), smallText(onSurface())), 1);
        Phase shown{themedLabel(QString(), smallText()), new WorkspaceProgressBar(0)};
        line->addWidget(shown.duration);
        column->addLayout(line);
        column->addWidget(shown.bar);
        phases_.push_back(shown);
        childColumn()->addWidget(box);
    }
    // Must equal the number of lines that timingCounts returns.
    for (int i = 0; i < 4; ++i) {
        counts_.push_back(row(QString()));
        childColumn()->addWidget(counts_.back());
    }
}

// Total and first output go into the subtitle, where they don't depend on the block's rows; the
// rest is written row by row.
void RunWorkspaceExecutionTiming::setTiming(const RunExecutionTiming& t)
{
    const QString total = workspaceDurationLabel(t.totalDurationMs), first = workspaceDurationLabel(t.timeToFirstOutputMs);
    setSubtitle(tolvane::tr(QStringLiteral("llm.run_workspace.timing.summary"),
        QStringLiteral("总计 ") + total + QStringLiteral(" · 首次输出 ") + first,
        {{QStringLiteral("total"), total}, {QStringLiteral("first"), first}}));
    for (std::size_t i = 0; i < phases_.size(); ++i) {
        // Reads the field that the table's member pointer names, so row 1 gets modelSamplingMs.
        const std::int64_t ms = t.*kPhases[i].ms;
        phases_[i].duration->setText(workspaceDurationLabel(ms));
        // Measured against the whole run, not against the longest phase: 1500 ms in a run of 6000
        // ms is a quarter. The casts keep the fraction from integer division.
        phases_[i].bar->setFraction(WorkspaceProgressBar::fractionOf(double(ms), double(t.totalDurationMs)));
    }
    const QStringList counts = timingCounts(t);
    for (std::size_t i = 0; i < counts_.size(); ++i)
        counts_[i]->setText(counts.at(qsizetype(i)));
}

// One instruction source: its kind, its trust and size, and the digest of what the run read.
class RunWorkspaceInstructionSources::SourceRow : public QWidget {
public:
    explicit SourceRow(const RunInstructionSource& source)
    {
        // Set once and not in set(): rows are kept by source id, so a row never moves on to a
        // source with another id.
        setObjectName(MCPDebugKeys::llmRunInstructionSource(source.sourceId));
        auto* column = columnLayout(this, {0, 2, 0, 2}, 1);
        kind_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodyMedium, onSurface()));
        trust_ = themedElidedLabel(QString(), 1, smallText());
        digest_ = themedElidedLabel(QString(), 1, smallText());
        column->addWidget(kind_);
        column->addWidget(trust_);
        column->addWidget(digest_);
        set(source);
    }

    void set(const RunInstructionSource& source)
    {
        kind_->setText(instructionKindLabel(source.kind));
        // The size is the exact byte count, not a rounded size as in the cost lines. A truncated
        // source of 2048 bytes reads as its trust label, "2048 B" and 已截断, joined by dots; without
        // truncation the last part is left out.
        QStringList first{instructionTrustLabel(source.trustLevel), QString::number(source.effectiveContentBytes) + QStringLiteral(" B")};
        if (source.truncated)
            first << tolvane::tr(QStringLiteral("llm.run_workspace.instruction_truncated"), QStringLiteral("已截断"));
        trust_->setText(joinedParts(first, QStringLiteral(" · ")));
        // A single elided line, so a narrow panel can show the digest cut short.
        digest_->setText(QStringLiteral("SHA-256 ") + source.effectiveContentSha256);
    }

private:
    ElidedLabel* kind_ = nullptr;
    ElidedLabel* trust_ = nullptr;
    ElidedLabel* digest_ = nullptr;
};

// The subtitle is fixed and tells the user that sources and digests are shown but not the prompt
// text. SourceRow has to keep to that: it shows kind, trust, size and digest and no content.
RunWorkspaceInstructionSources::RunWorkspaceInstructionSources(QWidget* parent)
    : WorkspaceExpansionTile({
          .glyph = QStringLiteral("policy"),
          .title = tolvane::tr(QStringLiteral("llm.run_workspace.instruction_sources"), QStringLiteral("指令来源")),
          .subtitle = tolvane::tr(QStringLiteral("llm.run_workspace.instruction_sources_description"),
                                  QStringLiteral("仅展示来源与摘要，不展示提示词正文")),
          .key = QStringLiteral("llm_run_instruction_sources"),
      }, parent)
    , rows_({.keyOf = [](const RunInstructionSource& source) { return source.sourceId; },
             .make = [](const RunInstructionSource& source) { return new SourceRow(source); },
             .update = [](SourceRow* row, const RunInstructionSource& source) { row->set(source); }})
{
}

// Needs the full SourceRow, which is defined in this file and only declared in the header.
RunWorkspaceInstructionSources::~RunWorkspaceInstructionSources() = default;

void RunWorkspaceInstructionSources::setSources(const QList<RunInstructionSource>& sources)
{
    // No start position is passed, unlike in the cost block: this section adds no fixed widgets
    // ahead of its rows. Rows follow the order of the list.
    placeInOrder(childColumn(), rows_.sync(sources));
}

} // namespace tolvane
