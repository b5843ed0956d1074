/*
 * Decodes a fixed UTF-8 text and throws it as a StateError or an ArgumentError.
 */
#include "features/voice/domain/voice_failure.h"

#include "core/utils/app_errors.h"

namespace tolvane {

void throwVoiceStateError(const char* utf8Message)
{
    throw StateError(QString::fromUtf8(utf8Message));
}

void throwVoiceArgumentError(const char* utf8Message)
{
    throw ArgumentError(QString::fromUtf8(utf8Message));
}

} // namespace tolvane
