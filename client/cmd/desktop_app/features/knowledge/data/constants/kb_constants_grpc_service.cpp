/*
 * Fetches the document type groups with the base class's checked call, from one shared instance
 * bound to the process's connector. The repeated field is copied into a vector, so the result
 * outlives the reply.
 */
#include "features/knowledge/data/constants/kb_constants_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

KBConstantsGrpcService& KBConstantsGrpcService::instance()
{
    static KBConstantsGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<std::vector<kb::DocumentDomainGroup>> KBConstantsGrpcService::listDocumentTypes() const
{
    auto reply = co_await callChecked<kb::ListDocumentTypesRequest, kb::ListDocumentTypesResponse>(
        "/brivanta.facade.knowledge.KnowledgeBaseConstantsService/ListDocumentTypes", {});
    co_return std::vector<kb::DocumentDomainGroup>(reply.groups().begin(), reply.groups().end());
}

} // namespace tolvane
