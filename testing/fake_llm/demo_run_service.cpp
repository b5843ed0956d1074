/*
 * Answers run calls from a shared DemoConversationStore and plays a run's prepared events to
 * watching clients. StartRun or RegenerateRun makes the run in the store; WatchRun then sends its
 * events through stream(), which records progress there, and the snapshot and the event listing
 * read that progress back. CancelRun leaves a mark that stream() looks for before it sends an
 * event. Approvals, workspace, plan and cost go to the optional `workspace`, artifact access to
 * the optional `files`; both are plain pointers read without a lock, so they are set before calls
 * arrive.
 */
#include "testing/fake_llm/demo_run_service.h"

#include "testing/fake_llm/demo_usage_analytics.h"

#include <openssl/sha.h>

#include <limits>
#include <optional>
#include <thread>

namespace tolvane::test {

namespace {

grpc::Status notFound(const std::string& what)
{
    return grpc::Status(grpc::StatusCode::NOT_FOUND, what + " not found");
}

// A refusal travels in the response body while the gRPC status stays OK; `success` is left at its
// default of false.
grpc::Status refusedUpload(llm::UploadRunAttachmentResponse* response, brivanta::client::common::ErrorCode code,
    const char* why)
{
    response->mutable_error()->set_code(code);
    response->mutable_error()->set_message(why);
    return grpc::Status::OK;
}

// The states a run does not leave again. ListRunEvents relies on this to decide whether the whole
// event list may be shown.
bool ended(llm::RunStatus status)
{
    return status == llm::RUN_STATUS_COMPLETED || status == llm::RUN_STATUS_FAILED || status == llm::RUN_STATUS_CANCELLED
        || status == llm::RUN_STATUS_INTERRUPTED;
}

} // namespace

// Expects one metadata frame followed by chunks. The loop just collects and notes what is wrong;
// the verdict comes after the stream has ended. Metadata with no chunks gives an empty attachment,
// while a stream with no frames is refused for lacking its description.
grpc::Status DemoRunService::UploadRunAttachment(grpc::ServerContext*, grpc::ServerReader<llm::UploadRunAttachmentRequest>* reader,
    llm::UploadRunAttachmentResponse* response)
{
    namespace common = brivanta::client::common;
    std::optional<llm::UploadRunAttachmentMetadata> metadata;
    std::string bytes;
    bool tooLarge = false;
    bool outOfOrder = false;
    llm::UploadRunAttachmentRequest frame;
    // Every frame is read, so the client's stream ends in order whatever is refused.
    while (reader->Read(&frame)) {
        if (frame.has_metadata()) {
            // A second description counts as out of order, and the flag stays set for the rest of
            // the upload.
            outOfOrder = outOfOrder || metadata.has_value();
            metadata = frame.metadata();
        } else if (!metadata) {
            // A chunk came before the description; a description that follows later does not mend
            // this.
            outOfOrder = true;
        } else if (!tooLarge) {
            // Tested before appending, so the buffer stays within the limit. Exactly 64 MiB passes
            // and one byte more is refused; after that, further chunks are read but dropped.
            tooLarge = bytes.size() + frame.chunk().size() > kMaxAttachmentBytes;
            if (!tooLarge)
                bytes += frame.chunk();
        }
    }
    // Order is judged before size: an upload that is both out of order and too large gets the
    // invalid-request answer.
    if (!metadata || outOfOrder)
        return refusedUpload(response, common::ERROR_CODE_INVALID_REQUEST, "the upload does not open with its description");
    if (tooLarge)
        return refusedUpload(response, common::ERROR_CODE_RESOURCE_EXHAUSTED, "the attachment is larger than 64 MiB");
    // A declared size of 0 or less means nothing was declared and skips the check. The sign test
    // also has to come before the cast, which would turn a negative size into a huge one.
    if (metadata->declared_size() > 0 && std::size_t(metadata->declared_size()) != bytes.size())
        return refusedUpload(response, common::ERROR_CODE_VALIDATION_FAILED, "the attachment is not as large as declared");
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    auto* attachment = response->mutable_attachment();
    // The counter is atomic because uploads may run on several server threads at once; the first
    // id is attachment-1.
    attachment->set_attachment_id("attachment-" + std::to_string(++uploads_));
    attachment->set_kind(metadata->kind());
    attachment->set_name(metadata->name());
    attachment->set_mime_type(metadata->mime_type());
    attachment->set_size(std::int64_t(bytes.size()));
    // The digest goes out as 32 raw bytes, not as hex text. The length is given explicitly because
    // the digest may hold zero bytes, which would end a C string early.
    attachment->set_sha256(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
    attachment->set_storage_kind(llm::ATTACHMENT_STORAGE_KIND_MANAGED_FILE);
    response->set_success(true);
    return grpc::Status::OK;
}

// Pages by sequence: the caller passes the returned `next_after_sequence` as the next
// `after_sequence`. With a page size of 2 and after 5, a run that has sent enough yields events 6
// and 7 and a next value of 7.
grpc::Status DemoRunService::ListRunEvents(grpc::ServerContext*, const llm::ListRunEventsRequest* request,
    llm::ListRunEventsResponse* response)
{
    const auto run = store_.run(request->run_id());
    if (!run)
        return notFound("run");
    // A run still going shows what watches have sent so far. An ended one shows its full list,
    // even if no watch streamed it to the end.
    const std::int64_t reached = ended(run->record.status()) ? std::numeric_limits<std::int64_t>::max() : run->sent;
    const std::size_t limit = request->page_size() > 0 ? std::size_t(request->page_size()) : run->events.size();
    // Starting from the caller's own position keeps the cursor in place when the page turns out
    // empty.
    std::int64_t last = request->after_sequence();
    for (const llm::RunEvent& event : run->events) {
        if (event.sequence() <= request->after_sequence() || event.sequence() > reached)
            continue;
        // Checked before adding, so `last` stays at the last event that is really in the page.
        if (std::size_t(response->events_size()) == limit)
            break;
        *response->add_events() = event;
        last = event.sequence();
    }
    response->set_next_after_sequence(last);
    response->set_success(true);
    return grpc::Status::OK;
}

// Echoes the request's identifying fields, so the answer can be matched to the provider and
// revision asked about.
grpc::Status DemoRunService::GetProviderFilePolicy(grpc::ServerContext*, const llm::ProviderFileRequest* request,
    llm::ProviderFilePolicy* response)
{
    response->set_provider_id(request->provider_id());
    response->set_provider_revision(request->provider_revision());
    response->set_space_id(request->space_id());
    response->set_provider_config_sha256(request->provider_config_sha256());
    *response->mutable_scope() = request->scope();
    response->set_can_list(false);
    response->set_can_delete(false);
    response->set_can_upload(false);
    return grpc::Status::OK;
}

// The page is left untouched, and an untouched message is an empty listing.
grpc::Status DemoRunService::ListProviderFiles(grpc::ServerContext*, const llm::ProviderFileRequest*, llm::ProviderFilePage*)
{
    return grpc::Status::OK;
}

grpc::Status DemoRunService::DeleteProviderFile(grpc::ServerContext*, const llm::ProviderFileRequest*, llm::ProviderFileDeleted*)
{
    return notFound("provider file");
}

grpc::Status DemoRunService::StartRun(grpc::ServerContext*, const llm::StartRunRequest* request,
    llm::StartRunResponse* response)
{
    const auto& chat = request->chat_request();
    const std::string& threadId = chat.thread_id();
    // A thread is accepted if one of three sources knows it, asked in this order. The null tests
    // come first in their pairs because `workspace` and `knowsThread` are both optional, and
    // calling an empty std::function throws.
    const bool known = threadId == kDemoThreadId || (workspace && workspace->covers(threadId))
        || (knowsThread && knowsThread(threadId));
    if (!known)
        return notFound("thread");
    *response->mutable_run() = store_.startRun(chat.thread_id(), chat.user_message());
    // Set on the reply after the store has made the run, so the id the client sent comes back to
    // it.
    response->mutable_run()->set_request_id(request->request_id());
    response->set_success(true);
    return grpc::Status::OK;
}

// Needs the source run to exist in the store; an empty result means it does not and becomes
// NOT_FOUND. The regenerated run is streamed by WatchRun like a started one.
grpc::Status DemoRunService::RegenerateRun(grpc::ServerContext*, const llm::RegenerateRunRequest* request,
    llm::StartRunResponse* response)
{
    std::optional<llm::Run> regenerated = store_.regenerateRun(request->source_run_id());
    if (!regenerated)
        return notFound("run");
    *response->mutable_run() = std::move(*regenerated);
    response->mutable_run()->set_request_id(request->request_id());
    response->set_success(true);
    return grpc::Status::OK;
}

// Leaves the cancel mark first, because stream() looks for it before sending an event, and then
// releases what waits in the workspace before finishing the run.
grpc::Status DemoRunService::CancelRun(grpc::ServerContext*, const llm::CancelRunRequest* request,
    llm::CancelRunResponse* response)
{
    if (!store_.requestCancel(request->run_id()))
        return notFound("run");
    // The run ends here, as the node agent ends it, and not only once a watch streams its next
    // event: a client that stops watching as it cancels would leave it waiting for ever.
    if (workspace)
        workspace->cancelWaiting(request->run_id());
    store_.finishRun(request->run_id(), llm::RUN_STATUS_CANCELLED);
    response->set_success(true);
    return grpc::Status::OK;
}

// Reports success with nothing filled in, so no secret is asked for; the run id is not looked at.
grpc::Status DemoRunService::GetRunSkillSecretRequirements(grpc::ServerContext*,
    const llm::GetRunSkillSecretRequirementsRequest*, llm::GetRunSkillSecretRequirementsResponse* response)
{
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoRunService::GetRun(grpc::ServerContext*, const llm::GetRunRequest* request,
    llm::GetRunResponse* response)
{
    const auto run = store_.run(request->run_id());
    if (!run)
        return notFound("run");
    *response->mutable_run() = run->record;
    response->set_success(true);
    return grpc::Status::OK;
}

// A page size of 0 or less returns the whole list. The total counts the thread's runs and not the
// page: with 5 runs and a page size of 2 the reply holds 2 runs and a total of 5.
grpc::Status DemoRunService::ListRuns(grpc::ServerContext*, const llm::ListRunsRequest* request,
    llm::ListRunsResponse* response)
{
    const auto runs = store_.runsOf(request->thread_id());
    const auto limit = request->page_size() > 0 ? std::size_t(request->page_size()) : runs.size();
    for (std::size_t i = 0; i < runs.size() && i < limit; ++i)
        *response->add_runs() = runs[i];
    response->set_total_count(int(runs.size()));
    response->set_success(true);
    return grpc::Status::OK;
}

// Sends one header frame and then one frame per event already sent, so a client that missed some
// can rebuild the run and go on from the header's sequence.
grpc::Status DemoRunService::GetRunSnapshot(grpc::ServerContext* context, const llm::GetRunSnapshotRequest* request,
    grpc::ServerWriter<llm::RunSnapshotFrame>* writer)
{
    const auto run = store_.run(request->run_id());
    if (!run)
        return notFound("run");
    llm::RunSnapshotFrame header;
    *header.mutable_header()->mutable_run() = run->record;
    // The same `sent` value bounds the loop below, so the header and the events that follow it
    // agree.
    header.mutable_header()->set_through_sequence(run->sent);
    if (!writer->Write(header))
        return grpc::Status::CANCELLED;
    for (const auto& event : run->events) {
        // Stopping at the first later event relies on the list being in ascending sequence order.
        if (event.sequence() > run->sent || context->IsCancelled())
            break;
        llm::RunSnapshotFrame frame;
        *frame.mutable_event() = event;
        if (!writer->Write(frame))
            return grpc::Status::CANCELLED;
    }
    return grpc::Status::OK;
}

// The number from openWatch() picks the behaviour: in the demo thread 1 and 2 break in their own
// ways and other numbers stream to the end. `after_sequence` lets a reconnecting client go on
// where it stopped.
grpc::Status DemoRunService::WatchRun(grpc::ServerContext* context, const llm::WatchRunRequest* request,
    grpc::ServerWriter<llm::RunEvent>* writer)
{
    const int watch = store_.openWatch(request->run_id());
    const auto run = store_.run(request->run_id());
    if (!run)
        return notFound("run");
    const std::int64_t after = request->after_sequence();
    // Only the demo thread shows how the client recovers a broken watch.
    if (run->record.thread_id() != kDemoThreadId) {
        // A skip of 0 matches no event, as the script numbers from 1, and a last of -1 sets no
        // bound.
        stream(context, writer, *run, after, 0, -1);
        return grpc::Status::OK;
    }
    if (watch == 1) {
        // The connection drops part-way: the client reconnects after its back-off.
        if (!stream(context, writer, *run, after, 0, kDropAfter))
            return grpc::Status::CANCELLED;
        return grpc::Status(grpc::StatusCode::UNAVAILABLE, "demo connection dropped");
    }
    if (watch == 2) {
        // One event never arrives: the client sees the gap and replays the run's snapshot.
        const std::int64_t skipped = after + 1;
        // After sequence 5 this leaves out 6, sends 7 and ends the call with OK, so the gap shows
        // at the client's first event.
        stream(context, writer, *run, after, skipped, after + 2);
        return grpc::Status::OK;
    }
    stream(context, writer, *run, after, 0, -1);
    return grpc::Status::OK;
}

// With no workspace nothing can wait for approval, so an empty list is a success here, while
// resolving an approval answers NOT_FOUND.
grpc::Status DemoRunService::ListPendingRunApprovals(grpc::ServerContext*,
    const llm::ListPendingRunApprovalsRequest* request, llm::ListPendingRunApprovalsResponse* response)
{
    if (workspace)
        return workspace->pendingApprovals(*request, response);
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoRunService::ResolveRunApproval(grpc::ServerContext*, const llm::ResolveRunApprovalRequest* request,
    llm::ResolveRunApprovalResponse* response)
{
    if (!workspace)
        return notFound("pending approval");
    return workspace->resolve(*request, response);
}

// This call and the plan, revision, cost and metrics calls below answer UNIMPLEMENTED without a
// workspace and otherwise pass its status on unchanged.
grpc::Status DemoRunService::GetRunWorkspace(grpc::ServerContext*, const llm::GetRunWorkspaceRequest* request,
    llm::GetRunWorkspaceResponse* response)
{
    if (!workspace)
        return grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "no run workspace");
    return workspace->workspace(*request, response);
}

grpc::Status DemoRunService::GetRunPlanGraph(grpc::ServerContext*, const llm::GetRunPlanGraphRequest* request,
    llm::GetRunPlanGraphResponse* response)
{
    if (!workspace)
        return grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "no run workspace");
    return workspace->plan(*request, response);
}

grpc::Status DemoRunService::ListRunPlanRevisions(grpc::ServerContext*,
    const llm::ListRunPlanRevisionsRequest* request, llm::ListRunPlanRevisionsResponse* response)
{
    if (!workspace)
        return grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "no run workspace");
    return workspace->planRevisions(*request, response);
}

grpc::Status DemoRunService::GetRunCostSummary(grpc::ServerContext*, const llm::GetRunCostSummaryRequest* request,
    llm::GetRunCostSummaryResponse* response)
{
    if (!workspace)
        return grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "no run workspace");
    return workspace->cost(*request, response);
}

grpc::Status DemoRunService::GetRunRuntimeMetricsSummary(grpc::ServerContext*,
    const llm::GetRunRuntimeMetricsSummaryRequest* request, llm::GetRunRuntimeMetricsSummaryResponse* response)
{
    if (!workspace)
        return grpc::Status(grpc::StatusCode::UNIMPLEMENTED, "no run workspace");
    return workspace->metrics(*request, response);
}

// The run is looked up just to refuse unknown ids; a known one gets an empty list.
grpc::Status DemoRunService::ListRunGuidance(grpc::ServerContext*, const llm::ListRunGuidanceRequest* request,
    llm::ListRunGuidanceResponse* response)
{
    if (!store_.run(request->run_id()))
        return notFound("run");
    response->set_success(true);
    return grpc::Status::OK;
}

// Goes through the events in order; for one to be sent it pauses, tests for a gone client, lets
// the workspace hold it, tests for cancellation, records it and writes it. True means the range
// was passed or the cancelled event was written.
bool DemoRunService::stream(grpc::ServerContext* context, grpc::ServerWriter<llm::RunEvent>* writer,
    const DemoConversationStore::DemoRun& run, std::int64_t after, std::int64_t skip, std::int64_t last)
{
    const std::string& runId = run.record.run_id();
    for (const auto& event : run.events) {
        if (event.sequence() <= after || event.sequence() == skip)
            continue;
        if (last >= 0 && event.sequence() > last)
            break;
        // The pause comes before the tests below, so a cancellation or disconnect during it is
        // noticed before the event goes out.
        if (eventInterval_.count() > 0)
            std::this_thread::sleep_for(eventInterval_);
        if (context->IsCancelled())
            return false;
        if (workspace && !workspace->holdBefore(context, event))
            return false;
        // Tested after the workspace's hold, so a run cancelled while it was held does not send
        // the event it was held for.
        if (store_.cancelRequested(runId)) {
            llm::RunEvent cancelled;
            cancelled.set_run_id(runId);
            // The cancelled event takes the number of the event it replaces, so the client sees no
            // gap: if 6 was next, the cancellation is 6.
            cancelled.set_sequence(event.sequence());
            cancelled.set_type(llm::RUN_EVENT_TYPE_RUN_CANCELLED);
            cancelled.set_status(llm::RUN_STATUS_CANCELLED);
            // The run is fetched again because `run` was looked up before the cancellation came,
            // and its details are needed here.
            if (const auto stopping = store_.run(runId))
                *cancelled.mutable_cancellation() = stopping->cancellation;
            store_.finishRun(runId, llm::RUN_STATUS_CANCELLED);
            return writer->Write(cancelled);
        }
        // The history holds the answer before the client learns that the run completed.
        store_.markSent(event);
        if (event.type() == llm::RUN_EVENT_TYPE_RUN_COMPLETED)
            store_.finishRun(runId, llm::RUN_STATUS_COMPLETED);
        if (!writer->Write(event))
            return false;
    }
    return true;
}

// Without `files` no artifact can be found; otherwise the lookup and its status are left to that
// object.
grpc::Status DemoRunService::ResolveRunArtifactAccess(grpc::ServerContext*,
    const llm::ResolveRunArtifactAccessRequest* request, llm::ResolveRunArtifactAccessResponse* response)
{
    if (!files)
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "no such artifact");
    return files->resolve(*request, response);
}

// The current time is passed in, so the figures' period moves with the clock from call to call.
grpc::Status DemoRunService::GetUsageAnalytics(grpc::ServerContext*, const llm::GetUsageAnalyticsRequest* request,
    llm::GetUsageAnalyticsResponse* response)
{
    *response->mutable_summary() = demoUsageAnalytics(*request, std::chrono::system_clock::now());
    response->set_success(true);
    return grpc::Status::OK;
}

} // namespace tolvane::test
