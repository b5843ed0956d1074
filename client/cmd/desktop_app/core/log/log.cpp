/*
 * Forwards each call at a fixed level to one shared pipeline, built at first use on the
 * process-wide service.
 */
#include "core/log/log.h"

#include "core/log/app_log_service.h"
#include "core/log/log_pipeline.h"

namespace tolvane {

const LogPipeline& Log::logger()
{
    // Never deleted, so a call made during static destruction still finds a pipeline.
    static const LogPipeline* const pipeline = new LogPipeline(AppLogService::instance(), std::nullopt);
    return *pipeline;
}

void Log::d(const QString& message)
{
    logger().log(LogLevel::debug, message);
}

void Log::i(const QString& message)
{
    logger().log(LogLevel::info, message);
}

void Log::w(const QString& message, const LogDetails& details)
{
    logger().log(LogLevel::warning, message, details);
}

void Log::e(const QString& message, const LogDetails& details)
{
    logger().log(LogLevel::error, message, details);
}

}  // namespace tolvane
