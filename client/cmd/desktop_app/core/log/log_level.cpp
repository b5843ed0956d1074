/*
 * Translates the user's threshold into a pipeline level and to and from its stored name. Both name
 * lookups walk one table, so a written name reads back as the same level, and unknown input falls
 * back to info.
 */
#include "core/log/log_level.h"

#include <array>
#include <utility>

namespace tolvane {

namespace {

constexpr std::array<std::pair<AppLogLevel, const char*>, 5> kNames{{
    {AppLogLevel::trace, "trace"},
    {AppLogLevel::debug, "debug"},
    {AppLogLevel::info, "info"},
    {AppLogLevel::warning, "warning"},
    {AppLogLevel::error, "error"},
}};

}  // namespace

LogLevel pipelineLevel(AppLogLevel level)
{
    switch (level) {
    case AppLogLevel::trace: return LogLevel::trace;
    case AppLogLevel::debug: return LogLevel::debug;
    case AppLogLevel::info: return LogLevel::info;
    case AppLogLevel::warning: return LogLevel::warning;
    case AppLogLevel::error: return LogLevel::error;
    }
    // Reached just for a value outside the enumeration, such as one cast from an integer.
    return LogLevel::info;
}

QString appLogLevelName(AppLogLevel level)
{
    for (const auto& [member, name] : kNames) {
        if (member == level) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("info");
}

AppLogLevel appLogLevelFromName(const std::optional<QString>& name)
{
    if (name) {
        for (const auto& [member, text] : kNames) {
            // The comparison is case-sensitive: "warning" is found, "Warning" ends as info.
            if (*name == QLatin1String(text)) {
                return member;
            }
        }
    }
    return AppLogLevel::info;
}

}  // namespace tolvane
