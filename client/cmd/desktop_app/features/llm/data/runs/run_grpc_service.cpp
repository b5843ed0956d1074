/*
 * Sends a run's requests to the node agent as coroutines: starting, regenerating, resolving an
 * unclear start, cancelling, asking for skill secrets and uploading an attachment. The unary calls
 * build a request, await the reply and turn a refusal into an exception, while resolving reports
 * an unsettled start as an empty result. The upload is a client stream whose frames, call, read
 * error and pending result are shared between the waiting coroutine and the write callbacks.
 */
#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_grpc_methods.h"
#include "features/llm/data/runs/run_list_collector.h"
#include "features/llm/data/skills/skill_secrets.h"

#include "core/async/guarded_launch.h"
#include "core/grpc/pending_value.h"
#include "core/grpc/stream_call.h"
#include "core/connection/recovery/node_agent_connector.h"

#include <exception>
#include <memory>

namespace tolvane {

namespace {

// Reads the next frame (the file on a worker) and writes it from the UI thread. The shared
// pointers keep everything alive while the file is read.
template <class Frame, class Reply>
QCoro::Task<void> sendNextFrame(std::shared_ptr<AttachmentUploadFrames> frames,
    std::shared_ptr<StreamCallPtr<Frame, Reply>> call, std::shared_ptr<std::exception_ptr> readError,
    std::shared_ptr<PendingValue<UnaryResult<Reply>>> pending)
{
    try {
        auto reading = frames->next();
        auto frame = co_await std::move(reading);
        // An empty frame marks the end of the source. Closing the writing side tells the server
        // that no more frames follow, so that it can reply.
        if (frame)
            (*call)->write(std::move(*frame));
        else
            (*call)->writesDone();
    } catch (...) {
        *readError = std::current_exception();
        // A cancelled call stays silent, so the waiting caller is woken here.
        (*call)->cancel();
        // The read error is stored before this wake-up, because uploadRunAttachment checks it
        // first and so never interprets the empty result.
        pending->set(UnaryResult<Reply>{});
    }
}

// Wipes the secrets of a start request whether the call returns or throws.
template <class Request>
struct SecretGuard {
    // Refers to the caller's own request, so the wipe reaches that object; the request must
    // outlive the guard.
    Request& request;
    ~SecretGuard() { wipeSkillSecretInputs(*request.mutable_skill_secret_inputs()); }
};

} // namespace

// Tells whether a failed start leaves it open if a run exists. After DEADLINE_EXCEEDED, for
// example, the server may have finished the work although the client stopped waiting. Codes that
// fall to the default count as a start that did not happen.
bool RunGrpcService::mayHaveStarted(grpc::StatusCode code)
{
    switch (code) {
    case grpc::StatusCode::CANCELLED:
    case grpc::StatusCode::UNKNOWN:
    case grpc::StatusCode::DEADLINE_EXCEEDED:
    case grpc::StatusCode::RESOURCE_EXHAUSTED:
    case grpc::StatusCode::INTERNAL:
    case grpc::StatusCode::UNAVAILABLE:
        return true;
    default:
        return false;
    }
}

llm::StartRunResponse RunGrpcService::requireRun(llm::StartRunResponse response) const
{
    // A call can succeed at the gRPC level and still carry no accepted run; that case becomes an
    // exception here, for both startRun and regenerateRun.
    if (!RunStartRequests::acceptedRun(response))
        throwReplyFailure(response);
    return response;
}

// The request is held by reference across the await, so the caller must keep it alive until the
// task is done. Its skill secrets are wiped by then, on failure too, so a repeated start needs
// them filled in again.
QCoro::Task<llm::StartRunResponse> RunGrpcService::startRun(llm::StartRunRequest& request) const
{
    // Declared before the call is made, so every later exit, including an exception from
    // requireRun, passes through the wipe.
    SecretGuard<llm::StartRunRequest> guard{request};
    const bool withAttachments = request.chat_request().attachments_size() > 0;
    const auto timeout = withAttachments ? kStartWithAttachmentsTimeout : kStartTimeout;
    auto callTask = callPassingStatus<llm::StartRunRequest, llm::StartRunResponse>(
        runServiceMethod("StartRun"), request, createCallOptions(timeout));
    auto response = co_await callTask;
    co_return requireRun(std::move(response));
}

QCoro::Task<llm::StartRunResponse> RunGrpcService::regenerateRun(llm::RegenerateRunRequest& request) const
{
    SecretGuard<llm::RegenerateRunRequest> guard{request};
    auto callTask = callPassingStatus<llm::RegenerateRunRequest, llm::StartRunResponse>(
        runServiceMethod("RegenerateRun"), request, createCallOptions(kStartTimeout));
    auto response = co_await callTask;
    co_return requireRun(std::move(response));
}

QCoro::Task<std::optional<llm::ResolveRunStartResponse>> RunGrpcService::resolveRunStart(
    PendingRunStart start) const
{
    llm::ResolveRunStartRequest request;
    request.set_request_id(start.requestId);
    request.set_thread_id(start.threadId);
    auto callTask = callUnary<llm::ResolveRunStartRequest, llm::ResolveRunStartResponse>(
        runServiceMethod("ResolveRunStart"), request, createCallOptions(kStartTimeout));
    auto response = co_await callTask;
    // An empty result means that the reply does not settle this start, which is different from a
    // failed call; the caller still does not know the outcome.
    if (!RunStartRequests::settles(response, start))
        co_return std::nullopt;
    co_return response;
}

QCoro::Task<void> RunGrpcService::cancelRun(std::string runId) const
{
    // The check runs inside the coroutine, so a blank id surfaces as an exception when the task is
    // awaited.
    requireNotBlank(runId, "run id is empty");
    llm::CancelRunRequest request;
    request.set_run_id(std::move(runId));
    auto callTask = callUnary<llm::CancelRunRequest, llm::CancelRunResponse>(
        runServiceMethod("CancelRun"), request, createCallOptions(kStartTimeout));
    const auto response = co_await callTask;
    if (!response.success())
        throwReplyFailure(response);
}

QCoro::Task<llm::GetRunSkillSecretRequirementsResponse> RunGrpcService::getRunSkillSecretRequirements(
    std::string sourceRunId) const
{
    requireNotBlank(sourceRunId, "source run id is empty");
    llm::GetRunSkillSecretRequirementsRequest request;
    request.set_source_run_id(std::move(sourceRunId));
    auto callTask = callUnary<llm::GetRunSkillSecretRequirementsRequest,
        llm::GetRunSkillSecretRequirementsResponse>(
        runServiceMethod("GetRunSkillSecretRequirements"), request, createCallOptions(kStartTimeout));
    auto response = co_await callTask;
    if (!response.success())
        throwReplyFailure(response);
    co_return response;
}

// Streams the source frame by frame, then waits for the single reply. The source is taken by value
// and moved into shared state, so it does not depend on the caller's copy while frames are being
// read.
QCoro::Task<llm::Attachment> RunGrpcService::uploadRunAttachment(AttachmentUploadSource source) const
{
    using Frame = llm::UploadRunAttachmentRequest;
    using Reply = llm::UploadRunAttachmentResponse;
    auto frames = std::make_shared<AttachmentUploadFrames>(std::move(source));
    auto pending = std::make_shared<PendingValue<UnaryResult<Reply>>>();
    // Filled once the stream exists; the pacing callback only runs after that.
    auto call = std::make_shared<StreamCallPtr<Frame, Reply>>();
    auto readError = std::make_shared<std::exception_ptr>();

    // One frame in flight at a time: the next is read when the previous one was written.
    auto sendNext = [frames, call, readError, pending](bool ok) {
        // A failed write stops the pacing without reporting anything here; the outcome arrives
        // through the result callback.
        if (!ok || !*call)
            return;
        launchGuarded(sendNextFrame<Frame, Reply>(frames, call, readError, pending));
    };
    *call = openClientStream<Frame, Reply>(channel(), runServiceMethod("UploadRunAttachment"),
        withClientInterceptors(createCallOptions(kUploadTimeout)),
        [pending](UnaryResult<Reply> result) { pending->set(std::move(result)); }, sendNext);
    // No write has completed yet, so the first round is started by hand. A source of two frames
    // takes three rounds: two writes, then an empty frame that closes the writing side.
    sendNext(true);

    auto result = co_await typename PendingValue<UnaryResult<Reply>>::Awaiter(pending);
    // The local read error comes first, since the result is then just the empty wake-up value.
    // After it come the gRPC status and the reply's own verdict.
    if (*readError)
        std::rethrow_exception(*readError);
    if (!result.ok())
        throw handleGrpcError(result.status);
    // A reply that claims success but has no attachment is treated as a failure, so the caller
    // never receives an empty attachment.
    if (!result.response.success() || !result.response.has_attachment())
        throwReplyFailure(result.response);
    co_return std::move(*result.response.mutable_attachment());
}

RunGrpcService& RunGrpcService::instance()
{
    // Created on first use and shared by all callers; C++ makes this initialization thread-safe.
    static RunGrpcService service(NodeAgentConnector::instance());
    return service;
}

} // namespace tolvane
