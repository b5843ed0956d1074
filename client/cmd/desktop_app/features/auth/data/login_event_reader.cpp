#include "features/auth/data/login_event_reader.h"

#include "core/async/clock.h"
#include "core/services/grpc_error.h"
#include "core/startup/progress/map_startup_progress.h"
#include "core/utils/app_errors.h"

#include <QCoro/QCoroSignal>

namespace tolvane {

namespace pb = brivanta::facade::auth;

namespace {

std::exception_ptr formatFailure(const char* message)
{
    return std::make_exception_ptr(FormatError(QString::fromLatin1(message)));
}

std::exception_ptr transportFailure(const char* message)
{
    return std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, message)));
}

}  // namespace

LoginEventReader::LoginEventReader(std::function<void(const StartupProgress&)> onProgress,
                                   std::function<void()> cancelSubscription)
    : onProgress_(std::move(onProgress)), cancelSubscription_(std::move(cancelSubscription))
{
}

void LoginEventReader::start()
{
    armStall();
    // The app clock rather than only the call's own deadline, so the whole sign-in is bounded in
    // the same time the stall is measured in.
    deadline_ = clock().singleShot(kDeadlineMs, this, [this] { fail(transportFailure("login deadline exceeded")); });
}

void LoginEventReader::armStall()
{
    stall_ = clock().singleShot(kStallMs, this, [this] { fail(transportFailure("login progress stalled")); });
}

void LoginEventReader::accept(const pb::LoginEvent& event)
{
    if (settled_) {
        return;
    }
    armStall();
    if (result_) {
        fail(formatFailure("event after login result"));
        return;
    }
    try {
        switch (event.event_case()) {
        case pb::LoginEvent::kProgress: acceptProgress(event.progress()); break;
        case pb::LoginEvent::kResult: acceptResult(event.result()); break;
        case pb::LoginEvent::EVENT_NOT_SET: throw FormatError(QStringLiteral("empty login event"));
        }
    } catch (...) {
        fail(std::current_exception());
    }
}

void LoginEventReader::acceptProgress(const brivanta::common::StartupProgress& wire)
{
    StartupProgress progress = mapStartupProgress(wire);
    if (lastProgress_
        && (progress.operationId != lastProgress_->operationId || progress.sequence <= lastProgress_->sequence
            || lastProgress_->state != StartupState::running)) {
        throw FormatError(QStringLiteral("stale login progress"));
    }
    lastProgress_ = progress;
    if (onProgress_) {
        onProgress_(progress);
    }
}

void LoginEventReader::acceptResult(const pb::LoginResponse& response)
{
    const bool consistent = lastProgress_ && lastProgress_->state != StartupState::running
        && response.success() == (lastProgress_->state == StartupState::succeeded);
    if (!consistent) {
        throw FormatError(QStringLiteral("inconsistent login result"));
    }
    result_ = response;
}

void LoginEventReader::finish(const grpc::Status& status)
{
    if (settled_) {
        return;
    }
    if (!status.ok()) {
        fail(std::make_exception_ptr(GrpcError(status)));
    } else if (!result_) {
        fail(formatFailure("login stream ended without result"));
    } else {
        settle();
    }
}

void LoginEventReader::fail(std::exception_ptr failure)
{
    if (settled_) {
        return;
    }
    failure_ = std::move(failure);
    result_.reset();
    if (cancelSubscription_) {
        cancelSubscription_();
    }
    settle();
}

void LoginEventReader::settle()
{
    settled_ = true;
    stall_.cancel();
    deadline_.cancel();
    emit settledChanged();
}

QCoro::Task<pb::LoginResponse> LoginEventReader::result()
{
    if (!settled_) {
        co_await qCoro(this, &LoginEventReader::settledChanged);
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    co_return *result_;
}

}  // namespace tolvane
