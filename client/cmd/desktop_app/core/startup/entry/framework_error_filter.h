#pragma once

#include <QString>

#include <exception>

namespace tolvane {

// Whether a UI framework error report is a known harmless one that is dropped without a log line.
bool isIgnoredFrameworkError(const QString& text);

// The framework's error hook: logs the error (unless ignored) and returns whether it was logged.
bool reportFrameworkError(const std::exception_ptr& error);

}  // namespace tolvane
