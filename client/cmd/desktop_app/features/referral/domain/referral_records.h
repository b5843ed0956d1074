#pragma once

// What the referral screens hold of the node agent's answers: the user's own code and rewards,
// a checked code before binding, and the people who bound to the user's code. All immutable;
// times are UTC.
//
//   if (!overview.hasBound()) controller.preview(typed);
//   countdown(overview.remainingUntilReset(controller.elapsed()));

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace tolvane {

struct ReferralOverview {
    QString code;
    QUrl shareLink;
    qint64 rewardPerInvite = 0;
    qint64 dailyLimit = 0;
    qint64 todayRewardCredits = 0;
    qint64 remainingRewards = 0;
    QDateTime resetsAt;
    QDateTime serverNow;
    qint64 totalInvited = 0;
    qint64 totalRewardedCredits = 0;
    QString boundCode;
    std::optional<QDateTime> boundAt;
    QString registrationMessage;

    bool operator==(const ReferralOverview&) const = default;

    bool hasBound() const { return !boundCode.isEmpty(); }
    // Follows the server's clock: (reset − server time) − the time since this overview arrived,
    // never below zero.
    std::chrono::milliseconds remainingUntilReset(std::chrono::milliseconds elapsed) const;
};

struct ReferralPreview {
    QString normalizedCode;
    bool inviterDailyLimitReached = false;

    bool operator==(const ReferralPreview&) const = default;
};

enum class ReferralRewardState { pending, rewarded, dailyLimit, rejected };

struct ReferralEntry {
    QString bindingId;
    QString maskedName;
    QDateTime boundAt;
    ReferralRewardState state = ReferralRewardState::pending;
    qint64 rewardCredits = 0;
    QString ledgerEntryId;

    bool operator==(const ReferralEntry&) const = default;
};

struct ReferralHistoryPage {
    QList<ReferralEntry> entries;
    QString nextPageToken;
};

// A validated bind; the caller reloads the overview for what it changed.
struct ReferralBindingResult {};

}  // namespace tolvane
