#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace tolvane {

// A request that the app refuses to send: the caller passed values that break the facade's
// limits. Thrown before any call is made; the text is for the log, not for the screen.
class LlmRequestError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Refuses an id or text that is empty or white space only; `what` says which, for the log.
inline void requireNotBlank(const std::string& value, const char* what)
{
    if (QString::fromStdString(value).trimmed().isEmpty())
        throw LlmRequestError(what);
}

} // namespace tolvane
