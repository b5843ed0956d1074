#pragma once

// The small views the transfer audit list and editor share: a fact row (label column 112 wide),
// an inline error on the error background, and the error state with a retry.

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

QWidget* auditFactRow(const QString& label, const QString& value, bool selectable = false);
QWidget* auditInlineError(const QString& message);
QWidget* auditErrorState(const QString& message, std::function<void()> retry);

} // namespace tolvane
