#pragma once

// What the post-processing progress panel shows for one operation snapshot: the status and stage
// texts, the rounded percentage, the detail line and the controls the state allows.

#include "brivanta/facade/meeting/meeting_postprocess.pb.h"

#include <QString>

#include <vector>

namespace tolvane {

struct PostprocessAction {
    brivanta::facade::meeting::MeetingPostprocessControlType control;
    QString glyph;
    QString tooltip;
};

// The ratio clamped to 0..1, as a whole percentage (halves away from zero).
int postprocessPercent(double overallRatio);
double postprocessClampedRatio(double overallRatio);
QString postprocessStatusLabel(brivanta::facade::meeting::MeetingPostprocessState state);
QString postprocessStageLabel(brivanta::facade::meeting::MeetingPostprocessStage stage);
QString postprocessDetailLabel(const brivanta::facade::meeting::MeetingPostprocessSnapshot& snapshot);
std::vector<PostprocessAction> postprocessActions(brivanta::facade::meeting::MeetingPostprocessState state);

} // namespace tolvane
