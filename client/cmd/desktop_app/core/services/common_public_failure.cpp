/*
 * Turns a reply's error record into a failure with a kind, a retry flag and checked identifiers,
 * and builds the user's text from these. The code is first normalized, then looked up in one
 * classification table; the kind and retry flag found there choose the lines of the message.
 * Metadata adds identifiers and, for an interrupted plugin stream, the progress that selects one
 * more line. The service's own message text is not read on the way.
 */
#include "core/services/common_public_failure.h"

#include "core/services/error_record.h"
#include "core/services/failure_texts.h"
#include "core/i18n/tr.h"
#include "core/services/valid_identifier.h"

#include <QStringList>

#include <array>
#include <initializer_list>

namespace tolvane {

namespace bc = brivanta::client::common;
using Kind = CommonPublicFailureKind;

namespace {

// One row of the classification: the codes that share a kind and a retry flag. The flag belongs to
// the row, so a code that needs a different flag from its neighbours needs a row of its own.
struct ClassRow {
    Kind kind;
    bool retryable;
    std::initializer_list<int> codes;
};

// Every code not listed is internal and not retryable.
const std::array<ClassRow, 10> kClassification = {{
    {Kind::authentication, false, {1003, 3004, 3005}},
    {Kind::authorization, false, {1004, 3006, 3016}},
    {Kind::invalidRequest, false, {1000, 1001, 1002, 1008, 1009, 1010, 1011, 3011}},
    {Kind::notFound, false, {1005, 5000, 6000, 7000, 7041, 7060}},
    {Kind::conflict, true, {1006, 6001, 6002, 7001, 7021, 7043}},
    {Kind::timeout, true, {2004, 4003, 4010}},
    {Kind::connection, true, {2002, 4000, 4001, 4002, 4004, 4005, 4006, 4007, 4008, 4012}},
    {Kind::resourceExhausted, true, {1007, 2005, 6003, 6004, 6005, 8000}},
    {Kind::security, false, {3000, 3001, 3002, 3003, 3007, 3008, 3013, 3014, 3015, 4009, 4011}},
    {Kind::plugin, true, {5001, 5003, 5004, 5005, 5006, 5007}},
}};

// The headline for a code that has no text of its own. `internal` leaves the switch and shares the
// final return with values outside the enumeration, so a text always comes back.
QString kindFallbackText(Kind kind)
{
    switch (kind) {
    case Kind::authentication: return tr(QStringLiteral("common.failure.kind.authentication"), QStringLiteral("登录状态已失效，本次操作未执行。请重新登录后再试"));
    case Kind::authorization: return tr(QStringLiteral("common.failure.kind.authorization"), QStringLiteral("当前账号无权执行此操作，本次操作未执行。请检查权限或积分"));
    case Kind::invalidRequest: return tr(QStringLiteral("common.failure.kind.invalid_request"), QStringLiteral("提交的信息无效，本次操作未执行。请检查输入后重试"));
    case Kind::notFound: return tr(QStringLiteral("common.failure.kind.not_found"), QStringLiteral("请求的内容不存在或已被移除。请刷新页面后重试"));
    case Kind::conflict: return tr(QStringLiteral("common.failure.kind.conflict"), QStringLiteral("当前状态已经发生变化，本次操作未完成。请刷新后重试"));
    case Kind::timeout: return tr(QStringLiteral("common.failure.kind.timeout"), QStringLiteral("请求超时，无法确认操作是否已经完成。请先刷新状态，再决定是否重试"));
    case Kind::connection: return tr(QStringLiteral("common.failure.kind.connection"), QStringLiteral("暂时无法连接本地服务，本次操作未继续提交。请稍后重试或打开连接诊断"));
    case Kind::resourceExhausted: return tr(QStringLiteral("common.failure.kind.resource_exhausted"), QStringLiteral("当前资源、配额或积分不足，本次操作未完成。请检查资源状态后重试"));
    case Kind::security: return tr(QStringLiteral("common.failure.kind.security"), QStringLiteral("安全校验未通过，本次操作未执行。请检查证书或登录状态"));
    case Kind::plugin: return tr(QStringLiteral("common.failure.kind.plugin"), QStringLiteral("所需组件当前不可用，本次操作未完成。请检查组件健康状态"));
    case Kind::internal: break;
    }
    return tr(QStringLiteral("common.failure.kind.internal"),
              QStringLiteral("服务未能完成请求，无法确认操作是否完成。请刷新状态；若问题持续，请联系支持"));
}

// Kinds whose outcome is known not to have happened; the others ask the user to refresh.
bool outcomeKnown(Kind kind)
{
    switch (kind) {
    case Kind::conflict:
    case Kind::timeout:
    case Kind::plugin:
    case Kind::internal:
        return false;
    default:
        return true;
    }
}

// Gives an empty string for a missing key, so callers can't tell a missing entry from an empty
// one.
QString metadataValue(const bc::Error& error, const char* key)
{
    const auto it = error.metadata().find(key);
    return it == error.metadata().end() ? QString() : QString::fromStdString(it->second);
}

// Only the exact text "true" counts; "True", "1" and a missing key all read as false.
bool metadataFlag(const bc::Error& error, const char* key)
{
    const auto it = error.metadata().find(key);
    return it != error.metadata().end() && it->second == "true";
}

// Reads a count that is never negative: " 3 " gives 3, while a missing key, "abc", "-2" and a
// number too large for 64 bits give 0.
std::int64_t metadataCount(const bc::Error& error, const char* key)
{
    bool ok = false;
    const qlonglong value = metadataValue(error, key).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// Picks one line by what is known of the stream, strongest fact first. Received results win over
// the replay flags, because the partial text has to tell the user that part of the answer is
// already there.
QString streamLine(const CommonPublicFailure& f)
{
    if (f.receivedMessages >= 1) {
        return tr(QStringLiteral("common.failure.stream.partial"),
                  QStringLiteral("流状态：组件在返回 {count} 段结果后中断；已返回内容不会自动重复，未完成部分需要重新提交。"),
                  {{QStringLiteral("count"), qlonglong(f.receivedMessages)}});
    }
    // All three conditions must hold before a restart is offered. With both flags set but 2
    // messages sent and none received, the text falls through to "progress unknown".
    if (f.replayFromStart && f.replayRequestAvailable && f.sentMessages == 0)
        return tr(QStringLiteral("common.failure.stream.replayable"), QStringLiteral("流状态：组件在返回结果前中断；保留了安全的请求快照，可以从头手动重试。"));
    return tr(QStringLiteral("common.failure.stream.unknown"), QStringLiteral("流状态：组件流已中断，无法确认远端处理进度；不会自动重复提交。"));
}

} // namespace

// Scans the rows in order and takes the first match, so a code entered in two rows would get the
// earlier one. Code 1006 gives conflict and retryable; code 2000 is in no row and gives internal
// and not retryable.
CommonFailureClass classifyCommonFailure(bc::ErrorCode code)
{
    for (const auto& row : kClassification) {
        for (int entry : row.codes) {
            if (entry == static_cast<int>(code))
                return {row.kind, row.retryable};
        }
    }
    return {Kind::internal, false};
}

// Builds headline, data state, retry and next step, in that order, with the stream line last and
// the diagnostic number behind it. For code 1006 the data line asks for a refresh, since a
// conflict leaves the outcome open, and the retry line allows a manual attempt.
QString CommonPublicFailure::safeFallbackMessage() const
{
    // This code and the relay quota below return early with one complete text of their own; the
    // general data, retry and stream lines would not be added to it, only the diagnostic number.
    if (code == bc::ERROR_CODE_LLM_CONTEXT_WINDOW_EXCEEDED)
        return failure_lines::message({tr(QStringLiteral("common.failure.context_window"), QStringLiteral("模型上下文不足，请缩短输入、减少工具或选择更大窗口模型。"))}, diagnosticId());
    if (code == bc::ERROR_CODE_RELAY_TRAFFIC_QUOTA_EXCEEDED) {
        return failure_lines::message({tr(QStringLiteral("common.failure.relay_quota"),
                                          QStringLiteral("Relay 流量额度不足，远端检索未完成；已有对话和结果会保留。"
                                                         "请稍后手动重试或选择其他已授权来源，不会自动重复提交。"))},
                                      diagnosticId());
    }
    QStringList lines;
    // The code's own headline is more precise, so the kind's text serves only where the table has
    // none.
    lines << specificErrorText(code).value_or(kindFallbackText(kind));
    lines << (outcomeKnown(kind) ? failure_lines::dataUnchanged() : failure_lines::refreshToConfirm());
    lines << failure_lines::retry(retryable) << failure_lines::nextStep(retryable);
    if (pluginStreamInterrupted)
        lines << streamLine(*this);
    return failure_lines::message(lines, diagnosticId());
}

// Fills the failure in two steps: code, kind and retry flag, which are set for every input, then
// the details that only a present record can supply.
CommonPublicFailure commonPublicFailureFromError(const bc::Error* error)
{
    CommonPublicFailure failure;
    const bc::ErrorCode code = error ? errorCode(*error) : bc::ERROR_CODE_UNSPECIFIED;
    // Being asked for a failure, it can't pass on "unspecified" or "success": both become the
    // internal error. `errorCode` has already turned unknown numbers into unspecified, so they end
    // up here too.
    failure.code = code == bc::ERROR_CODE_UNSPECIFIED || code == bc::ERROR_CODE_SUCCESS
        ? bc::ERROR_CODE_INTERNAL_ERROR
        : code;
    // Must follow the normalization above, so that kind and retry flag match the code that is
    // shown.
    const auto cls = classifyCommonFailure(failure.code);
    failure.kind = cls.kind;
    failure.retryable = cls.retryable;
    if (!error)
        return failure;

    failure.featureId = validIdentifier(metadataValue(*error, "feature_id"));
    // `ability_id` is consulted only when `feature_id` yields no usable identifier; a usable
    // `feature_id` wins when both are present.
    if (failure.featureId.isEmpty())
        failure.featureId = validIdentifier(metadataValue(*error, "ability_id"));
    failure.permissionId = validIdentifier(metadataValue(*error, "permission_id"));
    failure.spaceId = validIdentifier(metadataValue(*error, "space_id"));

    failure.pluginStreamInterrupted = metadataFlag(*error, "plugin_stream_interrupted");
    // The progress entries are read only under this flag. Without it they keep their defaults of
    // false and 0, even if the metadata holds them, and the message gets no stream line.
    if (failure.pluginStreamInterrupted) {
        failure.replayFromStart = metadataFlag(*error, "replay_from_start");
        failure.replayRequestAvailable = metadataFlag(*error, "replay_request_available");
        failure.sentMessages = metadataCount(*error, "sent_messages");
        failure.receivedMessages = metadataCount(*error, "received_messages");
    }
    return failure;
}

} // namespace tolvane
