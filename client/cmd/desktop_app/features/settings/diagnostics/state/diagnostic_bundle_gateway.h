#pragma once

// The node agent's diagnostic archive, accepted only after its size and SHA-256 match.
//
//   DiagnosticBundle bundle = co_await scope.read(nodeAgentDiagnosticBundleGatewayProvider)->generate(true, false);

#include "core/connection/system_info/system_info.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class NodeAgentDiagnosticBundleGateway {
public:
    virtual ~NodeAgentDiagnosticBundleGateway() = default;
    virtual QCoro::Task<DiagnosticBundle> generate(bool includeKnowledge, bool includeTasks) const = 0;
};

class GrpcNodeAgentDiagnosticBundleGateway final : public NodeAgentDiagnosticBundleGateway {
public:
    QCoro::Task<DiagnosticBundle> generate(bool includeKnowledge, bool includeTasks) const override;
};

} // namespace tolvane
