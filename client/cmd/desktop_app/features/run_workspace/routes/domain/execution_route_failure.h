#pragma once

// The one failure of reading a run's execution routes. The listing, the receipt mapper and the
// controller throw and store nothing else.
//
//   throw ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation);

#include <exception>

namespace tolvane {

enum class ExecutionRouteFailureCode {
    transport,
    timeout,
    notFound,
    authorityChanged,
    unavailable,
    protocolViolation,
    internal,
};

// The code's name as written in translation keys ("protocolViolation").
const char* executionRouteFailureCodeName(ExecutionRouteFailureCode code);

class ExecutionRouteFailure : public std::exception {
public:
    explicit ExecutionRouteFailure(ExecutionRouteFailureCode code) : code_(code) {}

    ExecutionRouteFailureCode code() const { return code_; }
    const char* what() const noexcept override;

    bool operator==(const ExecutionRouteFailure& other) const { return code_ == other.code_; }

private:
    ExecutionRouteFailureCode code_ = ExecutionRouteFailureCode::internal;
};

}  // namespace tolvane
