#include "features/run_workspace/goals/run_workspace_plan_section.h"

#include "features/run_workspace/goals/goal_labels.h"
#include "features/run_workspace/goals/run_guidance_dialog.h"
#include "features/run_workspace/goals/run_plan_labels.h"
#include "features/run_workspace/goals/run_plan_node_tile.h"
#include "features/run_workspace/goals/run_plan_revision_dialog.h"

#include "features/run_workspace/goals/goals_look.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

RunWorkspacePlanSection::RunWorkspacePlanSection(ProviderContainer& scope, RunPlan plan, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , plan_(std::move(plan))
{
    setObjectName(QStringLiteral("llm_run_plan_graph"));
    auto* column = columnLayout(this, {kInset, kInset, kInset, kInset}, kSpacing);

    auto* header = rowLayout(kSpacing);
    header->addWidget(glyphLabel(QStringLiteral("account_tree"), kIconSize, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(t("llm.run_plan.title", "执行计划"), styleLook(&TextTheme::titleSmall, onSurface())));
    titles->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.run_plan.revision"), QStringLiteral("第 {revision} 版 · {source}"),
                                      {{QStringLiteral("revision"), QVariant::fromValue<qlonglong>(plan_.revision)},
                                          {QStringLiteral("source"), runPlanSourceLabel(plan_.source)}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("llm_run_plan_revision")));
    header->addLayout(titles, 1);
    toggle_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_less"), t("llm.run_plan.title", "执行计划"),
        QStringLiteral("llm_run_plan_toggle"));
    connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    header->addWidget(toggle_, 0, Qt::AlignTop);
    column->addLayout(header);

    content_ = buildContent();
    column->addWidget(content_);
    watchTheme(this, [this] { update(); });
}

QWidget* RunWorkspacePlanSection::buildContent()
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, kSpacing / 2);

    const QString reconciliation = plan_.reconciliation.userVisibleSummary.trimmed();
    if (!reconciliation.isEmpty()) {
        const RunPlanReconciliationStatus status = plan_.reconciliation.status;
        QLabel* label = themedLabel(reconciliation, styleLook(&TextTheme::bodySmall, [status](const ThemeData& theme) {
            return runPlanReconciliationColor(status, theme);
        }), QStringLiteral("llm_run_plan_reconciliation"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    const QString rationale = plan_.rationale.trimmed();
    if (!rationale.isEmpty()) {
        QLabel* label = themedLabel(rationale, styleLook(&TextTheme::bodySmall, onSurface()),
            QStringLiteral("llm_run_plan_rationale"));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    const QHash<QString, RunPlanAttempt> latest = latestAttempts(plan_);
    for (const RunPlanNode& node : plan_.nodes)
        column->addWidget(new RunPlanNodeTile(node, attemptOf(latest, node.nodeId)));

    if (!plan_.runId.isEmpty()) {
        // The panel beside the conversation is narrow: the second button goes under the first
        // rather than both being cut.
        auto* actionRow = new QWidget;
        actionRow->setObjectName(QStringLiteral("llm_run_plan_actions"));
        auto* actions = new FlowLayout(kSpacing, kSpacing / 2, actionRow);
        // One height for both, so that the text button's label sits level with the outlined one's.
        actions->setItemsFillTheirLine(true);
        auto* history = appButton(ButtonVariant::text, t("llm.run_plan.history_action", "查看修订记录"),
            QStringLiteral("llm_run_plan_history"));
        setButtonGlyph(history, QStringLiteral("history"));
        auto* correct = appButton(ButtonVariant::outlined, t("llm.run_plan.correct_action", "补充或纠正计划"),
            QStringLiteral("llm_run_plan_correct"));
        setButtonGlyph(correct, QStringLiteral("edit_note"));
        const QString runId = plan_.runId;
        connect(history, &QPushButton::clicked, this, [this, runId] {
            launchGuarded(showRunPlanRevisionDialog(window(), scope_, runId));
        });
        connect(correct, &QPushButton::clicked, this, [this, runId] {
            launchGuarded(showRunGuidanceDialog(window(), scope_, runId));
        });
        actions->addWidget(history);
        actions->addWidget(correct);
        column->addWidget(actionRow);
    }
    return content;
}

void RunWorkspacePlanSection::setExpanded(bool expanded)
{
    expanded_ = expanded;
    content_->setVisible(expanded_);
    toggle_->setText(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

void RunWorkspacePlanSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, colors.surfaceContainerLow,
        BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
