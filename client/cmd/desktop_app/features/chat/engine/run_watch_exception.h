#pragma once

// What ends a run's event stream when it cannot go on: the failure record that the conversation
// shows (a network failure to check), made from the error that stopped the stream. A start whose
// outcome the engine cannot tell is its kind RunStartUnconfirmed.

#include "brivanta/client/common/common.pb.h"
#include "brivanta/facade/llm/chat.pb.h"

#include <grpcpp/support/status.h>

#include <QString>

#include <exception>
#include <stdexcept>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RunWatchException : public std::runtime_error {
public:
    // From the error that stopped the stream: a gRPC error (GrpcError) keeps its status' public
    // code, anything else counts as UNKNOWN.
    static RunWatchException fromError(std::exception_ptr error);
    explicit RunWatchException(const grpc::Status& status);

    // The record the conversation shows: the public code, origin network, check the network (or
    // update credentials for UNAUTHENTICATED), never retryable without changes.
    const llm::AgentFailure& failure() const { return failure_; }
    // The error that stopped the stream (null when made from a status).
    std::exception_ptr cause() const { return cause_; }

protected:
    RunWatchException(const grpc::Status& status, const char* text);

private:
    llm::AgentFailure failure_;
    std::exception_ptr cause_;
};

// The engine cannot tell whether a run was started on the thread: the caller keeps the user's
// input and starts nothing there until the pending start is settled.
// A log text for an error of the watch: the status name of a gRPC error, our own text otherwise.
QString watchErrorText(std::exception_ptr error);

class RunStartUnconfirmed : public RunWatchException {
public:
    RunStartUnconfirmed();
};

} // namespace tolvane
