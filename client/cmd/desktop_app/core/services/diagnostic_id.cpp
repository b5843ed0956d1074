/*
 * Formats an error code as the number users quote.
 */
#include "core/services/diagnostic_id.h"

namespace tolvane {

QString stableDiagnosticId(brivanta::client::common::ErrorCode code)
{
    const int number = code == brivanta::client::common::ERROR_CODE_UNSPECIFIED
        ? brivanta::client::common::ERROR_CODE_INTERNAL_ERROR
        : static_cast<int>(code);
    // Four is a minimum width: 7 gives BV-0007, 12345 would keep five digits.
    return QStringLiteral("BV-%1").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace tolvane
