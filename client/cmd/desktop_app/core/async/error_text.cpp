/*
 * Rethrows the held error to reach its what(), read as UTF-8.
 */
#include "core/async/error_text.h"

namespace tolvane {

QString describeError(const std::exception_ptr& error)
{
    // Rethrowing a null pointer would be undefined behaviour.
    if (!error) {
        return QStringLiteral("未知错误");
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

}  // namespace tolvane
