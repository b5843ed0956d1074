#pragma once

// Puts the cited-file action beside every reference of an answer that names its source file.
// Called once at start-up, before the first answer is shown.
//
//   registerRAGReferenceFileAction(rootContainer.read(appFeedbackProvider));

namespace tolvane {

class AppFeedbackNotifier;

// `feedback` must outlive every action (the app's root notifier).
void registerRAGReferenceFileAction(AppFeedbackNotifier& feedback);

} // namespace tolvane
