#pragma once

// The checks an offer passes before it is shown. Each gives absent rather than an error: a bad
// offer is simply not shown.
//
//   promotionMoney("CNY", "12345", 2)             // "CNY 123.45"
//   safePromotionUri("https://item.example.cn/1")  // the parsed address; http, ports, IPs: absent

#include "core/startup/neighbours/promotion_gateway.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace tolvane {

std::optional<QString> promotionMoney(const QString& currencyCode, const QString& minorUnits, qint64 fractionDigits);

std::optional<QUrl> safePromotionUri(const QString& text);

std::optional<SearchPromotion> validatedPromotion(const QString& currencyCode, qint64 fractionDigits,
    const QDateTime& expiresAt, const QDateTime& generatedAt, const QString& minorUnits, const QDateTime& now,
    const QString& title, const QString& destination);

}  // namespace tolvane
