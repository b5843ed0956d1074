#pragma once

// Asks for the corrected text of a project memory: prefilled with the memory's text, at most
// 4,096 characters. Saving closes it only with a text that is not blank and differs from the old
// one (both trimmed); the old memory is then revoked and kept as an audit record.
//
//   std::optional<QString> corrected = co_await showProjectMemoryCorrectionDialog(window(), memory.text);

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

constexpr int kProjectMemoryCorrectionMaxLength = 4096;

// The trimmed corrected text; none when cancelled.
QCoro::Task<std::optional<QString>> showProjectMemoryCorrectionDialog(QWidget* parent, QString oldText);

} // namespace tolvane
