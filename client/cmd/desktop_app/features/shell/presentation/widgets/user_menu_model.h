#pragma once

// What the user menu shows, derived from the account, its spaces and their trust statuses: the
// button's face and the popup's entries in order. No widgets here, so every rule is testable.

#include "core/connection/system_info/system_info.h"
#include "features/auth/data/auth_records.h"
#include "features/auth/data/os_trust_status_info.h"
#include "core/state/async_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// What the menu reads on every build.
struct UserMenuInputs {
    bool refreshRunning = false;
    bool signedIn = false;
    QString displayName;
    QString email;
    QString activeSpaceId;
    QList<WorkspaceItem> spaces;
    AsyncValue<OsTrustStatusMap> trustStatuses;
    bool hasIdentityScope = false;

    // The signed-out view: the public space alone, an empty trust map.
    static UserMenuInputs signedOut();
};

// The menu values each selectable entry returns.
namespace UserMenuValues {
inline const QString edit = QStringLiteral("edit");
inline const QString syncCerts = QStringLiteral("sync_certs");
inline const QString switchProfile = QStringLiteral("switch_profile");
inline const QString manageProfiles = QStringLiteral("manage_profiles");
inline const QString settings = QStringLiteral("settings");
inline const QString login = QStringLiteral("login");
inline const QString unbindDevice = QStringLiteral("unbind_device");
inline const QString logout = QStringLiteral("logout");
inline const QString workspacePrefix = QStringLiteral("workspace:");
}  // namespace UserMenuValues

inline const QString kPublicSpaceId = QStringLiteral("public");

// True when the space is not expired, has an expiry time, and fewer than 8 whole days (truncated
// towards zero) remain until it.
bool isNearExpiry(const WorkspaceItem& space, const QDateTime& now);
// Whole days until the space's expiry, truncated towards zero; 0 without an expiry time.
int daysUntilExpiry(const WorkspaceItem& space, const QDateTime& now);

struct UserMenuFace {
    QString name;
    QString secondLine;  // the e-mail when signed in
    QString initial;
    std::optional<WorkspaceItem> currentSpace;
    QString spaceLabel;  // the current space's name, else the active space id
    bool customSpace = false;
    bool nearExpiry = false;
    bool signedIn = false;
};

UserMenuFace userMenuFace(const UserMenuInputs& inputs, const QDateTime& now);

enum class UserMenuTone { normal, primary, warning, error, tertiary, muted };

// The trust badge's input for one space: still loading, failed, or the map's entry (none counts
// as an unspecified status, shown as "checking").
struct TrustBadgeInput {
    enum class Kind { loading, failed, loaded } kind = Kind::loading;
    OsTrustStatusInfo status;
    bool operator==(const TrustBadgeInput&) const = default;
};

TrustBadgeInput trustBadgeInputFor(const AsyncValue<OsTrustStatusMap>& statuses, const QString& spaceId);

struct UserMenuEntry {
    enum class Kind { header, divider, sectionTitle, item };
    Kind kind = Kind::item;
    QString value;  // empty: not selectable
    QString icon;   // Material Icons ligature
    QString title;
    QString subtitle;
    bool enabled = true;
    QString automationKey;
    UserMenuTone titleTone = UserMenuTone::normal;
    UserMenuTone subtitleTone = UserMenuTone::muted;
    UserMenuTone iconTone = UserMenuTone::normal;

    // Space rows.
    bool isSpace = false;
    QString spaceId;
    bool active = false;
    bool expired = false;
    std::optional<TrustBadgeInput> trustBadge;
};

QList<UserMenuEntry> userMenuEntries(const UserMenuInputs& inputs, const QDateTime& now);

// The value of a space row, and the space id a value names (none for other values).
QString workspaceValue(const QString& spaceId);
std::optional<QString> spaceIdOfValue(const QString& value);

// The profile manager's labels.
QString profileDisplayLabel(const LocalProfileSummary& profile);
QString profileSecondaryLabel(const LocalProfileSummary& profile);

}  // namespace tolvane
