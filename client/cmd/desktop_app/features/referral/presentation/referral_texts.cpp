/*
 * Maps reward states, times, durations and exceptions to the text the referral screens show,
 * without keeping any state.
 */
#include "features/referral/presentation/referral_texts.h"

#include "core/i18n/tr.h"
#include "features/referral/domain/referral_failure.h"

#include <QLocale>

namespace tolvane {

QString referralRewardText(const ReferralEntry& entry)
{
    switch (entry.state) {
    case ReferralRewardState::pending: return tr(QStringLiteral("referral.pending"));
    case ReferralRewardState::rewarded:
        return tr(QStringLiteral("referral.rewarded"), std::nullopt, {{QStringLiteral("credits"), entry.rewardCredits}});
    case ReferralRewardState::dailyLimit: return tr(QStringLiteral("referral.daily_limit"));
    case ReferralRewardState::rejected: break;
    }
    return tr(QStringLiteral("referral.rejected"));
}

QString referralLocalTime(const QDateTime& utc)
{
    const QDateTime local = utc.toLocalTime();
    // The date follows the default locale, while the time is 24-hour "HH:mm" in each of them.
    return QLocale().toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + local.time().toString(QStringLiteral("HH:mm"));
}

QString referralCountdown(std::chrono::milliseconds remaining)
{
    // Fractions of a second are cut off and a negative rest counts as zero. 97261500 ms is 97261
    // s, shown as "27:01:01"; 999 ms is already "00:00:00".
    const qint64 seconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}

QString referralBindErrorText(const std::exception_ptr& failure)
{
    try {
        // Rethrowing is how the type behind the pointer is found, so `failure` must not be null. A
        // ReferralFailure with an empty message falls through to the general text.
        std::rethrow_exception(failure);
    } catch (const ReferralFailure& referral) {
        if (!referral.message.isEmpty()) {
            return referral.message;
        }
    } catch (...) {
    }
    return tr(QStringLiteral("referral.request_failed"));
}

}  // namespace tolvane
