#pragma once

// The keyed texts of the computer-use views: the environment notice of an isolation and the
// feedback of a failed operation.

#include "features/computer_use/state/computer_state.h"

#include <QString>

#include <exception>

namespace tolvane {

// "browser", "shared", "isolated" or "unknown": the suffix of "llm.computer.environment.".
QString computerEnvironmentName(cu::Isolation isolation);
// "permission", "access", "unsupported" or "failed": the suffix of "llm.computer." for a failure.
QString computerFailureName(std::exception_ptr error);
// The text of "llm.computer." followed by `suffix`.
QString computerText(const QString& suffix);

} // namespace tolvane
