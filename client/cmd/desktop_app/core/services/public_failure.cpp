/*
 * Derives a failure's diagnostic id from its code and its exception text from the safe message.
 */
#include "core/services/public_failure.h"

#include "core/services/diagnostic_id.h"

namespace tolvane {

QString PublicFailure::diagnosticId() const
{
    return stableDiagnosticId(code);
}

const char* PublicFailure::what() const noexcept
{
    // Kept in a member because the returned pointer must outlive this call; the next what()
    // replaces the text.
    what_ = safeFallbackMessage().toStdString();
    return what_.c_str();
}

} // namespace tolvane
