/*
 * Records every submitted telemetry batch and answers it with the oldest queued reply, or with a
 * full acceptance when the queue is empty. The mutex guards both the queue and the record, since
 * calls arrive on server threads while a test pushes replies or reads batches.
 */
#include "testing/fake_telemetry/fake_telemetry_proxy.h"

#include <optional>

namespace tolvane::test {

using brivanta::common::SubmitTelemetryBatchRequest;

grpc::Status FakeTelemetryProxy::SubmitTelemetryBatch(grpc::ServerContext* context,
    const SubmitTelemetryBatchRequest* request, Response* response)
{
    // The reply is moved out under the lock but answered after it is released, so batches() and
    // push() are not held up meanwhile.
    std::optional<UnaryReply<Response>> scripted;
    {
        std::lock_guard lock(mutex_);
        batches_.push_back(*request);
        if (!replies_.empty()) {
            scripted = std::move(replies_.front());
            replies_.pop_front();
        }
    }
    if (scripted) {
        return scripted->answer(context, response);
    }
    *response = acceptAll(*request);
    return grpc::Status::OK;
}

void FakeTelemetryProxy::push(UnaryReply<Response> reply)
{
    std::lock_guard lock(mutex_);
    replies_.push_back(std::move(reply));
}

std::vector<SubmitTelemetryBatchRequest> FakeTelemetryProxy::batches() const
{
    std::lock_guard lock(mutex_);
    return batches_;
}

FakeTelemetryProxy::Response FakeTelemetryProxy::acceptAll(const SubmitTelemetryBatchRequest& request)
{
    Response response;
    response.set_schema_version(1);
    response.set_batch_id(request.batch_id());
    response.set_disposition(brivanta::common::TELEMETRY_BATCH_DISPOSITION_ACCEPTED);
    // The count comes from the request: a batch of 3 events reports 3 accepted, an empty one 0.
    response.set_accepted_count(static_cast<unsigned>(request.events_size()));
    return response;
}

} // namespace tolvane::test
