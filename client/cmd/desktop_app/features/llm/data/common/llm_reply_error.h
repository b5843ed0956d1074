#pragma once

#include <stdexcept>
#include <string>

namespace tolvane {

// A reply or stream from the node agent that breaks the facade's rules (a repeated page token, a
// snapshot with a gap, a run listed twice with different contents). The text is for the log.
class LlmReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvane
