#pragma once

// The one door to the notification facade. Unary calls return the reply (or its `success`) and
// throw public failures; a reply whose error record carries a code above "success" fails too.
// The unread-count and approval streams are each one call for the whole process: opened by the
// first listener, closed with the last, and reopened 5 s after any failure or end while anyone
// listens (a start that fails, even for want of a channel, is retried the same way).
//
//   SharedStreamListener unread = NotificationGrpcService::instance().watchUnreadCount(
//       {.onEvent = [](const UnreadCountEvent& e) { show(e.count()); }});
//   SharedStreamListener approvals = service.watchApprovals(spaceId, {.onEvent = ..., .onError = ...});
//   bool ok = co_await service.respondToApproval(id, true, false, spaceId);

#include "features/notifications/data/shared_event_stream.h"

#include "core/async/timer.h"
#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"

#include "brivanta/facade/notification/notification.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tolvane {

namespace npb = brivanta::facade::notification;

class NotificationGrpcService : public BaseGrpcService {
public:
    static constexpr qint64 kReconnectDelayMs = 5'000;
    static inline const char* kPublicSpace = "public";

    static NotificationGrpcService& instance();
    explicit NotificationGrpcService(const ChannelProvider& channels);
    ~NotificationGrpcService() override;

    QCoro::Task<npb::ListNotificationsResponse> listNotifications(int page, int pageSize,
        npb::NotificationType typeFilter, bool unreadOnly) const;
    QCoro::Task<npb::GetNotificationDetailResponse> getNotificationDetail(std::string notificationId) const;
    QCoro::Task<bool> markAsRead(std::vector<std::string> notificationIds) const;
    QCoro::Task<bool> markAllAsRead() const;
    QCoro::Task<bool> deleteNotifications(std::vector<std::string> notificationIds) const;
    QCoro::Task<bool> respondToApproval(std::string approvalId, bool approved, bool remember,
        std::string spaceId) const;

    // A blank space id watches "public". Another space than the watched one restarts the call.
    SharedStreamListener watchApprovals(const QString& spaceId, SharedEventStream<npb::ApprovalEvent>::Handlers handlers);
    SharedStreamListener watchUnreadCount(SharedEventStream<npb::UnreadCountEvent>::Handlers handlers);
    // Reopens the unread call so the node agent sends the current count; nothing without listeners.
    void refreshUnreadCountWatch();

    const std::string& watchedApprovalSpace() const { return approvalSpaceId_; }

protected:
    QString serviceName() const override { return QStringLiteral("NotificationGrpcService"); }

private:
    using ApprovalCall = StreamCallPtr<npb::WatchApprovalsRequest, npb::ApprovalEvent>;
    using UnreadCall = StreamCallPtr<npb::WatchUnreadCountRequest, npb::UnreadCountEvent>;

    // One unary call: a failed call is logged under `operation`; an error record in the reply throws.
    template <class Request, class Response>
    QCoro::Task<Response> call(const char* name, const char* operation, Request request) const;

    void startApprovalWatch();
    void restartApprovalWatch();
    void scheduleApprovalReconnect(quint64 generation);
    void stopApprovalWatchIfIdle();
    void startUnreadWatch();
    void restartUnreadWatch();
    void scheduleUnreadReconnect();
    void stopUnreadWatch();
    void stopUnreadWatchIfIdle();

    TaggedLogger log_{QStringLiteral("NotificationGrpc")};

    std::shared_ptr<SharedEventStream<npb::ApprovalEvent>> approvalController_;
    ApprovalCall approvalCall_;
    Timer approvalReconnectTimer_;
    bool approvalConnecting_ = false;
    std::string approvalSpaceId_ = kPublicSpace;
    quint64 approvalGeneration_ = 0;

    std::shared_ptr<SharedEventStream<npb::UnreadCountEvent>> unreadController_;
    UnreadCall unreadCall_;
    Timer unreadReconnectTimer_;
    bool unreadConnecting_ = false;
    // The unread call has no generation of its own; this only keeps a finished call's late
    // callback from touching its successor.
    quint64 unreadCallSerial_ = 0;
};

} // namespace tolvane
