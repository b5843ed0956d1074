#pragma once

// A scripted notification facade. Unary replies are set by the test (an `error` record included);
// each request is kept. The two streams are driven from the test: events, an error status or a
// normal end go to the call opened last. Thread-safe; handlers poll for cancellation.
//
//   FakeNotificationService notifications;
//   server.addService(&notifications);
//   ...
//   ASSERT_TRUE(pumpUntil([&] { return notifications.openApprovalCalls() == 1; }));
//   notifications.pushApproval(sampleToolCallApproval());
//   notifications.endApprovalStream(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone"));

#include "brivanta/facade/notification/notification.grpc.pb.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolvane::test {

class FakeNotificationService final : public brivanta::facade::notification::NotificationService::Service {
public:
    using Pb = brivanta::facade::notification::NotificationService;

    ~FakeNotificationService() override;

    // Replies; the list reply is served for every page unless pages are queued.
    void setListReply(brivanta::facade::notification::ListNotificationsResponse reply);
    void queueListReply(brivanta::facade::notification::ListNotificationsResponse reply);
    void setListStatus(grpc::Status status);
    void setDetailReply(brivanta::facade::notification::GetNotificationDetailResponse reply);
    void setWriteSuccess(bool success);
    void setRespondReply(brivanta::facade::notification::RespondToApprovalResponse reply);
    // Held answers wait (recorded already) until released, the call is cancelled or streams close.
    void holdResponds(bool hold);

    std::vector<brivanta::facade::notification::ListNotificationsRequest> listRequests() const;
    std::vector<brivanta::facade::notification::RespondToApprovalRequest> respondRequests() const;
    std::vector<std::vector<std::string>> markedRead() const;
    std::vector<std::vector<std::string>> deleted() const;
    int markAllCalls() const;

    // Streams: how many calls were opened in all, how many run now, and the spaces asked for.
    int approvalCallsOpened() const;
    int openApprovalCalls() const;
    std::vector<std::string> approvalSpaces() const;
    int unreadCallsOpened() const;
    int openUnreadCalls() const;

    void pushApproval(brivanta::facade::notification::ApprovalEvent event);
    void endApprovalStream(grpc::Status status = grpc::Status::OK);
    void pushUnreadCount(int count);
    // Every unread call opened from now on first sends this count (the demo's live count).
    void setUnreadOnOpen(int count);
    void endUnreadStream(grpc::Status status = grpc::Status::OK);
    // Ends every stream handler so the server can shut down.
    void closeStreams();

    grpc::Status ListNotifications(grpc::ServerContext*, const brivanta::facade::notification::ListNotificationsRequest*,
        brivanta::facade::notification::ListNotificationsResponse*) override;
    grpc::Status GetNotificationDetail(grpc::ServerContext*,
        const brivanta::facade::notification::GetNotificationDetailRequest*,
        brivanta::facade::notification::GetNotificationDetailResponse*) override;
    grpc::Status MarkAsRead(grpc::ServerContext*, const brivanta::facade::notification::MarkAsReadRequest*,
        brivanta::facade::notification::MarkAsReadResponse*) override;
    grpc::Status MarkAllAsRead(grpc::ServerContext*, const brivanta::facade::notification::MarkAllAsReadRequest*,
        brivanta::facade::notification::MarkAllAsReadResponse*) override;
    grpc::Status DeleteNotifications(grpc::ServerContext*, const brivanta::facade::notification::DeleteNotificationsRequest*,
        brivanta::facade::notification::DeleteNotificationsResponse*) override;
    grpc::Status WatchUnreadCount(grpc::ServerContext*, const brivanta::facade::notification::WatchUnreadCountRequest*,
        grpc::ServerWriter<brivanta::facade::notification::UnreadCountEvent>*) override;
    grpc::Status WatchApprovals(grpc::ServerContext*, const brivanta::facade::notification::WatchApprovalsRequest*,
        grpc::ServerWriter<brivanta::facade::notification::ApprovalEvent>*) override;
    grpc::Status RespondToApproval(grpc::ServerContext*, const brivanta::facade::notification::RespondToApprovalRequest*,
        brivanta::facade::notification::RespondToApprovalResponse*) override;

private:
    template <class Event>
    struct StreamScript {
        // An event to write, or the status to end with.
        std::deque<std::variant<Event, grpc::Status>> steps;
        int opened = 0;
        int open = 0;
        int serial = 0;   // the call that takes the steps: the one opened last
    };

    template <class Event>
    grpc::Status serve(grpc::ServerContext* context, grpc::ServerWriter<Event>* writer, StreamScript<Event>& script);

    mutable std::mutex mutex_;
    bool holdResponds_ = false;
    std::condition_variable changed_;
    bool closing_ = false;

    brivanta::facade::notification::ListNotificationsResponse listReply_;
    std::deque<brivanta::facade::notification::ListNotificationsResponse> listQueue_;
    grpc::Status listStatus_ = grpc::Status::OK;
    brivanta::facade::notification::GetNotificationDetailResponse detailReply_;
    bool writeSuccess_ = true;
    brivanta::facade::notification::RespondToApprovalResponse respondReply_;

    std::vector<brivanta::facade::notification::ListNotificationsRequest> listRequests_;
    std::vector<brivanta::facade::notification::RespondToApprovalRequest> respondRequests_;
    std::vector<std::vector<std::string>> markedRead_;
    std::vector<std::vector<std::string>> deleted_;
    int markAllCalls_ = 0;
    std::vector<std::string> approvalSpaces_;
    std::optional<int> unreadOnOpen_;

    StreamScript<brivanta::facade::notification::ApprovalEvent> approvals_;
    StreamScript<brivanta::facade::notification::UnreadCountEvent> unread_;
};

} // namespace tolvane::test
