#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace tolvane {

class ProviderContainer;

// Offers the runtime problem report: asks for consent first (nothing is read before it), then
// collects the diagnostic text and shows it in the problem-report dialog until the user closes it.
QCoro::Task<void> showRuntimeFeedback(QWidget* context, ProviderContainer& container, int startAttempts);

}  // namespace tolvane
