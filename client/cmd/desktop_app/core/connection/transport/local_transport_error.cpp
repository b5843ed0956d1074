/*
 * Sorts the failed status of a local gRPC call into a transport failure or an ordinary error,
 * going by status code and message text. The path runs from throwLocalCallFailure through
 * transportFailureOf, which builds a small record, to classifyLocalTransportError, which picks a
 * local code from that record and the replaced flag. A status that yields no record is rethrown
 * unchanged as GrpcError.
 */
#include "core/connection/transport/local_transport_error.h"

#include <QRegularExpression>
#include <QString>

#include <array>

namespace tolvane {

namespace {

using brivanta::client::common::ErrorCode;

// Shared by localChannelTerminationStatus and kConnectionPhrases, so a terminated channel's own
// status is recognised as a connection failure. If the two texts differed, it would surface as a
// plain GrpcError.
constexpr const char* kTerminationMessage = "local channel terminated";

// Phrases of gRPC's HTTP/2 transport for failures of the whole connection.
constexpr std::array<const char*, 13> kConnectionPhrases = {"failed to connect", "connection refused",
    "connection reset", "connection closed", "socket closed", "broken pipe", "goaway",
    "handshake", "transport closed", "endpoint read failed", "endpoint closing", "connect failed",
    kTerminationMessage};
// Phrases for failures of one stream on a live connection.
constexpr std::array<const char*, 3> kStreamPhrases = {"rst_stream", "stream removed", "stream closed"};

bool mentionsAny(const QString& text, const auto& phrases)
{
    for (const char* phrase : phrases) {
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Takes the first match only: "error code: 3" gives 3, and text without such a number gives
// nullopt.
std::optional<int> http2ErrorCodeIn(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("error code:?\\s*(\\d{1,3})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toInt();
}

} // namespace

LocalTransportGrpcError localTransportError(ErrorCode code)
{
    return LocalTransportGrpcError(grpc::StatusCode::UNAVAILABLE, code);
}

grpc::Status localChannelTerminationStatus()
{
    return grpc::Status(grpc::StatusCode::UNAVAILABLE, kTerminationMessage);
}

std::optional<TransportFailure> transportFailureOf(const grpc::Status& status)
{
    const grpc::StatusCode code = status.error_code();
    if (code != grpc::StatusCode::UNAVAILABLE && code != grpc::StatusCode::INTERNAL
        && code != grpc::StatusCode::UNKNOWN) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(status.error_message());
    // Stream phrases go first because a text may hold both kinds: "stream removed: connection
    // reset" counts as a stream failure.
    if (mentionsAny(text, kStreamPhrases)) {
        return TransportFailure{false, http2ErrorCodeIn(text)};
    }
    if (mentionsAny(text, kConnectionPhrases)) {
        return TransportFailure{true, http2ErrorCodeIn(text)};
    }
    return std::nullopt;
}

std::optional<ErrorCode> classifyLocalTransportError(const std::optional<TransportFailure>& failure, bool replaced)
{
    if (!failure) {
        return std::nullopt;
    }
    // Tested after the empty case, so an ordinary error such as NOT_FOUND stays itself even on a
    // replaced channel.
    if (replaced) {
        return brivanta::client::common::ERROR_CODE_LOCAL_CONNECTION_REPLACED;
    }
    if (!failure->connectionLevel) {
        return brivanta::client::common::ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED;
    }
    // A missing code becomes -1, which matches no case and falls to the default.
    switch (failure->http2ErrorCode.value_or(-1)) {
    case 1:  // PROTOCOL_ERROR
    case 3:  // FLOW_CONTROL_ERROR
    case 6:  // FRAME_SIZE_ERROR
    case 9:  // COMPRESSION_ERROR
        return brivanta::client::common::ERROR_CODE_HTTP2_PROTOCOL_ERROR;
    default:
        return brivanta::client::common::ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED;
    }
}

void throwLocalCallFailure(const grpc::Status& status, bool replaced)
{
    if (const auto local = classifyLocalTransportError(transportFailureOf(status), replaced)) {
        throw localTransportError(*local);
    }
    throw GrpcError(status);
}

} // namespace tolvane
