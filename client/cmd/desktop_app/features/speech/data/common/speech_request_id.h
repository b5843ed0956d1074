#pragma once

#include <string>

namespace tolvane {

// A fresh random version-4 UUID in its text form: the idempotency key of one speech request.
std::string newSpeechRequestId();

} // namespace tolvane
