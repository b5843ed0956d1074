#pragma once

// The node agent's catalogue of document types, read with the 30 s default deadline. The groups
// keep the node agent's order.

#include "features/knowledge/data/common/knowledge_grpc_service.h"

#include "brivanta/facade/knowledge/kb_constants.pb.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace tolvane {

namespace kb = brivanta::facade::knowledge;

class KBConstantsGrpcService : public KnowledgeGrpcService {
public:
    static KBConstantsGrpcService& instance();
    using KnowledgeGrpcService::KnowledgeGrpcService;

    QCoro::Task<std::vector<kb::DocumentDomainGroup>> listDocumentTypes() const;

protected:
    QString serviceName() const override { return QStringLiteral("KBConstantsGrpcService"); }
};

} // namespace tolvane
