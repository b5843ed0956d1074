/*
 * Turns raw diagnostic values into display material without keeping any state: an uptime into a
 * clock text, an error code into a text key, and a creation time into an archive name.
 */
#include "features/settings/diagnostics/state/diagnostic_texts.h"

#include "core/services/public_error_message.h"

namespace tolvane {

namespace {

namespace common = brivanta::client::common;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatDiagnosticDuration(std::chrono::microseconds uptime)
{
    // Fractions of a second are cut, not rounded: 3725.9 s becomes 3725, then 3725 / 3600 = 1, 62
    // % 60 = 2 and 3725 % 60 = 5, giving "01:02:05". Hours are not wrapped into days.
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(uptime).count();
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds / 60 % 60) + QLatin1Char(':')
        + twoDigits(seconds % 60);
}

QString diagnosticFailureMessageKey(common::ErrorCode code)
{
    // Stands in for the translator and returns the fallback untouched, since only the presence of
    // a specific message matters here, not its text.
    const auto identity = [](const QString&, const QString& fallback) { return fallback; };
    // A code with a message of its own wins over the groups below and gets a key ending in its
    // number.
    if (specificErrorMessage(code, identity)) {
        return QStringLiteral("common.failure.code.") + QString::number(static_cast<int>(code));
    }
    switch (code) {
    case common::ERROR_CODE_CONNECTION_TIMEOUT:
        return QStringLiteral("settings.diagnostics.failure.timeout");
    case common::ERROR_CODE_AUTHENTICATION_FAILED:
    case common::ERROR_CODE_PERMISSION_DENIED:
        return QStringLiteral("settings.diagnostics.failure.authorization");
    case common::ERROR_CODE_RESOURCE_EXHAUSTED:
        return QStringLiteral("settings.diagnostics.failure.resource_exhausted");
    case common::ERROR_CODE_CONNECTION_FAILED:
    case common::ERROR_CODE_NETWORK_ERROR:
    case common::ERROR_CODE_SERVICE_UNAVAILABLE:
        return QStringLiteral("settings.diagnostics.failure.unavailable");
    default:
        return QStringLiteral("settings.diagnostics.failure.internal");
    }
}

QString diagnosticBundleFileName(const QDateTime& createdAt, int microseconds)
{
    const QDateTime utc = createdAt.toUTC();
    QString fraction = QStringLiteral("%1").arg(utc.time().msec(), 3, 10, QLatin1Char('0'));
    // Only the digits below a millisecond are taken from the argument; the milliseconds come from
    // the time itself. With 7 ms and an argument of 45 the fraction is "007045", with 0 it is
    // "007".
    if (microseconds % 1000 != 0) {
        fraction += QStringLiteral("%1").arg(microseconds % 1000, 3, 10, QLatin1Char('0'));
    }
    return QStringLiteral("brivanta-diagnostic-") + utc.toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + fraction
        + QStringLiteral("Z.zip");
}

} // namespace tolvane
