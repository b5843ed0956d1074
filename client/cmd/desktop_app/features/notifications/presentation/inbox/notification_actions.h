#pragma once

// What a notification offers and how it reads: its primary action (a classifier review wins over
// what `action` says, a link or route needs its target), the review it names, its age as text and
// the rows of its detail view. No widgets here.
//
//   if (resolvePrimaryAction(n) != NOTIFICATION_ACTION_NONE) tile->setClickable(true);
//   formatNotificationTime(n, QDateTime::currentDateTime());   // "3 分钟前", or "2024-03-05"

#include "brivanta/facade/notification/notification.pb.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace tolvane {

bool isClassifierReview(const brivanta::facade::notification::Notification& notification);
brivanta::facade::notification::NotificationAction resolvePrimaryAction(
    const brivanta::facade::notification::Notification& notification);
QString notificationReviewId(const brivanta::facade::notification::Notification& notification);
// "/text-analysis/classifier", with "?review=<id>" percent-encoded when the id is not empty.
QString classifierReviewLocation(const QString& reviewId);
QString formatNotificationTime(const brivanta::facade::notification::Notification& notification, const QDateTime& now);
QString notificationActionTooltip(brivanta::facade::notification::NotificationAction action);
QString notificationActionGlyph(brivanta::facade::notification::NotificationAction action);
// Label and value of each detail row with a value, in order.
QList<QPair<QString, QString>> notificationPayloadRows(const brivanta::facade::notification::Notification& notification);

} // namespace tolvane
