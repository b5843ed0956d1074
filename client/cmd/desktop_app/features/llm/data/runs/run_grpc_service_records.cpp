/*
 * Reads runs in three ways: single unary lookups, listings that are followed page by page, and
 * server streams. The listings keep asking until the reply shows the end, and each carries its
 * position in a page token or an event sequence. The snapshot reader turns callbacks into an
 * awaited result through shared state, while the two methods that return a stream handle leave the
 * frames and the lifetime of the stream to the caller. Apart from the lookup of a started run, a
 * unary reply without success throws.
 */
#include "features/llm/data/runs/run_grpc_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_grpc_methods.h"
#include "features/llm/data/common/page_token_listing.h"
#include "features/llm/data/runs/run_list_collector.h"

#include "core/grpc/pending_value.h"

#include <exception>
#include <memory>

// Reading runs: single runs, listings, event sequences, snapshots and the live watch.

namespace tolvane {

QCoro::Task<llm::Run> RunGrpcService::getRun(std::string runId,
    std::optional<std::chrono::milliseconds> timeout) const
{
    requireNotBlank(runId, "run id is empty");
    llm::GetRunRequest request;
    request.set_run_id(std::move(runId));
    auto callTask = callUnary<llm::GetRunRequest, llm::GetRunResponse>(
        runServiceMethod("GetRun"), request, createCallOptions(timeout));
    auto response = co_await callTask;
    // A successful reply must also carry the run, otherwise an empty message would be returned as
    // if it were one.
    if (!response.success() || !response.has_run())
        throwReplyFailure(response);
    co_return std::move(*response.mutable_run());
}

QCoro::Task<std::optional<llm::Run>> RunGrpcService::findStartedRun(PendingRunStart start) const
{
    // Looks the run up by request id and thread id, since the run id is not known when the reply
    // to a start was lost.
    llm::GetRunRequest request;
    request.set_request_id(start.requestId);
    request.set_thread_id(start.threadId);
    auto callTask = callUnary<llm::GetRunRequest, llm::GetRunResponse>(
        runServiceMethod("GetRun"), request, createCallOptions(kStartTimeout));
    const auto response = co_await callTask;
    // The run is compared with the start again on this side. A reply without success, one without
    // a run and one with another run all give nothing, so the caller cannot tell them apart.
    if (response.success() && response.has_run() && RunStartRequests::matchesStart(response.run(), start))
        co_return response.run();
    co_return std::nullopt;
}

QCoro::Task<llm::ListRunsResponse> RunGrpcService::listRunsPage(std::string threadId, int pageSize,
    std::string pageToken, std::optional<std::chrono::milliseconds> timeout) const
{
    llm::ListRunsRequest request;
    request.set_thread_id(std::move(threadId));
    request.set_page_size(pageSize);
    request.set_include_completed(true);
    request.set_page_token(std::move(pageToken));
    auto callTask = callUnary<llm::ListRunsRequest, llm::ListRunsResponse>(
        runServiceMethod("ListRuns"), request, createCallOptions(timeout));
    auto page = co_await callTask;
    if (!page.success())
        throwReplyFailure(page);
    co_return page;
}

QCoro::Task<std::vector<llm::Run>> RunGrpcService::listRuns(std::string threadId, int pageSize) const
{
    RunListCollector collector;
    // The collector holds both the runs and the next token, so a page has to be added before the
    // next one is requested. addPage returning false ends the loop.
    for (;;) {
        auto pageTask = listRunsPage(threadId, pageSize, collector.nextPageToken());
        if (!collector.addPage(co_await pageTask))
            break;
    }
    co_return collector.takeRuns();
}

QCoro::Task<std::optional<llm::Run>> RunGrpcService::runOfReply(std::string threadId,
    std::string assistantMessageId) const
{
    // An unset protobuf string reads as empty, so a blank id could match a run that has no reply
    // message yet.
    requireNotBlank(assistantMessageId, "reply message id is empty");
    // The whole listing is read before the search starts; a failed page therefore fails the lookup
    // even if the run was on an earlier page. The first match in listing order wins.
    auto listing = listRuns(std::move(threadId), kSourceRunPageSize);
    const auto runs = co_await listing;
    for (const auto& run : runs) {
        if (run.assistant_message_id() == assistantMessageId)
            co_return run;
    }
    co_return std::nullopt;
}

// Follows the event pages only for their sequence numbers; the events themselves are dropped. From
// cursor 0, a page of 500 events ending at 500 leads to a second request after 500; if that page
// holds 120 events and ends at 620, the result is 620.
QCoro::Task<std::int64_t> RunGrpcService::latestRunEventSequence(std::string runId, std::int64_t cursor) const
{
    llm::ListRunEventsRequest request;
    request.set_run_id(std::move(runId));
    request.set_page_size(kRunEventPageSize);
    for (int pages = 0; pages < PageTokenGuard::kDefaultMaxPages; ++pages) {
        request.set_after_sequence(cursor);
        auto callTask = callUnary<llm::ListRunEventsRequest, llm::ListRunEventsResponse>(
            runServiceMethod("ListRunEvents"), request, createCallOptions());
        const auto page = co_await callTask;
        if (!page.success())
            throwReplyFailure(page);
        // An empty page means the cursor is already the latest sequence. A next sequence that does
        // not advance also stops here, since asking again from the same place could repeat the
        // same page.
        if (page.events_size() == 0 || page.next_after_sequence() <= cursor)
            co_return cursor;
        // A page that is not full is taken as the last one, which saves a further call.
        if (page.events_size() < kRunEventPageSize)
            co_return page.next_after_sequence();
        cursor = page.next_after_sequence();
    }
    // Reached when the last allowed page was still full and advancing. Returning the cursor then
    // would pass off an older sequence as the latest.
    throw LlmReplyError("run event listing has more pages than allowed");
}

QCoro::Task<RunSnapshot> RunGrpcService::getRunSnapshot(std::string runId, std::int64_t lastAppliedSequence) const
{
    using Call = StreamCallPtr<llm::GetRunSnapshotRequest, llm::RunSnapshotFrame>;
    // The stream callbacks and this coroutine share these four objects, so they are held by shared
    // pointers that the handlers copy.
    auto assembler = std::make_shared<RunSnapshotAssembler>(lastAppliedSequence);
    auto broken = std::make_shared<std::exception_ptr>();
    auto pending = std::make_shared<PendingValue<CallStatus>>();
    auto call = std::make_shared<Call>();

    StreamHandlers<llm::RunSnapshotFrame> handlers;
    handlers.onMessage = [assembler, broken, call, pending](const llm::RunSnapshotFrame& frame) {
        // Frames that still arrive after a failure are ignored, which keeps the first exception.
        if (*broken)
            return;
        // The exception is stored and rethrown in the coroutine, so it reaches the awaiting caller
        // instead of leaving through the stream's callback. The handle is tested below because it
        // stays empty until serverStream has returned.
        try {
            assembler->add(frame);
        } catch (...) {
            *broken = std::current_exception();
            // A cancelled call stays silent, so the waiting caller is woken here.
            if (*call)
                (*call)->cancel();
            // The default status only serves to wake the caller; the stored exception is thrown
            // before the status is looked at.
            pending->set(CallStatus{});
        }
    };
    handlers.onFinished = [pending](const CallStatus& end) { pending->set(end); };
    llm::GetRunSnapshotRequest request;
    request.set_run_id(std::move(runId));
    *call = serverStream<llm::GetRunSnapshotRequest, llm::RunSnapshotFrame>(
        runServiceMethod("GetRunSnapshot"), request, createCallOptions(), std::move(handlers));

    const auto end = co_await PendingValue<CallStatus>::Awaiter(pending);
    // This check has to come before the status check, or a broken frame would be reported by the
    // placeholder status instead of its own error.
    if (*broken)
        std::rethrow_exception(*broken);
    if (!end.ok())
        throw handleGrpcError(end.status);
    // Reached only when no frame failed and the stream ended with an ok status.
    co_return assembler->finish();
}

QCoro::Task<llm::GetRunPlanGraphResponse> RunGrpcService::getRunPlanGraph(std::string runId) const
{
    requireNotBlank(runId, "run id is empty");
    llm::GetRunPlanGraphRequest request;
    request.set_run_id(std::move(runId));
    auto callTask = callChecked<llm::GetRunPlanGraphRequest, llm::GetRunPlanGraphResponse>(
        runServiceMethod("GetRunPlanGraph"), std::move(request), kPlanCallTimeout);
    co_return co_await callTask;
}

QCoro::Task<std::vector<llm::RunPlanRevision>> RunGrpcService::listRunPlanRevisions(std::string runId) const
{
    requireNotBlank(runId, "run id is empty");
    llm::ListRunPlanRevisionsRequest request;
    request.set_run_id(std::move(runId));
    request.set_page_size(kPlanRevisionPageSize);
    // The lambda keeps its own copy of the request and changes only the token, so run id and page
    // size stay the same on each page. It also captures this, so the service has to outlive the
    // listing.
    auto listing = readTokenPages<llm::RunPlanRevision>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            return callChecked<llm::ListRunPlanRevisionsRequest, llm::ListRunPlanRevisionsResponse>(
                runServiceMethod("ListRunPlanRevisions"), request, kPlanCallTimeout);
        },
        [](const llm::ListRunPlanRevisionsResponse& page) -> const auto& { return page.revisions(); },
        BlankPageToken::fails, {"listRunPlanRevisions", "revision"});
    co_return co_await listing;
}

StreamCallPtr<llm::WatchRunRequest, llm::RunEvent> RunGrpcService::watchRun(std::string runId,
    std::int64_t afterSequence, StreamHandlers<llm::RunEvent> handlers) const
{
    // The blank id check of the unary calls is not made here, and errors of the stream go to the
    // handlers.
    llm::WatchRunRequest request;
    request.set_run_id(std::move(runId));
    request.set_after_sequence(afterSequence);
    // A long run is watched on one stream; its owner cancels it earlier.
    return serverStream<llm::WatchRunRequest, llm::RunEvent>(runServiceMethod("WatchRun"), request,
        createCallOptions(kRunStreamTimeout), std::move(handlers));
}

StreamCallPtr<llm::GetRunSnapshotRequest, llm::RunSnapshotFrame> RunGrpcService::openRunSnapshot(
    std::string runId, std::chrono::milliseconds timeout, StreamHandlers<llm::RunSnapshotFrame> handlers) const
{
    // Uses the same remote method as getRunSnapshot but without the assembler, so the order and
    // completeness of frames are not checked here.
    llm::GetRunSnapshotRequest request;
    request.set_run_id(std::move(runId));
    return serverStream<llm::GetRunSnapshotRequest, llm::RunSnapshotFrame>(
        runServiceMethod("GetRunSnapshot"), request, createCallOptions(timeout), std::move(handlers));
}

} // namespace tolvane
