/*
 * Builds one row of a plan's step list and later updates that row in place. The constructor and
 * setNode both get the status from shownNodeStatus, so the icon and the status text describe the
 * same value. The last status is kept in shown_, which lets setNode leave those two alone while it
 * is unchanged.
 */
#include "features/run_workspace/goals/run_plan_node_tile.h"

#include "features/run_workspace/goals/run_plan_labels.h"

#include "features/run_workspace/goals/goals_look.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

RunPlanNodeTile::RunPlanNodeTile(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt, QWidget* parent)
    : QWidget(parent)
    , shown_(shownNodeStatus(node, attempt))
{
    // The name comes from the node id given here and setNode does not renew it, so a tile must
    // only be updated with later states of the same node.
    setObjectName(QStringLiteral("llm_run_plan_node_") + MCPDebugKeys::_slug(node.nodeId));
    auto* row = rowLayout(this, {0, 4, 0, 4}, kGap);
    icon_ = glyphLabel(runPlanStatusIcon(shown_), kIconSize, onSurfaceVariant());
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    title_ = themedLabel(node.title, styleLook(&TextTheme::bodyMedium, onSurface()));
    title_->setWordWrap(true);
    texts->addWidget(title_);
    const QString subtitle = runPlanNodeSubtitle(node, attempt);
    subtitle_ = themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    subtitle_->setWordWrap(true);
    // An empty subtitle is hidden rather than left as a blank line, so the row closes up around
    // the title; setNode repeats the check because a later attempt can bring text.
    subtitle_->setVisible(!subtitle.isEmpty());
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    status_ = themedLabel(runPlanStatusLabel(shown_), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    row->addWidget(status_, 0, Qt::AlignTop);
}

void RunPlanNodeTile::setNode(const RunPlanNode& node, const std::optional<RunPlanAttempt>& attempt)
{
    const RunPlanNodeStatus shown = shownNodeStatus(node, attempt);
    if (shown != shown_) {
        shown_ = shown;
        setLabelGlyph(icon_, runPlanStatusIcon(shown_), onSurfaceVariant());
        status_->setText(runPlanStatusLabel(shown_));
    }
    title_->setText(node.title);
    const QString subtitle = runPlanNodeSubtitle(node, attempt);
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
}

QString RunPlanNodeTile::subtitle() const
{
    return subtitle_->text();
}

QString RunPlanNodeTile::statusText() const
{
    return status_->text();
}

} // namespace tolvane
