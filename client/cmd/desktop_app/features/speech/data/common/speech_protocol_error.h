#pragma once

// A reply or event of the speech facades that breaks the protocol's rules. The message names the
// rule for the log; screens show the generic public text.

#include "core/utils/app_errors.h"

namespace tolvane {

class SpeechProtocolError : public FormatError {
public:
    using FormatError::FormatError;
};

// Throws SpeechProtocolError naming `rule` unless the rule holds.
inline void requireSpeechRule(bool ok, const char* rule)
{
    if (!ok) {
        throw SpeechProtocolError(QString::fromUtf8(rule));
    }
}

} // namespace tolvane
