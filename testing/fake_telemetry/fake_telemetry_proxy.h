#pragma once

// The node agent's telemetry proxy for tests: records every batch and answers with the scripted
// replies in order, then by accepting every event of the batch.
//
//   FakeTelemetryProxy proxy;
//   server.addService(&proxy);
//   proxy.replies.push(UnaryReply<SubmitTelemetryBatchResponse>::failure(grpc::Status(
//       grpc::StatusCode::UNAVAILABLE, "")));
//   ASSERT_TRUE(pumpUntil([&] { return proxy.batches().size() == 2; }));

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/common/telemetry.grpc.pb.h"

#include <deque>
#include <mutex>
#include <vector>

namespace tolvane::test {

class FakeTelemetryProxy final : public brivanta::common::TelemetryProxyService::Service {
public:
    using Response = brivanta::common::SubmitTelemetryBatchResponse;

    grpc::Status SubmitTelemetryBatch(grpc::ServerContext* context,
        const brivanta::common::SubmitTelemetryBatchRequest* request, Response* response) override;

    void push(UnaryReply<Response> reply);
    std::vector<brivanta::common::SubmitTelemetryBatchRequest> batches() const;

    // The verdict of a receiver that accepts every event.
    static Response acceptAll(const brivanta::common::SubmitTelemetryBatchRequest& request);

private:
    mutable std::mutex mutex_;
    std::deque<UnaryReply<Response>> replies_;
    std::vector<brivanta::common::SubmitTelemetryBatchRequest> batches_;
};

} // namespace tolvane::test
