/*
 * Sorts an exception into a coarse access reason, by kind for the two typed public failures and by
 * text for other standard exceptions, then maps the reason to a translation key and its default
 * text. The key lookup runs first. Only a failure without a key goes on to a MeetingStateError's
 * own words or a public failure's message, and what is left gets the general text.
 */
#include "features/meeting/domain/models/meeting_errors.h"

#include "core/i18n/tr.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/public_error_message.h"

#include <QRegularExpression>

namespace tolvane {

namespace cm = brivanta::client::common;

namespace {

enum class AccessReason { none, signIn, permission, unavailable, timeout };

const QString kUnauthenticated = QStringLiteral("meeting.error.unauthenticated");
const QString kPermissionDenied = QStringLiteral("meeting.error.permission_denied");
const QString kBackendUnavailable = QStringLiteral("meeting.error.backend_unavailable");
const QString kTimeout = QStringLiteral("meeting.error.timeout");
const QString kOperationFailed = QStringLiteral("meeting.error.operation_failed");

// Drops the prefix once and trims only when it was found, so callers trim first: leading blanks
// would hide the prefix from startsWith.
QString stripPrefix(QString text, const QString& prefix)
{
    if (text.startsWith(prefix))
        text = text.mid(prefix.size()).trimmed();
    return text;
}

// Matching is case-sensitive and the first group that hits wins, so a text naming both
// UNAUTHENTICATED and UNAVAILABLE asks for sign-in. No group covers time-outs;
// meetingUserVisibleErrorKey looks for those in the public message.
AccessReason classifyText(const QString& raw)
{
    const QString text = stripPrefix(stripPrefix(raw.trimmed(), QStringLiteral("Exception:")),
        QStringLiteral("Bad state:")).trimmed();
    const auto any = [&text](std::initializer_list<const char*> needles) {
        for (const char* needle : needles) {
            if (text.contains(QString::fromUtf8(needle)))
                return true;
        }
        return false;
    };
    if (any({"UNAUTHENTICATED", "UNAUTHORIZED", "AUTHENTICATION_FAILED", "未登录", "请先登录"}))
        return AccessReason::signIn;
    // The lookbehind refuses a match straight after a Latin letter: "账号未授权" counts as a permission
    // failure, "API未授权" does not.
    static const QRegularExpression unauthorised(QStringLiteral("(?<![A-Za-z])未授权"));
    if (any({"PERMISSION_DENIED", "FORBIDDEN", "权限不足", "功能未授权"}) || unauthorised.match(text).hasMatch())
        return AccessReason::permission;
    if (any({"UNAVAILABLE", "SERVICE_UNAVAILABLE", "CONNECTION_FAILED", "服务不可用", "Connection refused",
            "SocketException"}))
        return AccessReason::unavailable;
    return AccessReason::none;
}

// The typed handlers stand before the std::exception one so that a public failure is judged by its
// kind, not its wording. A MeetingStateError is a runtime_error and takes the text route, so one
// that says "请先登录" yields the sign-in key instead of its own message.
AccessReason classify(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CommonPublicFailure& failure) {
        switch (failure.kind) {
        case CommonPublicFailureKind::authentication:
            return AccessReason::signIn;
        case CommonPublicFailureKind::authorization:
            // The authorization kind alone is not enough: with another code the failure gets no
            // access reason here and is left to the later message checks.
            return failure.code == cm::ERROR_CODE_PERMISSION_DENIED || failure.code == cm::ERROR_CODE_FORBIDDEN
                ? AccessReason::permission
                : AccessReason::none;
        case CommonPublicFailureKind::connection:
            return AccessReason::unavailable;
        default:
            return AccessReason::none;
        }
    } catch (const GrpcPublicFailure& failure) {
        // What a failed call becomes; read by its kind, as the call's own status would be.
        switch (failure.kind) {
        case GrpcPublicFailureKind::authentication:
            return AccessReason::signIn;
        case GrpcPublicFailureKind::authorization:
            return failure.code == cm::ERROR_CODE_PERMISSION_DENIED || failure.code == cm::ERROR_CODE_FORBIDDEN
                ? AccessReason::permission
                : AccessReason::none;
        case GrpcPublicFailureKind::connection:
            return AccessReason::unavailable;
        case GrpcPublicFailureKind::timeout:
            return AccessReason::timeout;
        default:
            return AccessReason::none;
        }
    } catch (const std::exception& other) {
        return classifyText(QString::fromUtf8(other.what()));
    } catch (...) {
        return AccessReason::none;
    }
}

} // namespace

MeetingStateError::MeetingStateError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString meetingErrorKeyDefaultText(const QString& key)
{
    if (key == kUnauthenticated)
        return QStringLiteral("请先登录账号，然后重新加载当前页面。");
    if (key == kPermissionDenied)
        return QStringLiteral("当前账号没有使用会议记录的权限，请检查账号的权限配置。");
    if (key == kBackendUnavailable)
        return QStringLiteral("无法连接本地处理服务，请稍后重试。");
    if (key == kTimeout)
        return QStringLiteral("请求超时，请稍后重试。");
    // The general text answers for kOperationFailed and for every key not tested above.
    return QStringLiteral("操作失败，请稍后重试。");
}

// Empty both for a null error and for a failure that no rule recognises; the caller tells the two
// apart by testing the pointer again.
std::optional<QString> meetingUserVisibleErrorKey(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    switch (classify(error)) {
    case AccessReason::signIn:
        return kUnauthenticated;
    case AccessReason::permission:
        return kPermissionDenied;
    case AccessReason::unavailable:
        return kBackendUnavailable;
    case AccessReason::timeout:
        return kTimeout;
    case AccessReason::none:
        break;
    }
    // Second chance for failures that classify could not place, such as one whose public message
    // contains "DEADLINE_EXCEEDED", which becomes the time-out key.
    const QString message = publicErrorMessage(error);
    if (message.contains(QStringLiteral("UNAVAILABLE")) || message.contains(QStringLiteral("Connection refused"))
        || message.contains(QStringLiteral("SocketException")))
        return kBackendUnavailable;
    if (message.contains(QStringLiteral("DEADLINE_EXCEEDED")) || message.contains(QStringLiteral("DeadlineExceeded")))
        return kTimeout;
    return std::nullopt;
}

QString meetingUserVisibleError(std::exception_ptr error)
{
    if (const auto key = meetingUserVisibleErrorKey(error))
        return tr(*key, meetingErrorKeyDefaultText(*key));
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const MeetingStateError& own) {
            // Each prefix is removed at most once, in this order: "Bad state: Exception: X" reads
            // "X".
            const QString text = stripPrefix(stripPrefix(own.message().trimmed(), QStringLiteral("Bad state:")),
                QStringLiteral("Exception:")).trimmed();
            // A message made up of nothing but prefixes is empty by now and falls through to the
            // general text, which keeps the result from being blank.
            if (!text.isEmpty())
                return text;
        } catch (const PublicFailure&) {
            return publicErrorMessage(error);
        } catch (...) {
        }
    }
    // Reached by a null error, an empty own message and every exception type not named above,
    // whose raw text is dropped.
    return tr(kOperationFailed, meetingErrorKeyDefaultText(kOperationFailed));
}

} // namespace tolvane
