#pragma once

// A reply or event of the speech facades that breaks the protocol's rules. The message names the
// rule for the log; screens show the generic public text.

#include "core/utils/app_errors.h"

namespace tolvane {

class SpeechProtocolError : public FormatError {
public:
    using FormatError::FormatError;
};

} // namespace tolvane
