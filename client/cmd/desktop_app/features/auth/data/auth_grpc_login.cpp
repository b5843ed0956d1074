// The streamed sign-in of AuthGrpcService: one LoginWithProgress stream read by
// LoginEventReader, cancelled on every way out.

#include "features/auth/data/auth_grpc_service.h"

#include "core/grpc/stream_call.h"
#include "core/services/grpc_error.h"
#include "core/services/wire_text_list.h"
#include "core/utils/secret_wipe.h"
#include "features/auth/data/login_event_reader.h"

namespace tolvane {

namespace pb = brivanta::facade::auth;

namespace {

using LoginStream = StreamCall<pb::LoginRequest, pb::LoginEvent>;

LoginResult mapLoginResult(const pb::LoginResponse& response)
{
    LoginResult result{response.success(), QString::fromStdString(response.message()), {}};
    result.failedSpaceIds = wireTextList(response.failed_space_ids());
    return result;
}

pb::LoginRequest loginRequest(LoginCredentials& credentials)
{
    pb::LoginRequest request;
    request.set_email(credentials.email.toStdString());
    request.set_password_hash(credentials.passwordHash.toStdString());
    request.set_mode(credentials.mode == LoginMode::switchAccount ? pb::LOGIN_MODE_SWITCH_ACCOUNT
                                                                  : pb::LOGIN_MODE_NORMAL);
    request.mutable_captcha()->set_challenge_id(credentials.captchaChallengeId.toStdString());
    request.mutable_captcha()->set_answer(credentials.captchaAnswer.toStdString());
    request.set_ui_version(AuthGrpcService::kUiVersion);
    wipeSecret(credentials.passwordHash);
    wipeSecret(credentials.captchaAnswer);
    return request;
}

}  // namespace

QCoro::Task<LoginResult> AuthGrpcService::login(LoginCredentials credentials, LoginCallbacks callbacks)
{
    pb::LoginRequest request = loginRequest(credentials);
    std::shared_ptr<GrpcChannel> target;
    try {
        target = channel();
    } catch (...) {
        wipeSecret(*request.mutable_password_hash());
        wipeSecret(*request.mutable_captcha()->mutable_answer());
        throw;
    }

    auto stream = std::make_shared<std::unique_ptr<LoginStream>>();
    auto reader = std::make_shared<LoginEventReader>(std::move(callbacks.onProgress), [stream] {
        if (*stream) {
            (*stream)->cancel();
        }
    });
    std::weak_ptr<LoginEventReader> weakReader = reader;
    StreamHandlers<pb::LoginEvent> handlers;
    handlers.onMessage = [weakReader](const pb::LoginEvent& event) {
        if (auto alive = weakReader.lock()) {
            alive->accept(event);
        }
    };
    handlers.onFinished = [weakReader](const CallStatus& end) {
        if (auto alive = weakReader.lock()) {
            alive->finish(end.status);
        }
    };
    *stream = openServerStream<pb::LoginRequest, pb::LoginEvent>(std::move(target), methodPath("LoginWithProgress"),
        std::move(request), withClientInterceptors(createCallOptions(kLoginTimeout)), std::move(handlers));
    reader->start();
    if (callbacks.bindCancellation) {
        // A cancelled call runs no handler again, so the reader is told here.
        callbacks.bindCancellation([weakReader, weakStream = std::weak_ptr(stream)] {
            if (auto open = weakStream.lock(); open && *open) {
                (*open)->cancel();
            }
            if (auto alive = weakReader.lock()) {
                alive->finish(grpc::Status(grpc::StatusCode::CANCELLED, "login cancelled"));
            }
        });
    }

    std::exception_ptr failure;
    std::optional<LoginResult> result;
    try {
        const pb::LoginResponse response = co_await reader->result();
        result = mapLoginResult(response);
    } catch (const GrpcError& error) {
        failure = std::make_exception_ptr(transportFailure("login", error.status, Policy::preAuthentication));
    } catch (...) {
        failure = std::current_exception();
    }
    (*stream)->cancel();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return *result;
}

}  // namespace tolvane
