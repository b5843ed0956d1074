/*
 * Passes the two content choices to the system information service and returns the finished
 * bundle; nothing is caught here, so a failure reaches whoever awaits the task.
 */
#include "features/settings/diagnostics/state/diagnostic_bundle_gateway.h"

#include "core/connection/system_info/system_info_grpc_service.h"

namespace tolvane {

QCoro::Task<DiagnosticBundle> GrpcNodeAgentDiagnosticBundleGateway::generate(bool includeKnowledge,
    bool includeTasks) const
{
    QCoro::Task<DiagnosticBundle> generating =
        SystemInfoGrpcService::instance().generateDiagnosticBundle(includeKnowledge, includeTasks);
    DiagnosticBundle bundle = co_await std::move(generating);
    co_return bundle;
}

} // namespace tolvane
