#pragma once

// The node agent's document type catalogue, scripted per test.
// Each method answers from its queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/knowledge/kb_constants.grpc.pb.h"

namespace tolvane::test {

namespace kb = brivanta::facade::knowledge;

class FakeKnowledgeConstantsService final : public kb::KnowledgeBaseConstantsService::Service {
public:
    ScriptedCall<kb::ListDocumentTypesRequest, kb::ListDocumentTypesResponse> listDocumentTypes;

    grpc::Status ListDocumentTypes(grpc::ServerContext* context, const kb::ListDocumentTypesRequest* request,
        kb::ListDocumentTypesResponse* response) override
    {
        return listDocumentTypes.serve(context, request, response);
    }
};

} // namespace tolvane::test
