/*
 * Turns a gRPC status code into its upper-case name by using the number as an index into a fixed
 * table.
 */
#include "core/services/grpc_status_name.h"

#include <array>

namespace tolvane {

QString grpcStatusName(grpc::StatusCode code)
{
    // Entries must stay in numeric order from 0 to 16, since position is the only link: code 14
    // reads "UNAVAILABLE".
    static constexpr std::array<const char*, 17> kNames = {"OK", "CANCELLED", "UNKNOWN",
        "INVALID_ARGUMENT", "DEADLINE_EXCEEDED", "NOT_FOUND", "ALREADY_EXISTS",
        "PERMISSION_DENIED", "RESOURCE_EXHAUSTED", "FAILED_PRECONDITION", "ABORTED",
        "OUT_OF_RANGE", "UNIMPLEMENTED", "INTERNAL", "UNAVAILABLE", "DATA_LOSS", "UNAUTHENTICATED"};
    const int number = static_cast<int>(code);
    if (number >= 0 && number < static_cast<int>(kNames.size()))
        return QString::fromLatin1(kNames[number]);
    return QStringLiteral("UNKNOWN_STATUS_%1").arg(number);
}

} // namespace tolvane
