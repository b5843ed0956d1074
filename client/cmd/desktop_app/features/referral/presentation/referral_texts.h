#pragma once

// The referral screens' shared wording: reward texts, times in local time, the countdown and
// the text of a bind failure.

#include "features/referral/domain/referral_records.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <exception>

namespace tolvane {

QString referralRewardText(const ReferralEntry& entry);
// The local date (short form) and hour:minute.
QString referralLocalTime(const QDateTime& utc);
// Whole hours (not wrapped at 24), minutes and seconds, two digits each: "27:00:00".
QString referralCountdown(std::chrono::milliseconds remaining);
// A refusal's own message, else "referral.request_failed".
QString referralBindErrorText(const std::exception_ptr& failure);

}  // namespace tolvane
