#pragma once

#include <QString>

#include <stdexcept>

namespace tolvane {

// A classified transport failure; the code is one of the constants below.
class TelemetryTransportException : public std::runtime_error {
public:
    static constexpr const char* kInvalidEndpoint = "invalid_endpoint";
    static constexpr const char* kNodeAgentNotReady = "node_agent_not_ready";
    static constexpr const char* kOperationRestricted = "operation_restricted";

    explicit TelemetryTransportException(const char* code) : std::runtime_error(code), code_(code) {}

    QString code() const { return QString::fromLatin1(code_); }
    bool is(const char* other) const { return qstrcmp(code_, other) == 0; }

private:
    const char* code_;
};

}  // namespace tolvane
