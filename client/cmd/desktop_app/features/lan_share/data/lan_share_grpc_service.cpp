/*
 * Writes one error-level log line for a failed transport call, giving the status code by name.
 */
#include "features/lan_share/data/lan_share_grpc_service.h"

namespace tolvane {

void LanShareGrpcService::logTransportFailure(const QString& logName, const grpc::Status& status) const
{
    logger().e(logName + QStringLiteral(" 失败: code=") + grpcStatusName(status.error_code()),
        {.error = LogError(GrpcError(status))});
}

} // namespace tolvane
