#pragma once

#include "core/log/log_event.h"

namespace tolvane {

class AppLogService;

// Passes an event at or above the configured threshold. The configuration is read on every
// call, so a change applies at once to every logger.
class AppLogFilter {
public:
    explicit AppLogFilter(const AppLogService& service) : service_(service) {}

    bool shouldLog(const LogEvent& event) const;

private:
    const AppLogService& service_;
};

}  // namespace tolvane
