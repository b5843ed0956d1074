#include "features/notifications/presentation/inbox/notification_actions.h"

#include "core/i18n/tr.h"

#include <QUrl>

namespace tolvane {

namespace npb = brivanta::facade::notification;

namespace {

constexpr const char* kReviewIdKey = "review_id";

} // namespace

bool isClassifierReview(const npb::Notification& notification)
{
    return (notification.has_payload() && notification.payload().has_review())
        || notification.action() == npb::NOTIFICATION_ACTION_OPEN_CLASSIFIER_REVIEW
        || (notification.type() == npb::NOTIFICATION_TYPE_REVIEW && notification.metadata().contains(kReviewIdKey));
}

npb::NotificationAction resolvePrimaryAction(const npb::Notification& notification)
{
    if (isClassifierReview(notification))
        return npb::NOTIFICATION_ACTION_OPEN_CLASSIFIER_REVIEW;
    const npb::NotificationAction action = notification.action();
    if ((action == npb::NOTIFICATION_ACTION_OPEN_URL && !notification.url().empty())
        || (action == npb::NOTIFICATION_ACTION_OPEN_ROUTE && !notification.route().empty())
        || action == npb::NOTIFICATION_ACTION_OPEN_SERVER_DETAIL)
        return action;
    return npb::NOTIFICATION_ACTION_NONE;
}

QString notificationReviewId(const npb::Notification& notification)
{
    if (notification.has_payload() && notification.payload().has_review())
        return QString::fromStdString(notification.payload().review().review_id());
    const auto entry = notification.metadata().find(kReviewIdKey);
    return entry == notification.metadata().end() ? QString() : QString::fromStdString(entry->second);
}

QString classifierReviewLocation(const QString& reviewId)
{
    const QString path = QStringLiteral("/text-analysis/classifier");
    if (reviewId.isEmpty())
        return path;
    return path + QStringLiteral("?review=") + QString::fromLatin1(QUrl::toPercentEncoding(reviewId));
}

QString formatNotificationTime(const npb::Notification& notification, const QDateTime& now)
{
    if (!notification.has_created_at())
        return {};
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(
        notification.created_at().seconds() * 1000 + notification.created_at().nanos() / 1'000'000).toLocalTime();
    const qint64 seconds = created.secsTo(now);
    const qint64 minutes = seconds / 60;
    const qint64 hours = seconds / 3600;
    const qint64 days = seconds / 86400;
    if (minutes < 1)
        return tolvane::tr(QStringLiteral("notification.just_now"));
    if (hours < 1)
        return tolvane::tr(QStringLiteral("notification.minutes_ago"), std::nullopt, {{QStringLiteral("count"), minutes}});
    if (days < 1)
        return tolvane::tr(QStringLiteral("notification.hours_ago"), std::nullopt, {{QStringLiteral("count"), hours}});
    if (days < 7)
        return tolvane::tr(QStringLiteral("notification.days_ago"), std::nullopt, {{QStringLiteral("count"), days}});
    const QDate date = created.date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString notificationActionTooltip(npb::NotificationAction action)
{
    switch (action) {
    case npb::NOTIFICATION_ACTION_OPEN_URL: return tolvane::tr(QStringLiteral("notification.open_link"));
    case npb::NOTIFICATION_ACTION_OPEN_ROUTE: return tolvane::tr(QStringLiteral("notification.open_route"));
    case npb::NOTIFICATION_ACTION_OPEN_CLASSIFIER_REVIEW: return tolvane::tr(QStringLiteral("notification.open_review"));
    default: return tolvane::tr(QStringLiteral("notification.view_detail"));
    }
}

QString notificationActionGlyph(npb::NotificationAction action)
{
    switch (action) {
    case npb::NOTIFICATION_ACTION_OPEN_URL: return QStringLiteral("open_in_new");
    case npb::NOTIFICATION_ACTION_OPEN_ROUTE: return QStringLiteral("arrow_forward");
    case npb::NOTIFICATION_ACTION_OPEN_CLASSIFIER_REVIEW: return QStringLiteral("rate_review");
    case npb::NOTIFICATION_ACTION_OPEN_SERVER_DETAIL: return QStringLiteral("article");
    default: return QStringLiteral("visibility");
    }
}

QList<QPair<QString, QString>> notificationPayloadRows(const npb::Notification& notification)
{
    QList<QPair<QString, QString>> rows;
    auto add = [&rows](const char* key, const std::string& value) {
        if (!value.empty())
            rows.append({tolvane::tr(QLatin1String("notification.detail.") + QLatin1String(key)), QString::fromStdString(value)});
    };
    add("source", notification.source());
    add("notification_id", notification.notification_id());
    const npb::NotificationPayload& payload = notification.payload();
    if (payload.has_review())
        add("review_id", payload.review().review_id());
    if (payload.has_violation())
        add("violation_id", payload.violation().violation_id());
    if (payload.has_points_reward())
        add("points_delta", std::to_string(payload.points_reward().points()));
    if (payload.has_benefit())
        add("benefit", payload.benefit().benefit_name());
    if (payload.has_server())
        add("server_notification_id", payload.server().server_notification_id());
    return rows;
}

} // namespace tolvane
