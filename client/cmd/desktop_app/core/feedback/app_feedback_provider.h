#pragma once

#include "core/feedback/app_feedback_notifier.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// The one feedback notifier of a provider scope.
inline const NotifierProvider<AppFeedbackNotifier> appFeedbackProvider{
    "appFeedbackProvider", [](Ref&) { return std::make_unique<AppFeedbackNotifier>(); }};

}  // namespace tolvane
