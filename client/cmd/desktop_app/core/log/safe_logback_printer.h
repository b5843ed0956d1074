#pragma once

#include "core/log/log_event.h"

#include <QStringList>

#include <optional>

namespace tolvane {

// Turns one event into its printed lines, with 256-colour ANSI codes:
//   2025-03-07 09:05:02.041  INFO  [gRPC] - message
//   error_type=<type name>          (when the event has an error object)
//   stack_trace=available           (when the event has a stack trace)
// The message is sanitised; an error's text and a stack trace are never printed.
class SafeLogbackPrinter {
public:
    explicit SafeLogbackPrinter(std::optional<QString> tag = std::nullopt);

    QStringList log(const LogEvent& event) const;

    const std::optional<QString>& tag() const { return tag_; }

private:
    std::optional<QString> tag_;
};

// The timestamp of a line: "yyyy-MM-dd HH:mm:ss.zzz" with the year in plain decimal.
QString formatLogTimestamp(const QDateTime& time);
// Palette index of a grey of brightness x (clamped to 0..1): 232 + x * 23, halves rounded up.
constexpr int greyColor(double brightness)
{
    const double x = brightness < 0.0 ? 0.0 : (brightness > 1.0 ? 1.0 : brightness);
    return 232 + static_cast<int>(x * 23 + 0.5);
}
// The text wrapped in the codes of a 256-colour palette entry.
QString colored(int paletteIndex, const QString& text);

}  // namespace tolvane
