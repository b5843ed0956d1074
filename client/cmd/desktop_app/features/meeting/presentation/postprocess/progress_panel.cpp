/*
 * Shows the current post-processing snapshot as a status text, a percentage, a thin bar, a detail
 * line and control buttons. The constructor builds the fixed widgets without content and listens
 * to the provider; refresh then fills them on each change and makes the buttons anew. A click goes
 * to the recording controller and changes nothing here directly, so the panel moves on only when
 * the provider does.
 */
#include "features/meeting/presentation/postprocess/progress_panel.h"

#include "features/meeting/presentation/postprocess/postprocess_progress.h"
#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/recording_controller_provider.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

MeetingPostprocessProgressPanel::MeetingPostprocessProgressPanel(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("meeting_postprocess_panel"));
    auto* row = rowLayout(this, {0, 0, 0, 8}, 8);
    auto* column = columnLayout(4);
    auto* head = new QHBoxLayout;
    status_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::labelMedium, onSurface()),
        QStringLiteral("meeting_postprocess_status"));
    percent_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurfaceVariant()),
        QStringLiteral("meeting_postprocess_percent"));
    head->addWidget(status_, 1);
    head->addWidget(percent_);
    column->addLayout(head);
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("meeting_postprocess_bar"));
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(4);
    column->addWidget(bar_);
    detail_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("meeting_postprocess_detail"));
    column->addWidget(detail_);
    row->addLayout(column, 1);
    actions_ = rowLayout(0);
    row->addLayout(actions_);
    watch_ = scope_.listen(meetingPostprocessProvider, this, [this] { refresh(); });
    // Fills the panel from the present state, or hides it when there is no snapshot, instead of
    // leaving empty labels until the first change.
    refresh();
}

void MeetingPostprocessProgressPanel::refresh()
{
    // Comes before the check for a snapshot, so old buttons go in either case; without it each
    // refresh would add another set.
    clearLayout(actions_);
    const auto snapshot = scope_.read(meetingPostprocessProvider).state();
    setVisible(snapshot != nullptr);
    if (!snapshot)
        return;
    const auto& progress = snapshot->progress();
    const int percent = postprocessPercent(progress.overall_ratio());
    // Made from the rounded whole percentage, not the raw ratio: 0.456 becomes 46 and is passed on
    // as 0.46.
    const QString percentText = formatPercent(percent / 100.0);
    status_->setText(postprocessStatusLabel(snapshot->state()));
    percent_->setText(percentText);
    // Adding 0.5 before the cut to int rounds to the nearest of the bar's 1000 steps, finer than
    // the text: 0.4567 sets 457 beside a percentage of 46. The clamp keeps the value within the
    // bar's range.
    bar_->setValue(int(postprocessClampedRatio(progress.overall_ratio()) * 1000.0 + 0.5));
    detail_->setText(postprocessDetailLabel(*snapshot));
    // Names the stage even while the detail line shows an error.
    setAccessibleName(tolvane::tr(QStringLiteral("meeting.postprocess.progress_semantics"), QStringLiteral("Qwen ASR {stage} {percent}"),
        {{QStringLiteral("stage"), postprocessStageLabel(progress.stage())}, {QStringLiteral("percent"), percentText}}));
    setAccessibleDescription(percentText);
    for (const PostprocessAction& action : postprocessActions(snapshot->state())) {
        QToolButton* button = appIconButton(IconButtonVariant::standard, action.glyph, action.tooltip,
            QStringLiteral("meeting_postprocess_control_%1").arg(int(action.control)));
        button->setFixedSize(40, 40);
        // Copied because the list of actions is gone by the time a click runs the lambda.
        const auto control = action.control;
        connect(button, &QToolButton::clicked, this,
            [this, control] { launchGuarded(scope_.read(recordingControllerProvider)->controlPostprocess(control)); });
        actions_->addWidget(button);
    }
}

} // namespace tolvane
