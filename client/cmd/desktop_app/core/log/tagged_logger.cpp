/*
 * Forwards each call to one LogPipeline built with the tag, mapping the five one-letter methods to
 * the trace, debug, info, warning and error levels.
 */
#include "core/log/tagged_logger.h"

#include "core/log/app_log_service.h"
#include "core/log/log_pipeline.h"

namespace tolvane {

TaggedLogger::TaggedLogger(QString tag) : TaggedLogger(std::move(tag), AppLogService::instance()) {}

// tag_ is declared before logger_, so it is already filled when the pipeline is built from it; the
// parameter has been moved from by then.
TaggedLogger::TaggedLogger(QString tag, AppLogService& service)
    : tag_(std::move(tag)), logger_(std::make_unique<const LogPipeline>(service, tag_))
{
}

// Defined here because the header only forward-declares LogPipeline, and unique_ptr needs the
// complete type to delete it.
TaggedLogger::~TaggedLogger() = default;

void TaggedLogger::t(const QString& message, const std::optional<QString>& stackTrace) const
{
    logger_->log(LogLevel::trace, message, {.stackTrace = stackTrace});
}

void TaggedLogger::d(const QString& message, const std::optional<QString>& stackTrace) const
{
    logger_->log(LogLevel::debug, message, {.stackTrace = stackTrace});
}

void TaggedLogger::i(const QString& message, const std::optional<QString>& stackTrace) const
{
    logger_->log(LogLevel::info, message, {.stackTrace = stackTrace});
}

void TaggedLogger::w(const QString& message, const LogDetails& details) const
{
    logger_->log(LogLevel::warning, message, details);
}

void TaggedLogger::e(const QString& message, const LogDetails& details) const
{
    logger_->log(LogLevel::error, message, details);
}

}  // namespace tolvane
