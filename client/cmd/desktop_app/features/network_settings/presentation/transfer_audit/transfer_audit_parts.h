#pragma once

// The small views the transfer audit list and editor share: a fact row (label column 112 wide),
// an inline error on the error background, and the error state with a retry.

#include "core/widgets/binding/bound_part.h"

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

QWidget* auditFactRow(const QString& label, const QString& value, bool selectable = false);
// The same, built once for a record read again: the label and the value are bound, worked out
// again on each change `follow` tells (and the label on a switch of language).
QWidget* auditFactRow(const Follow& follow, std::function<QString()> label, std::function<QString()> value,
    bool selectable = false);
QWidget* auditInlineError(const QString& message);
QWidget* auditErrorState(const QString& message, std::function<void()> retry);
// The same, built once for a view that shows one message after another: the text is bound to
// `message`, worked out again on each change `follow` tells.
QWidget* auditInlineError(const Follow& follow, std::function<QString()> message);
QWidget* auditErrorState(const Follow& follow, std::function<QString()> message, std::function<void()> retry);

} // namespace tolvane
