#include "core/router/auth_status.h"

#include "core/async/clock.h"

namespace tolvane {

namespace {
constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
constexpr qint64 kExpiringSoonDays = 7;
}  // namespace

bool AuthStatus::certExpiringSoon(const QDateTime& now) const
{
    if (!nearestExpiry) {
        return false;
    }
    // Integer division truncates toward zero, so 6 days 23 hours is 6 days and any past expiry
    // is at most 0.
    const qint64 days = now.msecsTo(*nearestExpiry) / kMsPerDay;
    return days < kExpiringSoonDays;
}

bool AuthStatus::certExpiringSoon() const
{
    return certExpiringSoon(clock().nowUtc());
}

QString AuthStatus::accountName() const
{
    const QString name = displayName.trimmed();
    return name.isEmpty() ? email.trimmed() : name;
}

QString AuthStatus::profileNameOf(const QString& profileId) const
{
    const QString name = accountName();
    if (isLoggedIn && !profileId.isEmpty() && profileId == activeProfileId && !name.isEmpty()) {
        return name;
    }
    return profileId;
}

}  // namespace tolvane
