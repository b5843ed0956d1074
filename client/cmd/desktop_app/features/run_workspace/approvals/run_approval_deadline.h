#pragma once

// The automatic resolution of a question that goes on without an answer: its deadline, whether
// it has passed, and the whole seconds left as the countdown shows them (1,500 ms left reads 2).
//
//   const auto deadline = autoResolutionDeadline(approval);
//   if (deadlineHasPassed(deadline, now)) ... // no actions, submissions ignored

#include "features/chat/domain/run_approval.h"

#include <QDateTime>

#include <optional>

namespace tolvane {

// createdAt plus the auto-resolution span; absent unless both are present.
std::optional<QDateTime> autoResolutionDeadline(const RunApproval& approval);
// A deadline exists and `now` is not before it.
bool deadlineHasPassed(const std::optional<QDateTime>& deadline, const QDateTime& now);
// The ceiling of the milliseconds left divided by 1000, or 0 when none are left.
qint64 remainingSeconds(const QDateTime& deadline, const QDateTime& now);

} // namespace tolvane
