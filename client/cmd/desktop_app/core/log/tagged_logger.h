#pragma once

// A logger whose lines carry a component tag. Each component keeps one with a fixed tag:
//   namespace { const TaggedLogger logger(QStringLiteral("NodeAgentConn")); }
//   logger.w(QStringLiteral("reconnect failed"), {.error = error});
// Calls return at once and never throw.

#include "core/log/log_event.h"

#include <memory>
#include <optional>

namespace tolvane {

class AppLogService;
class LogPipeline;

class TaggedLogger {
public:
    explicit TaggedLogger(QString tag);  // writes through AppLogService::instance()
    TaggedLogger(QString tag, AppLogService& service);
    ~TaggedLogger();

    const QString& tag() const { return tag_; }

    void t(const QString& message, const std::optional<QString>& stackTrace = std::nullopt) const;
    void d(const QString& message, const std::optional<QString>& stackTrace = std::nullopt) const;
    void i(const QString& message, const std::optional<QString>& stackTrace = std::nullopt) const;
    void w(const QString& message, const LogDetails& details = {}) const;
    void e(const QString& message, const LogDetails& details = {}) const;

private:
    QString tag_;
    std::unique_ptr<const LogPipeline> logger_;
};

}  // namespace tolvane
