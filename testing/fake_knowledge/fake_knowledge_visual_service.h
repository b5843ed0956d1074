#pragma once

// The node agent's visual index service, scripted per test.
// Each method answers from its queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/knowledge/kb_visual.grpc.pb.h"

namespace tolvane::test {

namespace kb = brivanta::facade::knowledge;

class FakeKnowledgeVisualService final : public kb::KnowledgeVisualService::Service {
public:
    ScriptedCall<kb::GetVisualConfigurationRequest, kb::VisualConfigurationResponse> getConfiguration;
    ScriptedCall<kb::SetVisualConfigurationRequest, kb::VisualConfigurationResponse> setConfiguration;
    ScriptedCall<kb::ListVisualFileStatesRequest, kb::ListVisualFileStatesResponse> listFileStates;
    ScriptedCall<kb::VisualSearchRequest, kb::VisualSearchResponse> search;
    ScriptedCall<kb::VisualPreviewRequest, kb::VisualPreviewResponse> getPreview;

    // For sample data serving several knowledge bases from one script: every configuration reply
    // names the knowledge base that was asked for.
    bool configurationNamesAskedBase = false;

    grpc::Status GetConfiguration(grpc::ServerContext* context, const kb::GetVisualConfigurationRequest* request,
        kb::VisualConfigurationResponse* response) override
    {
        grpc::Status status = getConfiguration.serve(context, request, response);
        if (status.ok() && configurationNamesAskedBase)
            response->mutable_configuration()->set_knowledge_base_id(request->knowledge_base_id());
        return status;
    }
    grpc::Status SetConfiguration(grpc::ServerContext* context, const kb::SetVisualConfigurationRequest* request,
        kb::VisualConfigurationResponse* response) override
    {
        return setConfiguration.serve(context, request, response);
    }
    grpc::Status ListFileStates(grpc::ServerContext* context, const kb::ListVisualFileStatesRequest* request,
        kb::ListVisualFileStatesResponse* response) override
    {
        return listFileStates.serve(context, request, response);
    }
    grpc::Status Search(grpc::ServerContext* context, const kb::VisualSearchRequest* request,
        kb::VisualSearchResponse* response) override
    {
        return search.serve(context, request, response);
    }
    grpc::Status GetPreview(grpc::ServerContext* context, const kb::VisualPreviewRequest* request,
        kb::VisualPreviewResponse* response) override
    {
        return getPreview.serve(context, request, response);
    }
};

} // namespace tolvane::test
