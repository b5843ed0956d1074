/*
 * Covers the path from a gRPC status to the error a local caller sees. transportFailureOf first
 * decides whether a status describes a broken transport, classifyLocalTransportError then picks a
 * local code, and throwLocalCallFailure throws the result. A flag for a replaced connection takes
 * part in the choice, but matters only when there is a transport failure.
 */
#include "core/connection/transport/local_transport_error.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace brivanta::client::common;

TEST(ClassifyLocalTransportError, MapsHttp2FailuresToLocalCodes)
{
    struct Case {
        std::optional<TransportFailure> failure;
        bool replaced;
        std::optional<ErrorCode> expected;
    };
    // The first value of a failure tells the whole connection from a single stream. Code 6 is a
    // protocol error on the connection but a mere interruption on a stream, and a missing code
    // counts as an interruption. Replacement overrides the code in both, yet without a failure the
    // result stays empty.
    const std::vector<Case> cases{
        {std::nullopt, false, std::nullopt},
        {std::nullopt, true, std::nullopt},
        {TransportFailure{true, 1}, false, ERROR_CODE_HTTP2_PROTOCOL_ERROR},
        {TransportFailure{true, 3}, false, ERROR_CODE_HTTP2_PROTOCOL_ERROR},
        {TransportFailure{true, 6}, false, ERROR_CODE_HTTP2_PROTOCOL_ERROR},
        {TransportFailure{true, 9}, false, ERROR_CODE_HTTP2_PROTOCOL_ERROR},
        {TransportFailure{true, 2}, false, ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED},
        {TransportFailure{true, std::nullopt}, false, ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED},
        {TransportFailure{false, 6}, false, ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED},
        {TransportFailure{true, 6}, true, ERROR_CODE_LOCAL_CONNECTION_REPLACED},
        {TransportFailure{false, 2}, true, ERROR_CODE_LOCAL_CONNECTION_REPLACED},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(classifyLocalTransportError(cases[i].failure, cases[i].replaced), cases[i].expected) << i;
    }
}

TEST(TransportFailureOf, ReadsTheRecordFromTransportStatusesOnly)
{
    using grpc::StatusCode;
    // The status code alone does not decide, as UNAVAILABLE and INTERNAL appear on both sides. The
    // message has to match too, and it supplies the number: "Error code: 6" gives 6, while a
    // refused connection gives none. The right words under NOT_FOUND do not count.
    const std::vector<std::pair<grpc::Status, std::optional<TransportFailure>>> cases{
        {grpc::Status(StatusCode::UNAVAILABLE, "failed to connect to all addresses; Connection refused"), TransportFailure{true, {}}},
        {grpc::Status(StatusCode::UNAVAILABLE, "GOAWAY received; Error code: 6"), TransportFailure{true, 6}},
        {grpc::Status(StatusCode::INTERNAL, "Received RST_STREAM with error code 2"), TransportFailure{false, 2}},
        {localChannelTerminationStatus(), TransportFailure{true, {}}},
        // Statuses the node agent sends, deadlines and decoding errors are not transport failures.
        {grpc::Status(StatusCode::UNAVAILABLE, ""), std::nullopt},
        {grpc::Status(StatusCode::UNAVAILABLE, "plug-in not running"), std::nullopt},
        {grpc::Status(StatusCode::DEADLINE_EXCEEDED, "Deadline Exceeded"), std::nullopt},
        {grpc::Status(StatusCode::INTERNAL, "Failed to parse response"), std::nullopt},
        {grpc::Status(StatusCode::NOT_FOUND, "connection reset"), std::nullopt},
    };
    for (const auto& [status, expected] : cases) {
        EXPECT_EQ(transportFailureOf(status), expected) << status.error_message();
    }
}

TEST(ThrowLocalCallFailure, ThrowsTheLocalErrorOrTheStatusUnchanged)
{
    try {
        throwLocalCallFailure(localChannelTerminationStatus(), true);
    } catch (const LocalTransportGrpcError& error) {
        EXPECT_EQ(error.localCode, ERROR_CODE_LOCAL_CONNECTION_REPLACED);
        // The original gRPC code travels along with the local one. Here status is the bare code,
        // whereas GrpcError below keeps the complete grpc::Status.
        EXPECT_EQ(error.status, grpc::StatusCode::UNAVAILABLE);
    }
    try {
        // This status is no transport failure, so the replaced flag has no effect and the server's
        // answer reaches the caller.
        throwLocalCallFailure(grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "no"), true);
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::PERMISSION_DENIED);
    }
}

} // namespace
} // namespace tolvane
