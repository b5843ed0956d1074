#include "testing/fake_notifications/demo_notifications.h"

#include "testing/fake_notifications/sample_approvals.h"

#include <atomic>
#include <ctime>

namespace tolvane::test {

namespace pb = brivanta::facade::notification;

namespace {

pb::Notification notification(const char* id, pb::NotificationType type, pb::NotificationLevel level,
    const char* title, const char* content, bool read, std::int64_t ageSeconds)
{
    pb::Notification n;
    n.set_notification_id(id);
    n.set_type(type);
    n.set_level(level);
    n.set_title(title);
    n.set_content(content);
    n.set_is_read(read);
    n.set_source("node-agent");
    n.mutable_created_at()->set_seconds(std::time(nullptr) - ageSeconds);
    return n;
}

} // namespace

void serveDemoNotifications(FakeNotificationService& service)
{
    pb::ListNotificationsResponse inbox;
    *inbox.add_notifications() = notification("demo-update", pb::NOTIFICATION_TYPE_UPDATE, pb::NOTIFICATION_LEVEL_INFO,
        "新版本可用", "Tolvane 2.4 已发布，包含知识库检索改进。", false, 600);
    pb::Notification link = notification("demo-link", pb::NOTIFICATION_TYPE_LINK, pb::NOTIFICATION_LEVEL_INFO,
        "使用指南", "查看局域网共享的入门说明。", false, 7200);
    link.set_action(pb::NOTIFICATION_ACTION_OPEN_URL);
    link.set_url("https://tolvane.test/guide/lan");
    *inbox.add_notifications() = link;
    *inbox.add_notifications() = notification("demo-cert", pb::NOTIFICATION_TYPE_CERT_EXPIRY,
        pb::NOTIFICATION_LEVEL_WARNING, "证书即将过期", "本机的局域网证书将在 7 天后过期。", true, 86400 * 2);
    inbox.set_total_count(inbox.notifications_size());
    inbox.set_unread_count(2);
    inbox.set_page(1);
    inbox.set_page_size(20);
    service.setListReply(inbox);
    service.setUnreadOnOpen(2);
    pb::RespondToApprovalResponse accepted;
    accepted.set_success(true);
    service.setRespondReply(accepted);
}

void raiseNextSampleApproval(FakeNotificationService& service)
{
    static std::atomic<int> next{0};
    switch (next++ % 3) {
    case 0: service.pushApproval(sampleTerminalApproval()); break;
    case 1: service.pushApproval(sampleToolCallApproval()); break;
    default: service.pushApproval(sampleLifecycleHookApproval()); break;
    }
}

} // namespace tolvane::test
