/*
 * Turns one UserMenuInputs snapshot and a given time into plain values: the button's face and the
 * popup's ordered entries. Nothing here reads a clock or a provider, so callers must pass the
 * time. userMenuEntries() builds on userMenuFace() for the header and on spaceEntry() for the
 * space rows, which take their expiry and trust rules from the small functions beside them. The
 * values placed in the entries come back when a row is chosen, and spaceIdOfValue() undoes
 * workspaceValue() for them. The profile labels at the end stand apart from the menu entries.
 */
#include "features/shell/presentation/widgets/user_menu_model.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"

namespace tolvane {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
// The limit itself is outside: 7 days and 23 hours truncates to 7 and is near, exactly 8 days is
// not.
constexpr int kNearExpiryBelowDays = 8;

QString notLoggedIn()
{
    return tolvane::tr(QStringLiteral("auth.not_logged_in"), QStringLiteral("未登录"));
}

QString keyFor(const QString& value)
{
    return QStringLiteral("user_menu_") + MCPDebugKeys::_slug(value);
}

UserMenuEntry dividerEntry()
{
    UserMenuEntry entry;
    entry.kind = UserMenuEntry::Kind::divider;
    return entry;
}

UserMenuEntry menuEntry(const QString& value, const QString& icon, const QString& title,
                   const QString& automationKey = {})
{
    UserMenuEntry entry;
    entry.value = value;
    entry.icon = icon;
    entry.title = title;
    entry.automationKey = automationKey.isEmpty() ? keyFor(value) : automationKey;
    return entry;
}

// The subtitle is decided in order: expired, near expiry, default. So a default space with 3 days
// left shows the days, not that it is the default. An expired space is never near as well, since
// isNearExpiry() rules that out.
UserMenuEntry spaceEntry(const UserMenuInputs& inputs, const WorkspaceItem& space, const QDateTime& now)
{
    UserMenuEntry entry;
    entry.isSpace = true;
    entry.spaceId = space.spaceId;
    entry.expired = space.isExpired;
    entry.active = space.spaceId == inputs.activeSpaceId;
    entry.title = space.name();
    entry.automationKey = keyFor(UserMenuValues::workspacePrefix + space.spaceId);
    const bool near = isNearExpiry(space, now);
    if (space.isExpired) {
        entry.enabled = false;
        entry.titleTone = UserMenuTone::error;
        entry.subtitleTone = UserMenuTone::error;
        entry.subtitle = tolvane::tr(QStringLiteral("user_menu.expired"));
    } else {
        entry.value = workspaceValue(space.spaceId);
        if (near) {
            entry.subtitle = tolvane::tr(QStringLiteral("user_menu.expires_in_days"), std::nullopt,
                                         {{QStringLiteral("days"), daysUntilExpiry(space, now)}});
            entry.subtitleTone = UserMenuTone::warning;
        } else if (space.isDefault) {
            entry.subtitle = tolvane::tr(QStringLiteral("common.default"), QStringLiteral("默认"));
        }
    }
    // Being active outranks expiry for the icon: an active space that has expired keeps the
    // primary check mark, while its title and subtitle still use the error tone.
    if (entry.active) {
        entry.icon = QStringLiteral("check_circle");
        entry.iconTone = UserMenuTone::primary;
    } else {
        entry.icon = QStringLiteral("radio_button_unchecked");
        entry.iconTone = space.isExpired ? UserMenuTone::error
            : near                       ? UserMenuTone::warning
                                         : UserMenuTone::muted;
    }
    if (inputs.signedIn) {
        entry.trustBadge = trustBadgeInputFor(inputs.trustStatuses, space.spaceId);
    }
    return entry;
}

}  // namespace

// signedIn keeps its default of false. The trust map is given as loaded and empty, not as loading,
// because no statuses are requested while signed out and nothing should wait for them.
UserMenuInputs UserMenuInputs::signedOut()
{
    UserMenuInputs inputs;
    inputs.activeSpaceId = kPublicSpaceId;
    WorkspaceItem publicSpace;
    publicSpace.spaceId = kPublicSpaceId;
    publicSpace.label = tolvane::tr(QStringLiteral("user_menu.public_space"), QStringLiteral("公共空间"));
    publicSpace.isDefault = true;
    inputs.spaces = {publicSpace};
    inputs.trustStatuses = AsyncValue<OsTrustStatusMap>::data({});
    return inputs;
}

// A result of 0 has several meanings: no expiry time, less than a day left, or less than a day
// past. With 36 hours left, 129600 / 86400 gives 1; 12 hours past, -43200 / 86400 gives 0.
int daysUntilExpiry(const WorkspaceItem& space, const QDateTime& now)
{
    if (!space.notAfter) {
        return 0;
    }
    // Integer division truncates towards zero, as the rule asks.
    return int(now.secsTo(*space.notAfter) / kSecondsPerDay);
}

// A missing expiry time has to be ruled out first: daysUntilExpiry() answers 0 for it, which would
// pass as near. A past time on a space not marked expired does count as near, as 0 and negative
// days are below 8.
bool isNearExpiry(const WorkspaceItem& space, const QDateTime& now)
{
    if (space.isExpired || !space.notAfter) {
        return false;
    }
    return daysUntilExpiry(space, now) < kNearExpiryBelowDays;
}

UserMenuFace userMenuFace(const UserMenuInputs& inputs, const QDateTime& now)
{
    UserMenuFace face;
    face.signedIn = inputs.signedIn;
    const QString displayName = inputs.signedIn ? inputs.displayName.trimmed() : QString();
    face.name = displayName.isEmpty() ? notLoggedIn() : displayName;
    face.secondLine = inputs.signedIn ? inputs.email : QString();
    face.initial = inputs.signedIn && !face.name.isEmpty() ? face.name.left(1).toUpper()
                                                           : QStringLiteral("?");
    // The first match wins if an id occurs twice. When the active id is not in the list,
    // currentSpace stays empty: the label falls back to the id itself and nearExpiry is false.
    for (const WorkspaceItem& space : inputs.spaces) {
        if (space.spaceId == inputs.activeSpaceId) {
            face.currentSpace = space;
            break;
        }
    }
    face.spaceLabel = face.currentSpace ? face.currentSpace->name() : inputs.activeSpaceId;
    face.customSpace = inputs.signedIn && inputs.activeSpaceId != kPublicSpaceId;
    face.nearExpiry = face.currentSpace && isNearExpiry(*face.currentSpace, now);
    return face;
}

// The order of the tests is the rule: an error hides statuses that are still held, and only a
// state without a value reads as loading. An id missing from the map yields a default
// OsTrustStatusInfo and still counts as loaded.
TrustBadgeInput trustBadgeInputFor(const AsyncValue<OsTrustStatusMap>& statuses, const QString& spaceId)
{
    TrustBadgeInput input;
    if (statuses.hasError()) {
        // The failure's own text is not shown: the failed status's label stands for it.
        input.kind = TrustBadgeInput::Kind::failed;
        return input;
    }
    if (!statuses.hasValue()) {
        input.kind = TrustBadgeInput::Kind::loading;
        return input;
    }
    // A refresh keeps showing the statuses it already has.
    input.kind = TrustBadgeInput::Kind::loaded;
    input.status = statuses.value().value(spaceId, OsTrustStatusInfo{});
    return input;
}

// Signed in with two spaces the list has 14 entries: header, divider, section title, 2 spaces,
// divider, 4 account items, settings, divider, unbind and logout. Signed out with the public space
// alone it has 8, ending in login.
QList<UserMenuEntry> userMenuEntries(const UserMenuInputs& inputs, const QDateTime& now)
{
    const UserMenuFace face = userMenuFace(inputs, now);
    QList<UserMenuEntry> entries;

    UserMenuEntry header;
    header.kind = UserMenuEntry::Kind::header;
    header.title = face.name;
    // Signed out, the name already reads "not signed in": the second line would only repeat it.
    header.subtitle = inputs.signedIn ? inputs.email : QString();
    header.iconTone = inputs.signedIn ? UserMenuTone::primary : UserMenuTone::muted;
    header.automationKey = QStringLiteral("user_menu_header");
    entries.append(header);
    entries.append(dividerEntry());

    // Without spaces the title and the closing divider are left out together, so two dividers
    // never meet.
    if (!inputs.spaces.isEmpty()) {
        UserMenuEntry section;
        section.kind = UserMenuEntry::Kind::sectionTitle;
        section.icon = QStringLiteral("workspaces");
        section.title = tolvane::tr(QStringLiteral("user_menu.workspaces"));
        entries.append(section);
        for (const WorkspaceItem& space : inputs.spaces) {
            entries.append(spaceEntry(inputs, space, now));
        }
        entries.append(dividerEntry());
    }

    if (inputs.signedIn) {
        entries.append(menuEntry(UserMenuValues::edit, QStringLiteral("edit"),
                            tolvane::tr(QStringLiteral("settings.edit_profile"))));
        const QString refreshKey = inputs.refreshRunning ? QStringLiteral("auth.syncing_certificates")
                                                         : QStringLiteral("user_menu.refresh_certificates");
        // Value and automation key stay the same while a refresh runs; only the title and the
        // enabled flag change, so the row can be found in both states.
        UserMenuEntry refresh = menuEntry(UserMenuValues::syncCerts, QStringLiteral("sync"),
                                     tolvane::tr(refreshKey, QStringLiteral("刷新授权")),
                                     QStringLiteral("user_menu_refresh_certificates"));
        refresh.subtitle = tolvane::tr(QStringLiteral("user_menu.refresh_certificates.desc"),
                                       QStringLiteral("同步本机最新的设备证书"));
        refresh.enabled = !inputs.refreshRunning && inputs.hasIdentityScope;
        entries.append(refresh);
        UserMenuEntry switchProfile = menuEntry(UserMenuValues::switchProfile, QStringLiteral("switch_account"),
                                           tolvane::tr(QStringLiteral("user_menu.switch_profile"),
                                                       QStringLiteral("切换账号")),
                                           QStringLiteral("user_menu_switch_profile"));
        switchProfile.subtitle = tolvane::tr(QStringLiteral("user_menu.switch_profile.desc"),
                                             QStringLiteral("退出当前账号并重新验证目标账号"));
        entries.append(switchProfile);
        entries.append(menuEntry(UserMenuValues::manageProfiles, QStringLiteral("manage_accounts"),
                            tolvane::tr(QStringLiteral("user_menu.manage_profiles"),
                                        QStringLiteral("管理本机账号")),
                            QStringLiteral("user_menu_manage_profiles")));
    }
    entries.append(menuEntry(UserMenuValues::settings, QStringLiteral("settings"),
                        tolvane::tr(QStringLiteral("user_menu.system_settings"))));
    entries.append(dividerEntry());
    if (!inputs.signedIn) {
        UserMenuEntry login = menuEntry(UserMenuValues::login, QStringLiteral("login"),
                                   tolvane::tr(QStringLiteral("user_menu.login")));
        login.titleTone = UserMenuTone::primary;
        login.iconTone = UserMenuTone::primary;
        entries.append(login);
    } else {
        UserMenuEntry unbind = menuEntry(UserMenuValues::unbindDevice, QStringLiteral("link_off"),
                                    tolvane::tr(QStringLiteral("user_menu.unbind_device"),
                                                QStringLiteral("解绑此设备")));
        unbind.subtitle = tolvane::tr(QStringLiteral("user_menu.unbind_device.desc"),
                                      QStringLiteral("联网吊销本机证书"));
        entries.append(unbind);
        UserMenuEntry logout = menuEntry(UserMenuValues::logout, QStringLiteral("logout"),
                                    tolvane::tr(QStringLiteral("user_menu.logout")));
        logout.titleTone = UserMenuTone::error;
        logout.iconTone = UserMenuTone::error;
        entries.append(logout);
    }
    return entries;
}

// The prefix keeps space ids apart from commands: a space with the id "logout" gets
// "workspace:logout", which cannot be mistaken for signing out.
QString workspaceValue(const QString& spaceId)
{
    return UserMenuValues::workspacePrefix + spaceId;
}

std::optional<QString> spaceIdOfValue(const QString& value)
{
    if (!value.startsWith(UserMenuValues::workspacePrefix)) {
        return std::nullopt;
    }
    // The prefix is 10 characters long, so "workspace:abc" gives "abc". The bare prefix gives an
    // empty id, not nullopt, so a caller that needs a real id must check for that.
    return value.mid(UserMenuValues::workspacePrefix.size());
}

QString profileDisplayLabel(const LocalProfileSummary& profile)
{
    const QString name = profile.displayName.trimmed();
    if (!name.isEmpty()) {
        return name;
    }
    const QString email = profile.email.trimmed();
    if (!email.isEmpty()) {
        return email;
    }
    return tolvane::tr(QStringLiteral("user_menu.profile.this_account"), QStringLiteral("此账号"));
}

QString profileSecondaryLabel(const LocalProfileSummary& profile)
{
    if (profile.active) {
        return tolvane::tr(QStringLiteral("user_menu.profile.current"), QStringLiteral("当前账号"));
    }
    const QString email = profile.email.trimmed();
    // Without a display name the label already is the e-mail, so it is not shown a second time.
    // The comparison works because both sides are trimmed.
    if (!email.isEmpty() && email != profileDisplayLabel(profile)) {
        return tolvane::tr(QStringLiteral("user_menu.profile.email"), QStringLiteral("邮箱：{email}"),
                           {{QStringLiteral("email"), email}});
    }
    return tolvane::tr(QStringLiteral("user_menu.profile.local_data"), QStringLiteral("本机账号数据"));
}

}  // namespace tolvane
