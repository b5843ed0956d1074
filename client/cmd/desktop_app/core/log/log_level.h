#pragma once

#include <QString>

#include <optional>

namespace tolvane {

// Levels of the logging pipeline, in ascending order.
enum class LogLevel { trace, debug, info, warning, error, fatal };

// The threshold a user can choose; there is no fatal threshold. Stored by member name
// ("trace" ... "error") in the preferences and in "logging.json".
enum class AppLogLevel { trace, debug, info, warning, error };

LogLevel pipelineLevel(AppLogLevel level);
QString appLogLevelName(AppLogLevel level);
// The member whose name equals the text exactly; info for anything else, including no name.
AppLogLevel appLogLevelFromName(const std::optional<QString>& name);

}  // namespace tolvane
