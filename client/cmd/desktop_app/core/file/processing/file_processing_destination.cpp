/*
 * Checks that a destination is complete enough to receive file content, and whether it is still
 * the same one.
 */
#include "core/file/processing/file_processing_destination.h"

namespace tolvane {

bool FileProcessingDestination::isValid() const
{
    return !providerId.isEmpty() && !provider.trimmed().isEmpty() && !policyFingerprint.isEmpty() &&
           endpoint.scheme() == QLatin1String("https") && !endpoint.host().isEmpty() &&
           endpoint.userInfo().isEmpty() && !endpoint.hasQuery() && !endpoint.hasFragment();
}

bool FileProcessingDestination::matches(const std::optional<FileProcessingDestination>& other) const
{
    // Equality covers the policy fingerprint too, so a changed policy alone is no match; nullopt
    // never matches.
    return other && *this == *other;
}

}  // namespace tolvane
