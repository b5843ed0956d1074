/*
 * Maps isolations and exceptions to key suffixes and looks up the translated text for a suffix.
 */
#include "features/computer_use/presentation/computer_texts.h"

#include "features/computer_use/data/computer_failure.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString computerEnvironmentName(cu::Isolation isolation)
{
    switch (isolation) {
    case cu::ISOLATION_BROWSER: return QStringLiteral("browser");
    case cu::ISOLATION_SHARED_DESKTOP: return QStringLiteral("shared");
    // Both kinds share one notice.
    case cu::ISOLATION_DESKTOP:
    case cu::ISOLATION_REMOTE: return QStringLiteral("isolated");
    default: return QStringLiteral("unknown");
    }
}

QString computerFailureName(std::exception_ptr error)
{
    try {
        // `error` must hold an exception, since rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const ComputerFailure& failure) {
        switch (failure.failure) {
        case cu::FAILURE_PERMISSION: return QStringLiteral("permission");
        case cu::FAILURE_ACCESS: return QStringLiteral("access");
        case cu::FAILURE_UNSUPPORTED: return QStringLiteral("unsupported");
        // Any other failure code gets the general text, as does an exception of another type
        // below.
        default: return QStringLiteral("failed");
        }
    } catch (...) {
        return QStringLiteral("failed");
    }
}

QString computerText(const QString& suffix)
{
    // The suffix "failed" looks up "llm.computer.failed".
    return tolvane::tr(QStringLiteral("llm.computer.") + suffix);
}

} // namespace tolvane
