/*
 * Takes one log call from event to output: the call is stamped with the service's time, filtered,
 * turned into lines and handed to the output shared through the service.
 */
#include "core/log/log_pipeline.h"

#include "core/log/app_log_service.h"
#include "core/log/log_sanitizer.h"

namespace tolvane {

LogPipeline::LogPipeline(AppLogService& service, std::optional<QString> tag)
    : service_(service), filter_(service), printer_(std::move(tag))
{
}

void LogPipeline::log(LogLevel level, const QString& message, const LogDetails& details) const noexcept
{
    try {
        const LogEvent event{level, message, details, service_.now()};
        if (!filter_.shouldLog(event)) {
            return;
        }
        const QStringList lines = printer_.log(event);
        if (lines.isEmpty()) {
            return;
        }
        // A failing output is reported on the console alone; if that print throws too, the outer
        // handler swallows it.
        try {
            service_.output().output(lines);
        } catch (const std::exception& error) {
            service_.output().print(QStringLiteral("log_output_error=") +
                                    sanitizeLogText(QString::fromUtf8(error.what())));
        }
    } catch (...) {
        // Logging never fails its caller; there is nowhere left to report this.
    }
}

}  // namespace tolvane
