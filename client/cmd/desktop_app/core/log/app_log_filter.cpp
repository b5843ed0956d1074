/*
 * Compares an event's level with the threshold configured at that moment.
 */
#include "core/log/app_log_filter.h"

#include "core/log/app_log_service.h"

namespace tolvane {

bool AppLogFilter::shouldLog(const LogEvent& event) const
{
    return event.level >= pipelineLevel(service_.config().level);
}

}  // namespace tolvane
