/*
 * Plays the support service for a test's gRPC server. Every override hands its arguments to the
 * ScriptedCall member of the same name in lower camel case and returns the resulting status
 * unchanged, so scripting and inspection both happen on those members.
 */
#pragma once

// The node agent's support service, scripted per test: each method answers from its queue in
// order (or its handler) and keeps the requests it received.

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/support/support.grpc.pb.h"

namespace tolvane::test {

namespace support = brivanta::facade::support;

// Adds no lock, counter or request list of its own. To support another unary RPC, add a
// ScriptedCall typed on its request and response plus an override that forwards to it; without the
// override the generated base answers UNIMPLEMENTED.
class FakeSupportService final : public support::SupportService::Service {
public:
    // Both message types are template arguments, so forwarding an RPC to the wrong member is
    // rejected by the compiler as long as the types differ.
    ScriptedCall<support::SubmitAppFeedbackRequest, support::SubmitAppFeedbackResponse> submitAppFeedback;
    ScriptedCall<support::SubmitFileReportRequest, support::SubmitFileReportResponse> submitFileReport;
    ScriptedCall<support::ListSupportCasesRequest, support::ListSupportCasesResponse> listSupportCases;
    ScriptedCall<support::GetSupportCaseRequest, support::GetSupportCaseResponse> getSupportCase;
    ScriptedCall<support::AcknowledgeSupportCaseRequest, support::AcknowledgeSupportCaseResponse> acknowledgeSupportCase;

    grpc::Status SubmitAppFeedback(grpc::ServerContext* context, const support::SubmitAppFeedbackRequest* request,
        support::SubmitAppFeedbackResponse* response) override
    {
        // The pointers belong to gRPC and are valid only during the call.
        return submitAppFeedback.serve(context, request, response);
    }
    grpc::Status SubmitFileReport(grpc::ServerContext* context, const support::SubmitFileReportRequest* request,
        support::SubmitFileReportResponse* response) override
    {
        return submitFileReport.serve(context, request, response);
    }
    grpc::Status ListSupportCases(grpc::ServerContext* context, const support::ListSupportCasesRequest* request,
        support::ListSupportCasesResponse* response) override
    {
        return listSupportCases.serve(context, request, response);
    }
    grpc::Status GetSupportCase(grpc::ServerContext* context, const support::GetSupportCaseRequest* request,
        support::GetSupportCaseResponse* response) override
    {
        return getSupportCase.serve(context, request, response);
    }
    grpc::Status AcknowledgeSupportCase(grpc::ServerContext* context,
        const support::AcknowledgeSupportCaseRequest* request,
        support::AcknowledgeSupportCaseResponse* response) override
    {
        return acknowledgeSupportCase.serve(context, request, response);
    }
};

} // namespace tolvane::test
