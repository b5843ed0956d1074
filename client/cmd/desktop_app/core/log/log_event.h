#pragma once

#include "core/log/log_error.h"
#include "core/log/log_level.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tolvane {

// The optional parts of a log call, given by name:
//   Log::e(QStringLiteral("sync failed"), {.error = error, .stackTrace = trace});
struct LogDetails {
    std::optional<LogError> error;
    std::optional<QString> stackTrace;
};

// One log call as the pipeline sees it.
struct LogEvent {
    LogLevel level = LogLevel::info;
    QString message;
    LogDetails details;
    QDateTime time;  // local wall-clock time of the call
};

}  // namespace tolvane
