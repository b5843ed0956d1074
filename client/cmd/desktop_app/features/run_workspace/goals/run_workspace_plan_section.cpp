/*
 * Draws a run's plan as a foldable card and keeps it in step with each later plan. The constructor
 * builds the header and the content once, then hands over to setPlan, which fills in the texts and
 * matches the step tiles to the plan's nodes. The tiles are created and updated through callbacks
 * that read latest_, so the attempts must be current before the nodes are synchronised. The two
 * buttons open dialogs for the run of the plan held at that moment.
 */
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

// The callbacks given to nodes_ capture this and look into latest_ only when called, so they see
// the attempts of the plan being set and not those at construction. Tiles are matched by node id,
// which therefore has to be unique within a plan.
RunWorkspacePlanSection::RunWorkspacePlanSection(ProviderContainer& scope, RunPlan plan, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , plan_(std::move(plan))
    , nodes_({.keyOf = [](const RunPlanNode& node) { return node.nodeId; },
              .make = [this](const RunPlanNode& node) { return new RunPlanNodeTile(node, attemptOf(latest_, node.nodeId)); },
              .update = [this](RunPlanNodeTile* tile, const RunPlanNode& node) {
                  tile->setNode(node, attemptOf(latest_, node.nodeId));
              }})
{
    setObjectName(QStringLiteral("llm_run_plan_graph"));
    auto* column = columnLayout(this, {kInset, kInset, kInset, kInset}, kSpacing);

    auto* header = rowLayout(kSpacing);
    header->addWidget(glyphLabel(QStringLiteral("account_tree"), kIconSize, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(t("llm.run_plan.title", "执行计划"), styleLook(&TextTheme::titleSmall, onSurface())));
    revision_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("llm_run_plan_revision"));
    titles->addWidget(revision_);
    header->addLayout(titles, 1);
    toggle_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_less"), t("llm.run_plan.title", "执行计划"),
        QStringLiteral("llm_run_plan_toggle"));
    connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    header->addWidget(toggle_, 0, Qt::AlignTop);
    column->addLayout(header);

    content_ = buildContent();
    column->addWidget(content_);
    // The card's background and border are painted by hand from the theme, so a theme change needs
    // an explicit repaint.
    watchTheme(this, [this] { update(); });
    // Comes last because it writes to the labels, the steps layout and the actions made above. The
    // argument is a copy of plan_, so assigning it back is harmless to the data.
    setPlan(plan_);
}

void RunWorkspacePlanSection::setPlan(RunPlan plan)
{
    plan_ = std::move(plan);
    revision_->setText(tolvane::tr(QStringLiteral("llm.run_plan.revision"), QStringLiteral("第 {revision} 版 · {source}"),
        {{QStringLiteral("revision"), QVariant::fromValue<qlonglong>(plan_.revision)},
            {QStringLiteral("source"), runPlanSourceLabel(plan_.source)}}));
    const QString reconciliation = plan_.reconciliation.userVisibleSummary.trimmed();
    const RunPlanReconciliationStatus status = plan_.reconciliation.status;
    reconciliation_->setText(reconciliation);
    // The look is set anew with each plan because the colour depends on the status. The status is
    // captured by value, so the function does not refer to a local that is gone once setPlan
    // returns.
    setThemedLook(reconciliation_, styleLook(&TextTheme::bodySmall, [status](const ThemeData& theme) {
        return runPlanReconciliationColor(status, theme);
    }));
    reconciliation_->setVisible(!reconciliation.isEmpty());
    const QString rationale = plan_.rationale.trimmed();
    rationale_->setText(rationale);
    rationale_->setVisible(!rationale.isEmpty());
    // Must precede the sync below: the make and update callbacks take each node's attempt from
    // latest_, and the old map would give the tiles the previous plan's results.
    latest_ = latestAttempts(plan_);
    // Positions 0 and 1 belong to the reconciliation and the rationale, which keep their places
    // even while hidden. With three nodes the tiles stand at 2, 3 and 4, and the actions follow at
    // 5.
    placeInOrder(steps_, nodes_.sync(QList<RunPlanNode>(plan_.nodes.begin(), plan_.nodes.end())), kFirstStep);
    actions_->setVisible(!plan_.runId.isEmpty());
}

// The order of the addWidget calls fixes the layout positions that kFirstStep relies on: a further
// widget placed ahead of the steps means raising that constant. The texts start empty and are
// filled by setPlan.
QWidget* RunWorkspacePlanSection::buildContent()
{
    auto* content = new QWidget;
    steps_ = columnLayout(content, {0, 0, 0, 0}, kSpacing / 2);

    reconciliation_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("llm_run_plan_reconciliation"));
    // Keeps QLabel from guessing the format, so that markup in a summary appears as typed.
    reconciliation_->setTextFormat(Qt::PlainText);
    reconciliation_->setWordWrap(true);
    steps_->addWidget(reconciliation_);
    rationale_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("llm_run_plan_rationale"));
    rationale_->setWordWrap(true);
    steps_->addWidget(rationale_);

    // Only for a known run. The panel beside the conversation is narrow: the second button goes
    // under the first rather than both being cut.
    actions_ = new QWidget;
    actions_->setObjectName(QStringLiteral("llm_run_plan_actions"));
    auto* actions = new FlowLayout(kSpacing, kSpacing / 2, actions_);
    // One height for both, so that the text button's label sits level with the outlined one's.
    actions->setItemsFillTheirLine(true);
    auto* history = appButton(ButtonVariant::text, t("llm.run_plan.history_action", "查看修订记录"),
        QStringLiteral("llm_run_plan_history"));
    setButtonGlyph(history, QStringLiteral("history"));
    auto* correct = appButton(ButtonVariant::outlined, t("llm.run_plan.correct_action", "补充或纠正计划"),
        QStringLiteral("llm_run_plan_correct"));
    setButtonGlyph(correct, QStringLiteral("edit_note"));
    // The run the section shows when pressed: a later plan may be of the same run only.
    connect(history, &QPushButton::clicked, this, [this] {
        launchGuarded(showRunPlanRevisionDialog(window(), scope_, plan_.runId));
    });
    connect(correct, &QPushButton::clicked, this, [this] {
        launchGuarded(showRunGuidanceDialog(window(), scope_, plan_.runId));
    });
    actions->addWidget(history);
    actions->addWidget(correct);
    steps_->addWidget(actions_);
    return content;
}

// Only hides the content; setPlan goes on updating it while folded, so unfolding shows the current
// plan. The button's text is a glyph name, which is why changing it turns the arrow.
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
    // The half-pixel inset centres the one-pixel border on whole pixels inside the widget: at 200
    // by 100 the box runs from 0.5 to 199.5 and from 0.5 to 99.5. Without it half the line would
    // fall outside and be clipped.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, colors.surfaceContainerLow,
        BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
