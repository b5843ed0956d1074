#pragma once

// The strict reader of one sign-in progress stream: progress of one operation with rising
// sequence numbers, all running but the last, then exactly one result that agrees with the last
// progress, then the end of the stream.
//
//   LoginEventReader reader(onProgress, [call] { call->cancel(); });
//   reader.start();                                  // arms the 120 s stall and 600 s deadline
//   handlers.onMessage = [&](const LoginEvent& e) { reader.accept(e); };
//   handlers.onFinished = [&](const CallStatus& end) { reader.finish(end.status); };
//   LoginResponse response = co_await reader.result();
//
// result() throws GrpcError for a transport failure (the stall and the deadline are
// DEADLINE_EXCEEDED), FormatError for a protocol violation, and StartupProgressFormatError for a
// malformed progress record. On any failure the subscription is cancelled first.

#include "core/async/timer.h"
#include "core/startup/progress/startup_progress.h"

#include "brivanta/facade/auth/auth.pb.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <grpcpp/support/status.h>

#include <exception>
#include <functional>
#include <optional>

namespace tolvane {

class LoginEventReader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kStallMs = 120'000;
    static constexpr qint64 kDeadlineMs = 600'000;

    LoginEventReader(std::function<void(const StartupProgress&)> onProgress,
                     std::function<void()> cancelSubscription);

    void start();
    void accept(const brivanta::facade::auth::LoginEvent& event);
    // The stream's end: OK, or the call's failure (a cancelled call included).
    void finish(const grpc::Status& status);

    bool isSettled() const { return settled_; }
    // Waits for the end of the stream; the final answer or the failure.
    QCoro::Task<brivanta::facade::auth::LoginResponse> result();

signals:
    void settledChanged();

private:
    void acceptProgress(const brivanta::common::StartupProgress& wire);
    void acceptResult(const brivanta::facade::auth::LoginResponse& response);
    void fail(std::exception_ptr failure);
    void settle();
    void armStall();

    std::function<void(const StartupProgress&)> onProgress_;
    std::function<void()> cancelSubscription_;
    std::optional<StartupProgress> lastProgress_;
    std::optional<brivanta::facade::auth::LoginResponse> result_;
    std::exception_ptr failure_;
    bool settled_ = false;
    Timer stall_;
    Timer deadline_;
};

}  // namespace tolvane
