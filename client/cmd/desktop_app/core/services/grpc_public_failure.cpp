/*
 * Turns a failed gRPC call, or a failure of the local transport, into a public failure. A status
 * is first mapped to a row with code, kind, retry flag and completion flag; an access detail
 * packed into the status may then replace the code and kind and add identifiers. Local failures
 * carry their own code and skip both steps. The message is built from the resulting fields alone,
 * so the status's own message text does not reach it.
 */
#include "core/services/grpc_public_failure.h"

#include "core/services/error_record.h"
#include "core/services/failure_texts.h"
#include "core/i18n/tr.h"
#include "core/services/valid_identifier.h"

#include "google/rpc/status.pb.h"

#include <QStringList>

namespace tolvane {

namespace bc = brivanta::client::common;
using GrpcKind = GrpcPublicFailureKind;

namespace {

// What a status says by itself. `completionUnknown` is separate from `retryable`: a conflict may
// be retried though its outcome is settled, while a timeout is retryable with an open outcome.
struct StatusRow {
    bc::ErrorCode code;
    GrpcKind kind;
    bool retryable;
    bool completionUnknown;
};

// Gives a row for every status. UNAVAILABLE, for example, becomes a retryable connection failure
// with unknown completion, so its message asks for a refresh before a manual retry.
StatusRow statusRow(grpc::StatusCode status)
{
    switch (status) {
    case grpc::StatusCode::CANCELLED:
        return {bc::ERROR_CODE_CONNECTION_CLOSED, GrpcKind::cancelled, false, false};
    case grpc::StatusCode::UNKNOWN:
        return {bc::ERROR_CODE_RPC_FAILURE_UNSPECIFIED, GrpcKind::internal, false, true};
    case grpc::StatusCode::INVALID_ARGUMENT:
    case grpc::StatusCode::OUT_OF_RANGE:
        return {bc::ERROR_CODE_INVALID_PARAMETER, GrpcKind::invalidRequest, false, false};
    case grpc::StatusCode::DEADLINE_EXCEEDED:
        return {bc::ERROR_CODE_CONNECTION_TIMEOUT, GrpcKind::timeout, true, true};
    case grpc::StatusCode::NOT_FOUND:
        return {bc::ERROR_CODE_NOT_FOUND, GrpcKind::notFound, false, false};
    case grpc::StatusCode::ALREADY_EXISTS:
    case grpc::StatusCode::ABORTED:
        return {bc::ERROR_CODE_CONFLICT, GrpcKind::conflict, true, false};
    case grpc::StatusCode::PERMISSION_DENIED:
        return {bc::ERROR_CODE_PERMISSION_DENIED, GrpcKind::authorization, false, false};
    case grpc::StatusCode::RESOURCE_EXHAUSTED:
        return {bc::ERROR_CODE_RESOURCE_EXHAUSTED, GrpcKind::resourceExhausted, true, false};
    case grpc::StatusCode::FAILED_PRECONDITION:
        return {bc::ERROR_CODE_BUSINESS_RULE_FAILED, GrpcKind::precondition, false, false};
    case grpc::StatusCode::UNIMPLEMENTED:
        return {bc::ERROR_CODE_NOT_IMPLEMENTED, GrpcKind::unsupported, false, false};
    case grpc::StatusCode::UNAVAILABLE:
        return {bc::ERROR_CODE_CONNECTION_FAILED, GrpcKind::connection, true, true};
    case grpc::StatusCode::UNAUTHENTICATED:
        return {bc::ERROR_CODE_AUTHENTICATION_FAILED, GrpcKind::authentication, false, false};
    // Takes INTERNAL, DATA_LOSS and numbers outside the enumeration, with the outcome left open.
    // OK would land here too and read as an internal error, so pass only failed statuses.
    default:
        return {bc::ERROR_CODE_INTERNAL_ERROR, GrpcKind::internal, false, true};
    }
}

// The headline where the code has no entry in the specific table. `internal` shares the final
// return with unlisted values.
QString grpcKindFallbackText(GrpcKind kind)
{
    switch (kind) {
    case GrpcKind::authentication: return tr(QStringLiteral("common.failure.grpc_kind.authentication"), QStringLiteral("登录状态已失效，本次操作未获授权。请重新登录后再试"));
    case GrpcKind::authorization: return tr(QStringLiteral("common.failure.grpc_kind.authorization"), QStringLiteral("当前账号无权执行此操作，本次操作未执行。请检查权限或积分"));
    case GrpcKind::cancelled: return tr(QStringLiteral("common.failure.grpc_kind.cancelled"), QStringLiteral("操作已取消，已经完成的结果会保留。如状态未更新，请刷新确认"));
    case GrpcKind::connection: return tr(QStringLiteral("common.failure.grpc_kind.connection"), QStringLiteral("暂时无法连接本地服务，当前页面不会继续提交操作。请稍后重试或打开连接诊断"));
    case GrpcKind::timeout: return tr(QStringLiteral("common.failure.grpc_kind.timeout"), QStringLiteral("请求超时，无法确认操作是否已经完成。请先刷新状态，再决定是否重试"));
    case GrpcKind::invalidRequest: return tr(QStringLiteral("common.failure.grpc_kind.invalid_request"), QStringLiteral("提交的信息无效，本次操作未执行。请检查输入后重试"));
    case GrpcKind::notFound: return tr(QStringLiteral("common.failure.grpc_kind.not_found"), QStringLiteral("请求的内容不存在或已被移除。请刷新页面后重试"));
    case GrpcKind::conflict: return tr(QStringLiteral("common.failure.grpc_kind.conflict"), QStringLiteral("当前状态已经发生变化，本次操作未完成。请刷新后重试"));
    case GrpcKind::precondition: return tr(QStringLiteral("common.failure.grpc_kind.precondition"), QStringLiteral("当前条件不满足，本次操作未执行。请检查页面提示后重试"));
    case GrpcKind::resourceExhausted: return tr(QStringLiteral("common.failure.grpc_kind.resource_exhausted"), QStringLiteral("当前资源不足或服务繁忙，本次操作未完成。请稍后重试"));
    case GrpcKind::unsupported: return tr(QStringLiteral("common.failure.grpc_kind.unsupported"), QStringLiteral("当前版本暂不支持此操作。请检查版本范围说明"));
    case GrpcKind::internal: break;
    }
    return tr(QStringLiteral("common.failure.grpc_kind.internal"),
              QStringLiteral("服务未能完成请求，无法确认操作是否完成。请刷新状态；若问题持续，请联系支持"));
}

// The codes that may stand in for a plain PERMISSION_DENIED as its more exact reason. A new access
// code has to be added here, or a detail carrying it is ignored under that status.
bool refinesPermissionDenied(bc::ErrorCode code)
{
    switch (code) {
    case bc::ERROR_CODE_RPC_POLICY_UNCLASSIFIED:
    case bc::ERROR_CODE_RPC_GATEWAY_UNCLASSIFIED:
    case bc::ERROR_CODE_RPC_SCOPE_CONTRACT_INVALID:
    case bc::ERROR_CODE_AUTHORIZATION_NOT_READY:
    case bc::ERROR_CODE_PERMISSION_DENIED:
    case bc::ERROR_CODE_OPERATION_RESTRICTED:
    case bc::ERROR_CODE_SPACE_REQUIRED:
    case bc::ERROR_CODE_SPACE_ACCESS_DENIED:
        return true;
    default:
        return false;
    }
}

// Moves a refined failure to the kind that fits its reason: the policy and contract codes are no
// matter of the user's rights and become internal. Codes not listed, such as SPACE_ACCESS_DENIED,
// keep the kind that came from the status.
GrpcKind refinedKind(bc::ErrorCode code, GrpcKind old)
{
    switch (code) {
    case bc::ERROR_CODE_RPC_POLICY_UNCLASSIFIED:
    case bc::ERROR_CODE_RPC_GATEWAY_UNCLASSIFIED:
    case bc::ERROR_CODE_RPC_SCOPE_CONTRACT_INVALID:
        return GrpcKind::internal;
    case bc::ERROR_CODE_AUTHORIZATION_NOT_READY: return GrpcKind::precondition;
    case bc::ERROR_CODE_SPACE_REQUIRED: return GrpcKind::invalidRequest;
    case bc::ERROR_CODE_OPERATION_RESTRICTED: return GrpcKind::unsupported;
    default: return old;
    }
}

// The length check must come first: with a shorter text the unsigned subtraction would wrap and
// `compare` would throw.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size()
        && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Puts together headline, data state, retry and next step. An UNKNOWN status maps to a code with
// its own headline, which is used in place of the text for the internal kind.
QString GrpcPublicFailure::safeFallbackMessage() const
{
    QStringList lines;
    lines << specificErrorText(code).value_or(grpcKindFallbackText(kind));
    // The only line that depends on `completionUnknown`; the flag must be right, since the second
    // text tells the user that no remote submission is left unconfirmed.
    lines << (completionUnknown ? failure_lines::refreshToConfirm() : failure_lines::noUnconfirmedSubmit());
    lines << failure_lines::retry(retryable) << failure_lines::nextStep(retryable);
    return failure_lines::message(lines, diagnosticId());
}

// Returns a refined copy, or an unchanged one when the detail does not fit. The detail may narrow
// what the status says but not contradict it.
GrpcPublicFailure GrpcPublicFailure::withAccessDetail(const bc::GrpcAccessFailureDetail& detail) const
{
    // A number outside the enumeration is ignored, so the failure keeps the code that the status
    // gave it.
    if (!detail.has_code() || !bc::ErrorCode_IsValid(static_cast<int>(detail.code())))
        return *this;
    const bc::ErrorCode detailCode = detail.code();
    // An equal code applies as well, since the detail still brings identifiers. SPACE_REQUIRED
    // under PERMISSION_DENIED replaces the code; under NOT_FOUND it is dropped.
    const bool applies = detailCode == code
        || (code == bc::ERROR_CODE_PERMISSION_DENIED && refinesPermissionDenied(detailCode));
    if (!applies)
        return *this;
    // The copy keeps `retryable` and `completionUnknown`. Under PERMISSION_DENIED both are false,
    // so even a failure refined to internal still reports a settled outcome.
    GrpcPublicFailure refined = *this;
    refined.code = detailCode;
    refined.kind = refinedKind(detailCode, kind);
    refined.featureId = validIdentifier(QString::fromStdString(detail.feature_id()));
    refined.permissionId = validIdentifier(QString::fromStdString(detail.permission_id()));
    refined.spaceId = validIdentifier(QString::fromStdString(detail.space_id()));
    return refined;
}

// Unpacks the access detail from the status's binary details, which hold a `google.rpc.Status`
// with a list of typed entries. Absent or unreadable data gives no value, and the caller stays
// with the plain status.
std::optional<bc::GrpcAccessFailureDetail> accessDetailOf(const grpc::Status& status)
{
    // The leading slash makes the whole type name match: whatever stands before the slash is
    // accepted, but a longer name that merely ends alike is not.
    static const std::string kSuffix = "/" + bc::GrpcAccessFailureDetail::descriptor()->full_name();
    if (status.error_details().empty())
        return std::nullopt;
    google::rpc::Status details;
    if (!details.ParseFromString(status.error_details()))
        return std::nullopt;
    for (const auto& any : details.details()) {
        if (any.type_url().empty() || !endsWith(any.type_url(), kSuffix))
            continue;
        bc::GrpcAccessFailureDetail detail;
        // The first entry of the right type decides. If it can't be parsed the search ends; later
        // entries are not tried.
        if (!detail.ParseFromString(any.value()))
            return std::nullopt;
        return detail;
    }
    return std::nullopt;
}

// The row is copied in full before the detail is applied, because `withAccessDetail` compares
// against the code and kind already set.
GrpcPublicFailure grpcPublicFailureFromError(const grpc::Status& status)
{
    const StatusRow row = statusRow(status.error_code());
    GrpcPublicFailure failure;
    failure.code = row.code;
    failure.kind = row.kind;
    failure.retryable = row.retryable;
    failure.completionUnknown = row.completionUnknown;
    if (const auto detail = accessDetailOf(status))
        return failure.withAccessDetail(*detail);
    return failure;
}

// For failures found on this side of the connection, where there is no status to map. A health
// timeout, for example, gives the timeout kind, retryable, with a settled outcome.
GrpcPublicFailure grpcPublicFailureFromError(const LocalTransportFailure& local)
{
    GrpcPublicFailure failure;
    failure.code = local.localCode;
    failure.kind = local.localCode == bc::ERROR_CODE_LOCAL_HEALTH_TIMEOUT ? GrpcKind::timeout : GrpcKind::connection;
    // An identity mismatch is the one local failure that is not offered for retry: the peer failed
    // its check, and the same attempt would meet the same peer.
    failure.retryable = local.localCode != bc::ERROR_CODE_LOCAL_IDENTITY_MISMATCH;
    // With these three codes a connection broke or was replaced, so a request may already have
    // been on its way; the message then asks for a refresh.
    failure.completionUnknown = local.localCode == bc::ERROR_CODE_HTTP2_PROTOCOL_ERROR
        || local.localCode == bc::ERROR_CODE_HTTP2_CONNECTION_INTERRUPTED
        || local.localCode == bc::ERROR_CODE_LOCAL_CONNECTION_REPLACED;
    return failure;
}

} // namespace tolvane
