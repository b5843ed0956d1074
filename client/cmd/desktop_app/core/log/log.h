#pragma once

// The untagged logger:
//   Log::i(QStringLiteral("window ready"));
//   Log::e(QStringLiteral("捕获到未处理的异步错误"), {.error = error, .stackTrace = trace});
// Components keep a TaggedLogger instead (tagged_logger.h). Calls return at once and never throw.

#include "core/log/log_event.h"

namespace tolvane {

class LogPipeline;

class Log {
public:
    Log() = delete;

    static void d(const QString& message);
    static void i(const QString& message);
    static void w(const QString& message, const LogDetails& details = {});
    static void e(const QString& message, const LogDetails& details = {});

private:
    static const LogPipeline& logger();
};

}  // namespace tolvane
