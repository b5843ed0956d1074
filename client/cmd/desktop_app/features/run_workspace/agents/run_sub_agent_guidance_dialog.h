#pragma once

// Asks for guidance to send to a sub-agent: at most 16,000 characters, sent trimmed.
//
//   std::optional<QString> guidance = co_await showRunSubAgentGuidanceDialog(window());

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tolvane {

constexpr int kSubAgentGuidanceMaxLength = 16000;

// The trimmed guidance; none when cancelled or when only white space was written.
QCoro::Task<std::optional<QString>> showRunSubAgentGuidanceDialog(QWidget* parent);

} // namespace tolvane
