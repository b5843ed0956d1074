/*
 * Carries each gateway operation to the node agent as a single unary call and turns refusals into
 * ComputerFailure, except in execute, which hands its reply back unjudged. Two values link the
 * calls: targets stores the control token that later requests send, so it has to succeed first,
 * and enable stores the request id that disable sends. The requests on an open session share the
 * thread, session id and token that session() fills in.
 */
#include "features/computer_use/data/computer_grpc_gateway.h"

#include "features/computer_use/data/computer_failure.h"

#include <QUuid>

namespace tolvane {

namespace {

std::string method(const char* name)
{
    // gRPC addresses a method as /package.Service/Method, so "Disable" becomes
    // /brivanta.facade.computer.ComputerControlService/Disable.
    return std::string("/brivanta.facade.computer.ComputerControlService/") + name;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

cu::Session readSession(const cu::SessionResponse& reply)
{
    // A session with an empty id counts as missing, because info, observe, execute and owner must
    // name that id.
    checkComputerFailure(reply.failure(), reply.has_session() && !reply.session().session_id().empty());
    return reply.session();
}

} // namespace

cu::SessionRequest ComputerGrpcGateway::session(const QString& thread, const QString& sessionId) const
{
    cu::SessionRequest request;
    request.set_thread_id(utf8(thread));
    request.set_session_id(utf8(sessionId));
    // Read when the request is built, so a newer target listing affects only requests made after
    // it.
    request.set_control_token(controlToken_);
    return request;
}

// The thread is taken by value: the coroutine then owns its copy while it is suspended.
QCoro::Task<std::vector<cu::Target>> ComputerGrpcGateway::targets(QString thread)
{
    cu::ThreadRequest request;
    request.set_thread_id(utf8(thread));
    auto call = callUnary<cu::ThreadRequest, cu::TargetsResponse>(method("ListTargets"), request,
        createCallOptions());
    const cu::TargetsResponse reply = co_await call;
    // Checked before the token is stored, so a refused listing, or one without a token, throws and
    // leaves the previous token in place.
    checkComputerFailure(reply.failure(), !reply.control_token().empty());
    controlToken_ = reply.control_token();
    co_return std::vector<cu::Target>(reply.targets().begin(), reply.targets().end());
}

QCoro::Task<cu::Session> ComputerGrpcGateway::enable(QString thread, QString targetId)
{
    // Kept before sending: a Disable sent while this is unanswered, or after it failed, names it.
    enableRequestId_ = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    cu::EnableRequest request;
    request.set_thread_id(utf8(thread));
    request.set_target_id(utf8(targetId));
    request.set_max_actions(kMaxActions);
    request.set_duration_seconds(kDurationSeconds);
    request.set_control_token(controlToken_);
    request.set_request_id(*enableRequestId_);
    auto call = callUnary<cu::EnableRequest, cu::SessionResponse>(method("EnableAndOpen"), request,
        createCallOptions(kEnableTimeout));
    const cu::SessionResponse reply = co_await call;
    co_return readSession(reply);
}

QCoro::Task<void> ComputerGrpcGateway::disable(QString thread)
{
    // The id is not cleared after a Disable, so a repeated call sends again with the id of the
    // latest enable.
    if (!enableRequestId_)
        co_return;
    cu::ThreadRequest request;
    request.set_thread_id(utf8(thread));
    request.set_control_token(controlToken_);
    request.set_enable_request_id(*enableRequestId_);
    auto call = callUnary<cu::ThreadRequest, cu::DisabledResponse>(method("Disable"), request,
        createCallOptions(kDisableTimeout));
    const cu::DisabledResponse reply = co_await call;
    // This reply has no payload to require, so hasPayload keeps its default and only the failure
    // code counts.
    checkComputerFailure(reply.failure());
}

QCoro::Task<cu::Session> ComputerGrpcGateway::info(QString thread, QString sessionId)
{
    auto call = callUnary<cu::SessionRequest, cu::SessionResponse>(method("GetSession"),
        session(thread, sessionId), createCallOptions());
    const cu::SessionResponse reply = co_await call;
    co_return readSession(reply);
}

QCoro::Task<cu::Observation> ComputerGrpcGateway::observe(QString thread, QString sessionId)
{
    cu::ObserveRequest request;
    *request.mutable_session() = session(thread, sessionId);
    request.set_image(true);
    // The request asks for at most 300 elements and 8 * 1024 * 1024 = 8388608 image bytes.
    request.set_max_elements(kMaxElements);
    request.set_max_image_bytes(kMaxImageBytes);
    auto call = callUnary<cu::ObserveRequest, cu::ObservationResponse>(method("Observe"), request,
        createCallOptions());
    const cu::ObservationResponse reply = co_await call;
    // An observation without an id is treated like none at all and throws FAILURE_INTERNAL.
    checkComputerFailure(reply.failure(), reply.has_observation() && !reply.observation().observation_id().empty());
    co_return reply.observation();
}

QCoro::Task<cu::ActionResponse> ComputerGrpcGateway::execute(QString thread, QString sessionId, cu::Action action)
{
    cu::UserActionRequest request;
    *request.mutable_session() = session(thread, sessionId);
    *request.mutable_action() = std::move(action);
    auto call = callUnary<cu::UserActionRequest, cu::ActionResponse>(method("ExecuteUser"), request,
        createCallOptions(kExecuteTimeout));
    co_return co_await call;
}

QCoro::Task<cu::Session> ComputerGrpcGateway::owner(QString thread, QString sessionId, cu::Owner owner)
{
    cu::OwnerRequest request;
    *request.mutable_session() = session(thread, sessionId);
    request.set_owner(owner);
    auto call = callUnary<cu::OwnerRequest, cu::SessionResponse>(method("SetOwner"), request, createCallOptions());
    const cu::SessionResponse reply = co_await call;
    co_return readSession(reply);
}

} // namespace tolvane
