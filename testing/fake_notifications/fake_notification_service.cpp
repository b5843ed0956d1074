#include "testing/fake_notifications/fake_notification_service.h"

#include "testing/fake_node_agent/cancel_poll.h"

#include <chrono>

namespace tolvane::test {

namespace pb = brivanta::facade::notification;

namespace {
}

FakeNotificationService::~FakeNotificationService() { closeStreams(); }

void FakeNotificationService::setListReply(pb::ListNotificationsResponse reply)
{
    std::lock_guard lock(mutex_);
    listReply_ = std::move(reply);
}

void FakeNotificationService::queueListReply(pb::ListNotificationsResponse reply)
{
    std::lock_guard lock(mutex_);
    listQueue_.push_back(std::move(reply));
}

void FakeNotificationService::setListStatus(grpc::Status status)
{
    std::lock_guard lock(mutex_);
    listStatus_ = std::move(status);
}

void FakeNotificationService::setDetailReply(pb::GetNotificationDetailResponse reply)
{
    std::lock_guard lock(mutex_);
    detailReply_ = std::move(reply);
}

void FakeNotificationService::setWriteSuccess(bool success)
{
    std::lock_guard lock(mutex_);
    writeSuccess_ = success;
}

void FakeNotificationService::setRespondReply(pb::RespondToApprovalResponse reply)
{
    std::lock_guard lock(mutex_);
    respondReply_ = std::move(reply);
}

std::vector<pb::ListNotificationsRequest> FakeNotificationService::listRequests() const
{
    std::lock_guard lock(mutex_);
    return listRequests_;
}

std::vector<pb::RespondToApprovalRequest> FakeNotificationService::respondRequests() const
{
    std::lock_guard lock(mutex_);
    return respondRequests_;
}

std::vector<std::vector<std::string>> FakeNotificationService::markedRead() const
{
    std::lock_guard lock(mutex_);
    return markedRead_;
}

std::vector<std::vector<std::string>> FakeNotificationService::deleted() const
{
    std::lock_guard lock(mutex_);
    return deleted_;
}

int FakeNotificationService::markAllCalls() const
{
    std::lock_guard lock(mutex_);
    return markAllCalls_;
}

int FakeNotificationService::approvalCallsOpened() const
{
    std::lock_guard lock(mutex_);
    return approvals_.opened;
}

int FakeNotificationService::openApprovalCalls() const
{
    std::lock_guard lock(mutex_);
    return approvals_.open;
}

std::vector<std::string> FakeNotificationService::approvalSpaces() const
{
    std::lock_guard lock(mutex_);
    return approvalSpaces_;
}

int FakeNotificationService::unreadCallsOpened() const
{
    std::lock_guard lock(mutex_);
    return unread_.opened;
}

int FakeNotificationService::openUnreadCalls() const
{
    std::lock_guard lock(mutex_);
    return unread_.open;
}

void FakeNotificationService::pushApproval(pb::ApprovalEvent event)
{
    std::lock_guard lock(mutex_);
    approvals_.steps.emplace_back(std::move(event));
    changed_.notify_all();
}

void FakeNotificationService::endApprovalStream(grpc::Status status)
{
    std::lock_guard lock(mutex_);
    approvals_.steps.emplace_back(std::move(status));
    changed_.notify_all();
}

void FakeNotificationService::pushUnreadCount(int count)
{
    pb::UnreadCountEvent event;
    event.set_count(count);
    std::lock_guard lock(mutex_);
    unread_.steps.emplace_back(std::move(event));
    changed_.notify_all();
}

void FakeNotificationService::setUnreadOnOpen(int count)
{
    std::lock_guard lock(mutex_);
    unreadOnOpen_ = count;
}

void FakeNotificationService::endUnreadStream(grpc::Status status)
{
    std::lock_guard lock(mutex_);
    unread_.steps.emplace_back(std::move(status));
    changed_.notify_all();
}

void FakeNotificationService::closeStreams()
{
    std::lock_guard lock(mutex_);
    closing_ = true;
    changed_.notify_all();
}

template <class Event>
grpc::Status FakeNotificationService::serve(grpc::ServerContext* context, grpc::ServerWriter<Event>* writer,
    StreamScript<Event>& script)
{
    std::unique_lock lock(mutex_);
    const int serial = ++script.serial;
    ++script.opened;
    ++script.open;
    grpc::Status result = grpc::Status::CANCELLED;
    CancelPoll poll;
    while (!context->IsCancelled() && !closing_) {
        changed_.wait_for(lock, poll.next());
        // Only the call opened last takes the script's steps.
        if (serial != script.serial || script.steps.empty() || context->IsCancelled()) continue;
        auto step = std::move(script.steps.front());
        script.steps.pop_front();
        if (auto* status = std::get_if<grpc::Status>(&step)) {
            result = *status;
            break;
        }
        lock.unlock();
        writer->Write(std::get<Event>(step));
        lock.lock();
    }
    --script.open;
    return result;
}

grpc::Status FakeNotificationService::ListNotifications(grpc::ServerContext*, const pb::ListNotificationsRequest* request,
    pb::ListNotificationsResponse* response)
{
    std::lock_guard lock(mutex_);
    listRequests_.push_back(*request);
    if (!listStatus_.ok()) return listStatus_;
    if (!listQueue_.empty()) {
        *response = listQueue_.front();
        listQueue_.pop_front();
    } else {
        *response = listReply_;
    }
    return grpc::Status::OK;
}

grpc::Status FakeNotificationService::GetNotificationDetail(grpc::ServerContext*,
    const pb::GetNotificationDetailRequest*, pb::GetNotificationDetailResponse* response)
{
    std::lock_guard lock(mutex_);
    *response = detailReply_;
    return grpc::Status::OK;
}

grpc::Status FakeNotificationService::MarkAsRead(grpc::ServerContext*, const pb::MarkAsReadRequest* request,
    pb::MarkAsReadResponse* response)
{
    std::lock_guard lock(mutex_);
    markedRead_.emplace_back(request->notification_ids().begin(), request->notification_ids().end());
    response->set_success(writeSuccess_);
    return grpc::Status::OK;
}

grpc::Status FakeNotificationService::MarkAllAsRead(grpc::ServerContext*, const pb::MarkAllAsReadRequest*,
    pb::MarkAllAsReadResponse* response)
{
    std::lock_guard lock(mutex_);
    ++markAllCalls_;
    response->set_success(writeSuccess_);
    return grpc::Status::OK;
}

grpc::Status FakeNotificationService::DeleteNotifications(grpc::ServerContext*,
    const pb::DeleteNotificationsRequest* request, pb::DeleteNotificationsResponse* response)
{
    std::lock_guard lock(mutex_);
    deleted_.emplace_back(request->notification_ids().begin(), request->notification_ids().end());
    response->set_success(writeSuccess_);
    return grpc::Status::OK;
}

grpc::Status FakeNotificationService::WatchUnreadCount(grpc::ServerContext* context, const pb::WatchUnreadCountRequest*,
    grpc::ServerWriter<pb::UnreadCountEvent>* writer)
{
    std::optional<int> initial;
    {
        std::lock_guard lock(mutex_);
        initial = unreadOnOpen_;
    }
    if (initial) {
        pb::UnreadCountEvent event;
        event.set_count(*initial);
        writer->Write(event);
    }
    return serve(context, writer, unread_);
}

grpc::Status FakeNotificationService::WatchApprovals(grpc::ServerContext* context,
    const pb::WatchApprovalsRequest* request, grpc::ServerWriter<pb::ApprovalEvent>* writer)
{
    {
        std::lock_guard lock(mutex_);
        approvalSpaces_.push_back(request->space_id());
    }
    return serve(context, writer, approvals_);
}

void FakeNotificationService::holdResponds(bool hold)
{
    std::lock_guard lock(mutex_);
    holdResponds_ = hold;
    changed_.notify_all();
}

grpc::Status FakeNotificationService::RespondToApproval(grpc::ServerContext* context,
    const pb::RespondToApprovalRequest* request, pb::RespondToApprovalResponse* response)
{
    std::unique_lock lock(mutex_);
    respondRequests_.push_back(*request);
    CancelPoll poll;
    while (holdResponds_ && !closing_ && !context->IsCancelled())
        changed_.wait_for(lock, poll.next());
    *response = respondReply_;
    return grpc::Status::OK;
}

} // namespace tolvane::test
