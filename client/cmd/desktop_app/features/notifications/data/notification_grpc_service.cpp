/*
 * Sends notification requests as unary calls and keeps two long-lived streams, approvals and
 * unread count, each shared by its listeners. Unary methods fill a request and go through call(),
 * which turns a stated error into an exception. Both streams run one cycle: the first listener
 * opens the call, events and errors go to the shared stream, an end or failure arms a timer, and
 * the last listener leaving cancels the call and drops the shared stream. Callbacks capture a
 * generation or serial number, which tells them whether their call is still the current one.
 */
#include "features/notifications/data/notification_grpc_service.h"

#include "core/async/clock.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/grpc_status_name.h"

#include <stdexcept>

namespace tolvane {

namespace {

// gRPC addresses a method as "/package.Service/Method", so the name passed in must match the
// service definition exactly, case included.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.notification.NotificationService/") + name;
}

// What listeners of a shared stream receive when its call fails.
class NotificationStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An exception_ptr cannot be inspected directly, so it is rethrown here to reach its text. It must
// not be null: rethrowing a null pointer is undefined behaviour.
QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

std::string trimmedSpace(const QString& spaceId)
{
    // "  team " becomes "team", and "   " becomes "public", so two spellings of one space compare
    // equal in watchApprovals and do not restart the call.
    const QString trimmed = spaceId.trimmed();
    return trimmed.isEmpty() ? std::string(NotificationGrpcService::kPublicSpace) : trimmed.toStdString();
}

// Wraps the status without throwing it, because the stream callbacks hand errors on as values. The
// text is the status name, a colon and the message, in UTF-8, which describe() decodes again for
// the log.
std::exception_ptr streamError(const grpc::Status& status)
{
    return std::make_exception_ptr(NotificationStreamError(
        (grpcStatusName(status.error_code()) + QStringLiteral(": ") + QString::fromStdString(status.error_message()))
            .toStdString()));
}

} // namespace

NotificationGrpcService& NotificationGrpcService::instance()
{
    static NotificationGrpcService service(NodeAgentConnector::instance());
    return service;
}

NotificationGrpcService::NotificationGrpcService(const ChannelProvider& channels) : BaseGrpcService(channels) {}

NotificationGrpcService::~NotificationGrpcService() = default;

// A reply may arrive with a good transport status and still state an error, so a failure can leave
// in two ways: through the await, or through the throw after it. The methods returning success()
// therefore give false only for a reply that states no error code above success.
template <class Request, class Response>
QCoro::Task<Response> NotificationGrpcService::call(const char* name, const char* operation, Request request) const
{
    auto pending = callUnaryLogged<Request, Response>(log_, QString::fromLatin1(operation), method(name), std::move(request),
        createCallOptions());
    Response reply = co_await pending;
    // A refusal the node agent states in the reply's error record is a failure, not an answer.
    if (reply.has_error() && reply.error().code() > brivanta::client::common::ERROR_CODE_SUCCESS)
        throw handleCommonError(&reply.error());
    co_return reply;
}

QCoro::Task<npb::ListNotificationsResponse> NotificationGrpcService::listNotifications(int page, int pageSize,
    npb::NotificationType typeFilter, bool unreadOnly) const
{
    npb::ListNotificationsRequest request;
    request.set_page(page);
    request.set_page_size(pageSize);
    request.set_type_filter(typeFilter);
    request.set_unread_only(unreadOnly);
    co_return co_await call<npb::ListNotificationsRequest, npb::ListNotificationsResponse>(
        "ListNotifications", "listNotifications", std::move(request));
}

QCoro::Task<npb::GetNotificationDetailResponse> NotificationGrpcService::getNotificationDetail(
    std::string notificationId) const
{
    npb::GetNotificationDetailRequest request;
    request.set_notification_id(std::move(notificationId));
    co_return co_await call<npb::GetNotificationDetailRequest, npb::GetNotificationDetailResponse>(
        "GetNotificationDetail", "getNotificationDetail", std::move(request));
}

QCoro::Task<bool> NotificationGrpcService::markAsRead(std::vector<std::string> notificationIds) const
{
    npb::MarkAsReadRequest request;
    // The ids are moved out one by one, as the vector is this coroutine's own copy. An empty list
    // still sends a request, with no ids in it.
    for (std::string& id : notificationIds) request.add_notification_ids(std::move(id));
    auto reply = co_await call<npb::MarkAsReadRequest, npb::MarkAsReadResponse>(
        "MarkAsRead", "markAsRead", std::move(request));
    co_return reply.success();
}

QCoro::Task<bool> NotificationGrpcService::markAllAsRead() const
{
    auto reply = co_await call<npb::MarkAllAsReadRequest, npb::MarkAllAsReadResponse>(
        "MarkAllAsRead", "markAllAsRead", npb::MarkAllAsReadRequest());
    co_return reply.success();
}

QCoro::Task<bool> NotificationGrpcService::deleteNotifications(std::vector<std::string> notificationIds) const
{
    npb::DeleteNotificationsRequest request;
    for (std::string& id : notificationIds) request.add_notification_ids(std::move(id));
    auto reply = co_await call<npb::DeleteNotificationsRequest, npb::DeleteNotificationsResponse>(
        "DeleteNotifications", "deleteNotifications", std::move(request));
    co_return reply.success();
}

// The result is the reply's success flag, not the decision: it says nothing about whether
// `approved` was true or false.
QCoro::Task<bool> NotificationGrpcService::respondToApproval(std::string approvalId, bool approved, bool remember,
    std::string spaceId) const
{
    npb::RespondToApprovalRequest request;
    request.set_approval_id(std::move(approvalId));
    request.set_approved(approved);
    request.set_remember(remember);
    request.set_space_id(std::move(spaceId));
    auto reply = co_await call<npb::RespondToApprovalRequest, npb::RespondToApprovalResponse>(
        "RespondToApproval", "respondToApproval", std::move(request));
    co_return reply.success();
}

// --- approvals -------------------------------------------------------------------------------

SharedStreamListener NotificationGrpcService::watchApprovals(const QString& spaceId,
    SharedEventStream<npb::ApprovalEvent>::Handlers handlers)
{
    const std::string space = trimmedSpace(spaceId);
    // There is one watched space for the whole service, so a change moves the existing listeners
    // to the new space as well. On the very first watch no shared stream exists yet; the restart
    // then opens nothing, and listen() below starts the call through onFirstListener.
    if (space != approvalSpaceId_) {
        approvalSpaceId_ = space;
        restartApprovalWatch();
    }
    // Built on demand, because stopApprovalWatchIfIdle() destroys the shared stream when the last
    // listener leaves. The hooks must be set before listen(), which fires onFirstListener for the
    // first entry.
    if (!approvalController_) {
        approvalController_ = std::make_shared<SharedEventStream<npb::ApprovalEvent>>();
        approvalController_->onFirstListener = [this] { startApprovalWatch(); };
        approvalController_->onLastListener = [this] { stopApprovalWatchIfIdle(); };
    }
    return approvalController_->listen(std::move(handlers));
}

void NotificationGrpcService::startApprovalWatch()
{
    // Keeps approvals to one call at a time. approvalCall_ is only set once serverStream()
    // returns, so approvalConnecting_ covers the time in between, when a re-entrant start would
    // otherwise open a second call.
    if (approvalConnecting_ || approvalCall_ || !approvalController_ || !approvalController_->hasListener())
        return;
    approvalConnecting_ = true;
    const quint64 generation = approvalGeneration_;
    try {
        log_.d(QStringLiteral("建立 WatchApprovals 流连接"));
        npb::WatchApprovalsRequest request;
        request.set_space_id(approvalSpaceId_);
        StreamHandlers<npb::ApprovalEvent> handlers;
        handlers.onMessage = [this, generation](const npb::ApprovalEvent& event) {
            if (generation == approvalGeneration_ && approvalController_) approvalController_->add(event);
        };
        handlers.onFinished = [this, generation](const CallStatus& end) {
            // The end of a replaced or stopped call must not reset its successor or arm a timer. A
            // normal end does count as a reason to reconnect, since listeners expect the watch to
            // go on.
            if (generation != approvalGeneration_) return;
            if (end.ok()) {
                log_.d(QStringLiteral("WatchApprovals 流正常结束，5秒后重连"));
            } else {
                const std::exception_ptr error = streamError(end.status);
                log_.w(QStringLiteral("WatchApprovals 流异常: ") + describe(error) + QStringLiteral("，5秒后重连"), {.error = error});
                // Errors go out before the retry is scheduled. If the last listener cancels from
                // its onError, stopApprovalWatchIfIdle() drops the shared stream and raises the
                // generation, and the schedule call below then does nothing.
                if (approvalController_) approvalController_->addError(error);
            }
            scheduleApprovalReconnect(generation);
        };
        approvalCall_ = serverStream<npb::WatchApprovalsRequest, npb::ApprovalEvent>(
            method("WatchApprovals"), std::move(request), CallOptions{}, std::move(handlers));
    } catch (...) {
        // A missing channel as well: without the retry, approvals would never arrive.
        approvalConnecting_ = false;
        if (generation != approvalGeneration_) return;
        const std::exception_ptr error = std::current_exception();
        log_.w(QStringLiteral("WatchApprovals 建立失败: ") + describe(error) + QStringLiteral("，5秒后重连"), {.error = error});
        if (approvalController_) approvalController_->addError(error);
        scheduleApprovalReconnect(generation);
        return;
    }
    approvalConnecting_ = false;
}

// Dropping the finished call is what lets startApprovalWatch() pass its guard later. Cancelling
// the earlier timer first leaves at most one retry pending, and without listeners none is armed.
void NotificationGrpcService::scheduleApprovalReconnect(quint64 generation)
{
    if (generation != approvalGeneration_) return;
    approvalCall_.reset();
    approvalReconnectTimer_.cancel();
    if (approvalController_ && approvalController_->hasListener()) {
        approvalReconnectTimer_ = clock().singleShot(kReconnectDelayMs, nullptr, [this, generation] {
            // A restart or stop during the delay raises the generation, so a timer armed under 3
            // does nothing once the count is 4.
            if (generation != approvalGeneration_) return;
            approvalReconnectTimer_ = Timer();
            startApprovalWatch();
        });
    }
}

// The order matters: the generation rises first, so callbacks of the old call are already stale,
// and the call is moved out of the member, so the start at the end finds it empty and is not
// turned away.
void NotificationGrpcService::restartApprovalWatch()
{
    ++approvalGeneration_;
    approvalReconnectTimer_.cancel();
    // Cancelling is immediate here: the old call runs no handler afterwards.
    ApprovalCall old = std::move(approvalCall_);
    if (old) old->cancel();
    startApprovalWatch();
}

void NotificationGrpcService::stopApprovalWatchIfIdle()
{
    // The handle's cancel reaches this through onLastListener, after the entry was erased.
    // Resetting the shared stream inside its own hook works because removeListener() holds a
    // reference until the hook returns. The space id is kept for the next watch.
    if (!approvalController_ || approvalController_->hasListener()) return;
    ++approvalGeneration_;
    approvalReconnectTimer_.cancel();
    if (approvalCall_) approvalCall_->cancel();
    approvalCall_.reset();
    approvalController_.reset();
}

// --- unread count ----------------------------------------------------------------------------

SharedStreamListener NotificationGrpcService::watchUnreadCount(SharedEventStream<npb::UnreadCountEvent>::Handlers handlers)
{
    if (!unreadController_) {
        unreadController_ = std::make_shared<SharedEventStream<npb::UnreadCountEvent>>();
        unreadController_->onFirstListener = [this] { startUnreadWatch(); };
        unreadController_->onLastListener = [this] { stopUnreadWatchIfIdle(); };
    }
    return unreadController_->listen(std::move(handlers));
}

void NotificationGrpcService::refreshUnreadCountWatch()
{
    // During the reconnect delay this also ends the wait: the restart cancels the timer and opens
    // the call at once.
    if (!unreadController_ || !unreadController_->hasListener()) return;
    restartUnreadWatch();
}

void NotificationGrpcService::startUnreadWatch()
{
    if (unreadConnecting_ || unreadCall_ || !unreadController_ || !unreadController_->hasListener()) return;
    unreadConnecting_ = true;
    // Unlike the approval generation, the serial rises on each start as well as on each stop. With
    // a call running under 1, a refresh stops it (2) and starts another (3), so callbacks that
    // captured 1 are ignored.
    const quint64 serial = ++unreadCallSerial_;
    try {
        log_.d(QStringLiteral("建立 WatchUnreadCount 流连接"));
        StreamHandlers<npb::UnreadCountEvent> handlers;
        handlers.onMessage = [this, serial](const npb::UnreadCountEvent& event) {
            if (serial == unreadCallSerial_ && unreadController_) unreadController_->add(event);
        };
        handlers.onFinished = [this, serial](const CallStatus& end) {
            if (serial != unreadCallSerial_) return;
            if (end.ok()) {
                log_.d(QStringLiteral("WatchUnreadCount 流正常结束，5秒后重连"));
            } else {
                const std::exception_ptr error = streamError(end.status);
                log_.w(QStringLiteral("WatchUnreadCount 流异常: ") + describe(error) + QStringLiteral("，5秒后重连"), {.error = error});
                // The last listener may cancel from its onError, which resets unreadController_.
                // The scheduling below then finds no shared stream and arms no timer.
                if (unreadController_) unreadController_->addError(error);
            }
            scheduleUnreadReconnect();
        };
        unreadCall_ = serverStream<npb::WatchUnreadCountRequest, npb::UnreadCountEvent>(
            method("WatchUnreadCount"), npb::WatchUnreadCountRequest(), CallOptions{}, std::move(handlers));
    } catch (...) {
        // The flag must be cleared on this path too, or the retry would be stopped by the guard at
        // the top.
        unreadConnecting_ = false;
        const std::exception_ptr error = std::current_exception();
        log_.w(QStringLiteral("WatchUnreadCount 建立失败: ") + describe(error) + QStringLiteral("，5秒后重连"), {.error = error});
        if (unreadController_) unreadController_->addError(error);
        scheduleUnreadReconnect();
        return;
    }
    unreadConnecting_ = false;
}

void NotificationGrpcService::scheduleUnreadReconnect()
{
    unreadCall_.reset();
    unreadReconnectTimer_.cancel();
    if (unreadController_ && unreadController_->hasListener()) {
        // This timer carries no serial. A pending retry is called off only by cancelling the
        // timer, as stopUnreadWatch() does.
        unreadReconnectTimer_ = clock().singleShot(kReconnectDelayMs, nullptr, [this] {
            unreadReconnectTimer_ = Timer();
            startUnreadWatch();
        });
    }
}

// The serial rises before the cancel, so a callback that runs during it is already stale. The
// shared stream and its listeners stay, which is what allows a restart.
void NotificationGrpcService::stopUnreadWatch()
{
    unreadReconnectTimer_.cancel();
    ++unreadCallSerial_;
    if (unreadCall_) unreadCall_->cancel();
    unreadCall_.reset();
}

void NotificationGrpcService::restartUnreadWatch()
{
    stopUnreadWatch();
    startUnreadWatch();
}

void NotificationGrpcService::stopUnreadWatchIfIdle()
{
    if (!unreadController_ || unreadController_->hasListener()) return;
    stopUnreadWatch();
    unreadController_.reset();
}

} // namespace tolvane
