#pragma once

#include "core/log/app_log_filter.h"
#include "core/log/safe_logback_printer.h"

namespace tolvane {

class AppLogService;

// One logger: level filter, printer and the service's shared output. Never throws.
class LogPipeline {
public:
    LogPipeline(AppLogService& service, std::optional<QString> tag);

    void log(LogLevel level, const QString& message, const LogDetails& details = {}) const noexcept;

private:
    AppLogService& service_;
    AppLogFilter filter_;
    SafeLogbackPrinter printer_;
};

}  // namespace tolvane
