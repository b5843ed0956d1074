/*
 * Checks identifiers for canonical form and maps gRPC status numbers to route failures.
 */
#include "features/run_workspace/routes/domain/route_identifiers.h"

namespace tolvane {

namespace {
constexpr qsizetype kMaxIdUnits = 256;
}

bool canonicalRouteId(const QString& id)
{
    return !id.isEmpty() && id.size() <= kMaxIdUnits && id == id.trimmed();
}

bool canonicalRouteId(const std::string& utf8)
{
    // Decoding comes first, so the limit counts UTF-16 units and not bytes: 200 two-byte
    // characters pass.
    return canonicalRouteId(QString::fromStdString(utf8));
}

ExecutionRouteFailure mapRouteGrpcFailure(int statusCode)
{
    using Code = ExecutionRouteFailureCode;
    // Status 14, UNAVAILABLE, counts as transport, while 12, UNIMPLEMENTED, becomes unavailable.
    // Unlisted numbers become internal.
    switch (statusCode) {
    case 1:
    case 14: return ExecutionRouteFailure(Code::transport);
    case 4: return ExecutionRouteFailure(Code::timeout);
    case 5: return ExecutionRouteFailure(Code::notFound);
    case 7:
    case 9:
    case 10:
    case 16: return ExecutionRouteFailure(Code::authorityChanged);
    case 12: return ExecutionRouteFailure(Code::unavailable);
    default: return ExecutionRouteFailure(Code::internal);
    }
}

}  // namespace tolvane
