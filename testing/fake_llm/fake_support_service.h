#pragma once

// The node agent's support service, scripted per test: SubmitFileReport answers from its queue in
// order and keeps the requests it received.

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/support/file_report.grpc.pb.h"

namespace tolvane::test {

namespace support = brivanta::facade::support;

class FakeSupportService final : public support::SupportService::Service {
public:
    ScriptedCall<support::SubmitFileReportRequest, support::SubmitFileReportResponse> submitFileReport;

    grpc::Status SubmitFileReport(grpc::ServerContext* context, const support::SubmitFileReportRequest* request,
        support::SubmitFileReportResponse* response) override
    {
        return submitFileReport.serve(context, request, response);
    }
};

} // namespace tolvane::test
