/*
 * Checks the user menu's content without any widget: plain inputs and a fixed time go in, and the
 * face, the list of entries, the trust badge input and the profile labels come out. The helpers
 * build spaces and a signed-in account and find an entry by its key; a test then changes single
 * inputs and builds the list again, since a list already made does not follow them. Where the
 * order of the entries matters, the values of those that have one are compared as a whole list.
 */
#include "features/shell/presentation/widgets/user_menu_model.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Handed in as the present time, so that the expiry results do not depend on the day the tests
// run.
const QDateTime kNow(QDate(2026, 3, 1), QTime(12, 0));

// The label is the id in capitals, so a check can tell which of the two was shown: "team" gives
// "TEAM". A negative secondsLeft puts the expiry before kNow, and none leaves it unset.
WorkspaceItem space(const QString& id, bool isDefault = false, bool expired = false,
                    std::optional<qint64> secondsLeft = std::nullopt)
{
    WorkspaceItem item;
    item.spaceId = id;
    item.label = id.toUpper();
    item.isDefault = isDefault;
    item.isExpired = expired;
    if (secondsLeft) {
        item.notAfter = kNow.addSecs(*secondsLeft);
    }
    return item;
}

// The pointer goes into the caller's list and holds only while that list lives unchanged. Null
// means that no entry has the key.
const UserMenuEntry* entryWithKey(const QList<UserMenuEntry>& entries, const QString& key)
{
    for (const auto& entry : entries) {
        if (entry.automationKey == key) {
            return &entry;
        }
    }
    return nullptr;
}

// The blanks around the name are there on purpose: the face must show "ada". The trust statuses
// count as loaded but are empty, so no space has one unless the test puts it in.
UserMenuInputs signedIn(QList<WorkspaceItem> spaces, const QString& active)
{
    UserMenuInputs in;
    in.signedIn = true;
    in.displayName = QStringLiteral("  ada  ");
    in.email = QStringLiteral("ada@example.com");
    in.activeSpaceId = active;
    in.spaces = std::move(spaces);
    in.hasIdentityScope = true;
    in.trustStatuses = AsyncValue<OsTrustStatusMap>::data({});
    return in;
}

}  // namespace

TEST(UserMenuModelTest, NearExpiryCountsWholeDaysTruncated)
{
    constexpr qint64 day = 24 * 3600;
    const struct {
        WorkspaceItem item;
        bool near;
    } cases[] = {
        {space(QStringLiteral("a"), false, false, 7 * day + 23 * 3600), true},
        {space(QStringLiteral("b"), false, false, 8 * day), false},
        {space(QStringLiteral("c"), false, true, day), false},  // expired is never near
        {space(QStringLiteral("d")), false},                   // no expiry time
        {space(QStringLiteral("e"), false, false, -3600), true},
    };
    // Seven days and 23 hours are 687600 seconds, which truncate to 7 days and are near; 8 whole
    // days are not. An expiry an hour ago truncates to 0 days and is still near, as long as the
    // item itself is not marked expired.
    for (const auto& c : cases) {
        EXPECT_EQ(isNearExpiry(c.item, kNow), c.near) << c.item.spaceId.toStdString();
    }
}

TEST(UserMenuModelTest, SignedOutShowsThePublicSpaceAndSignIn)
{
    const UserMenuInputs in = UserMenuInputs::signedOut();
    const UserMenuFace face = userMenuFace(in, kNow);
    EXPECT_EQ(face.initial, QStringLiteral("?"));
    EXPECT_EQ(face.name, QStringLiteral("未登录"));
    EXPECT_FALSE(face.customSpace);

    const QList<UserMenuEntry> entries = userMenuEntries(in, kNow);
    QStringList values;
    for (const auto& entry : entries) {
        // The header has a title but no value, so it drops out here and the comparison below
        // covers just what can be chosen, in its order.
        if (!entry.value.isEmpty()) {
            values.append(entry.value);
        }
    }
    EXPECT_EQ(values, (QStringList{QStringLiteral("workspace:public"), QStringLiteral("settings"),
                                   QStringLiteral("login")}));
    const UserMenuEntry* publicRow = entryWithKey(entries, QStringLiteral("user_menu_workspace_public"));
    ASSERT_NE(publicRow, nullptr);
    EXPECT_EQ(publicRow->title, QStringLiteral("公共空间"));
    EXPECT_TRUE(publicRow->active);
    EXPECT_EQ(publicRow->subtitle, QStringLiteral("默认"));
    EXPECT_FALSE(publicRow->trustBadge.has_value());
    // "未登录" once: the header's name says it, no second line repeats it.
    EXPECT_EQ(entries.first().title, QStringLiteral("未登录"));
    EXPECT_TRUE(entries.first().subtitle.isEmpty());
}

TEST(UserMenuModelTest, SpaceRowsFollowExpiryAndDefault)
{
    constexpr qint64 day = 24 * 3600;
    // Each space tests which mark wins: "home" is default and expired, "team" is default and runs
    // out in 3 days and 5 seconds, "lab" has neither mark.
    UserMenuInputs in = signedIn({space(QStringLiteral("home"), true, true), space(QStringLiteral("team"), true, false, 3 * day + 5),
                                  space(QStringLiteral("lab"))},
                                 QStringLiteral("team"));
    // Only "lab" gets a status, so that the row of "team" shows what a space missing from a loaded
    // map gets.
    in.trustStatuses = AsyncValue<OsTrustStatusMap>::data(
        {{QStringLiteral("lab"), OsTrustStatusInfo::local(OsTrustStatusKind::installed, {})}});
    const auto entries = userMenuEntries(in, kNow);

    const auto* expired = entryWithKey(entries, QStringLiteral("user_menu_workspace_home"));
    ASSERT_NE(expired, nullptr);
    // An expired space keeps its row but has no value to choose, besides being disabled.
    EXPECT_TRUE(expired->value.isEmpty());
    EXPECT_FALSE(expired->enabled);
    EXPECT_EQ(expired->subtitle, QStringLiteral("user_menu.expired"));  // not "默认", though default
    EXPECT_EQ(expired->titleTone, UserMenuTone::error);

    const auto* near = entryWithKey(entries, QStringLiteral("user_menu_workspace_team"));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->value, QStringLiteral("workspace:team"));
    EXPECT_TRUE(near->active);
    EXPECT_EQ(near->subtitleTone, UserMenuTone::warning);
    // The coming expiry takes the place of the default mark, though this space is a default one
    // too.
    EXPECT_NE(near->subtitle, QStringLiteral("默认"));
    ASSERT_TRUE(near->trustBadge.has_value());
    EXPECT_EQ(near->trustBadge->status.kind, OsTrustStatusKind::unspecified);  // no entry

    const auto* lab = entryWithKey(entries, QStringLiteral("user_menu_workspace_lab"));
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->trustBadge->status.kind, OsTrustStatusKind::installed);

    const UserMenuFace face = userMenuFace(in, kNow);
    // Taken from the trimmed name and put in capitals; the untrimmed name would give a blank.
    EXPECT_EQ(face.initial, QStringLiteral("A"));
    EXPECT_EQ(face.name, QStringLiteral("ada"));
    EXPECT_TRUE(face.nearExpiry);
    EXPECT_TRUE(face.customSpace);
    EXPECT_EQ(face.spaceLabel, QStringLiteral("TEAM"));
}

TEST(UserMenuModelTest, SignedInEntriesAndRefreshState)
{
    // No spaces at all, and an active id that therefore matches none of them.
    UserMenuInputs in = signedIn({}, QStringLiteral("gone"));
    auto entries = userMenuEntries(in, kNow);
    QStringList values;
    for (const auto& entry : entries) {
        if (!entry.value.isEmpty()) {
            values.append(entry.value);
        }
    }
    EXPECT_EQ(values, (QStringList{QStringLiteral("edit"), QStringLiteral("sync_certs"),
                                   QStringLiteral("switch_profile"), QStringLiteral("manage_profiles"),
                                   QStringLiteral("settings"), QStringLiteral("unbind_device"),
                                   QStringLiteral("logout")}));
    // No spaces listed: no section; the face names the unlisted active space by its id.
    EXPECT_EQ(userMenuFace(in, kNow).spaceLabel, QStringLiteral("gone"));
    EXPECT_TRUE(entryWithKey(entries, QStringLiteral("user_menu_refresh_certificates"))->enabled);

    const struct {
        bool running;
        bool scope;
        bool enabled;
    } cases[] = {{true, true, false}, {false, false, false}, {false, true, true}};
    // The entry is enabled only with an identity scope and no refresh running. Each of the first
    // two cases fails one of these conditions at least, and the last meets both.
    for (const auto& c : cases) {
        in.refreshRunning = c.running;
        in.hasIdentityScope = c.scope;
        entries = userMenuEntries(in, kNow);
        EXPECT_EQ(entryWithKey(entries, QStringLiteral("user_menu_refresh_certificates"))->enabled, c.enabled)
            << c.running << c.scope;
    }
}

TEST(UserMenuModelTest, TrustBadgeInputFollowsTheLookup)
{
    const QString id = QStringLiteral("team");
    // Nothing has been loaded yet, so there is no status to show for the space.
    EXPECT_EQ(trustBadgeInputFor(AsyncValue<OsTrustStatusMap>::loading(), id).kind, TrustBadgeInput::Kind::loading);
    const auto failed = AsyncValue<OsTrustStatusMap>::error(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(trustBadgeInputFor(failed, id).kind, TrustBadgeInput::Kind::failed);
    // A refresh keeps the statuses already loaded.
    const auto refreshing = AsyncValue<OsTrustStatusMap>::data({{id, OsTrustStatusInfo::local(OsTrustStatusKind::appOnly, {})}}).toLoading();
    // The value is still there while it is loaded again, so the badge keeps its status instead of
    // falling back to the loading look.
    const auto input = trustBadgeInputFor(refreshing, id);
    EXPECT_EQ(input.kind, TrustBadgeInput::Kind::loaded);
    EXPECT_EQ(input.status.kind, OsTrustStatusKind::appOnly);
}

TEST(UserMenuModelTest, ProfileLabels)
{
    const struct {
        LocalProfileSummary profile;
        QString display;
        QString secondary;
    } cases[] = {
        {{QStringLiteral("p1"), QStringLiteral("a@x.io"), QStringLiteral(" Ada "), true}, QStringLiteral("Ada"),
         QStringLiteral("当前账号")},
        {{QStringLiteral("p2"), QStringLiteral(" b@x.io "), QStringLiteral("Bo"), false}, QStringLiteral("Bo"),
         QStringLiteral("邮箱：b@x.io")},
        {{QStringLiteral("p3"), QStringLiteral("c@x.io"), QStringLiteral("  "), false}, QStringLiteral("c@x.io"),
         QStringLiteral("本机账号数据")},
        {{QStringLiteral("p4"), QString(), QString(), false}, QStringLiteral("此账号"), QStringLiteral("本机账号数据")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(profileDisplayLabel(c.profile), c.display) << c.profile.profileId.toStdString();
        EXPECT_EQ(profileSecondaryLabel(c.profile), c.secondary) << c.profile.profileId.toStdString();
    }
}
