#pragma once

#include "core/feedback/app_feedback.h"

#include <QStringList>

namespace tolvane {

// The three translated guidance lines of an error: data line, retry line, next-step line.
QStringList feedbackGuidanceLines(const AppFeedbackErrorGuidance& guidance);

}  // namespace tolvane
