// The promotion row and the account section of the settings page.

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_page_services.h"

#include "features/auth/state/authorization_refresh.h"
#include "features/auth/state/real_name_status_provider.h"
#include "features/credits/data/credit_balance_notifier.h"
#include "features/network_settings/presentation/os_trust_status_tile.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/router/app_router.h"
#include "core/router/route_sources.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_state_part.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace tolvane {

namespace {

// Turns a pointer to a ColorScheme member into a ColorFn. The colour is looked up in the ThemeData
// handed in at the time of the call, so a row built under one theme does not keep that theme's
// colour.
ColorFn role(QColor ColorScheme::*member)
{
    return [member](const ThemeData& t) { return t.colorScheme.*member; };
}

// A small plate in the row's colour holding its icon.
QWidget* iconPlate(const QString& glyph, ColorFn color)
{
    // Plate and glyph share one colour function: the glyph is drawn at full strength on a 12% tint
    // of the same colour, so the two cannot drift apart when the theme changes.
    auto* plate = new TintedBox([color](const ThemeData& t) {
        QColor fill = color(t);
        fill.setAlphaF(0.12);
        return TintedBox::Look{fill, {}, 8};
    });
    plate->setFixedSize(32, 32);
    auto* layout = rowLayout(plate, {0, 0, 0, 0});
    layout->addWidget(glyphLabel(glyph, 18, color), 0, Qt::AlignCenter);
    return plate;
}

// Shared shape of the account rows that have an icon plate. With chevron false the trailing widget
// is nullptr, as for the refresh row, which acts in place and does not open a page.
SettingsTile* actionRow(const QString& glyph, ColorFn color, const QString& title, const QString& subtitle,
                        bool chevron, std::function<void()> tap, const QString& key = {})
{
    auto* tile = new SettingsTile(iconPlate(glyph, color), title, subtitle, chevron ? settingsChevron() : nullptr,
        tap, key);
    // An empty std::function converts to false, so a row made without a tap starts disabled.
    tile->setEnabled(bool(tap));
    return tile;
}

// The points a loaded balance holds, else a dash.
QString pointsText(const CreditBalanceState& balance)
{
    // Two layers can be empty: the provider state may have no value yet, and the value it has is
    // itself an optional. The && tests the outer one first, so value() is not called on a state
    // without a value.
    const bool loaded = balance.hasValue() && balance.value().has_value();
    // QString::number adds no digit grouping: a balance of 1250 fills {points} with "1250", and
    // either empty layer fills it with the dash.
    const QString points = loaded ? QString::number(qint64(balance.value()->balance())) : QStringLiteral("—");
    return tolvane::tr(QStringLiteral("auth.points.value"), QStringLiteral("{points} 积分"), {{QStringLiteral("points"), points}});
}

} // namespace

// The tap captures the router's address and nothing of the page, so the router has to outlive the
// row.
QWidget* buildPromotionRow(SettingsPage& page)
{
    AppRouter* router = &page.router();
    auto* row = new SettingsTile(settingsGlyph(QStringLiteral("privacy_tip")), t("ads.settings.title"), {},
        settingsChevron(), [router] { router->push(QStringLiteral("/settings/promotions")); },
        QStringLiteral("settings_promotion_entry"));
    return row;
}

// The page is kept as a reference and read again by the builders below, so it must outlive this
// section.
SettingsAccountSection::SettingsAccountSection(SettingsPage& page) : page_(page)
{
    setObjectName(QStringLiteral("settings_account_section"));
    auto* signedOut = new SettingsStatePart([this] { return buildSignedOutRows(); });
    auto* signedIn = new SettingsStatePart([this] { return buildSignedInRows(); });
    // Both parts are placed in the section before the binding below calls setShown on them,
    // because a state part shows only in its place.
    SettingsSectionBuilder::fillSection(this, {buildHeader(), settingsDivider(), signedOut, signedIn},
        QStringLiteral("account_circle"), t("settings.account"));

    // The shape coming in is shown first: the focus on a row of the one going moves to it.
    ProviderContainer& scope = page_.scope();
    // The two ternaries name opposite parts, so each run ends with one part shown and the other
    // hidden: with in true, signedIn is set to true first and signedOut to false after it.
    bindValue(this, {scope, isLoggedInProvider}, [&scope] { return scope.read(isLoggedInProvider); },
        [signedIn, signedOut](QWidget*, bool in) {
            (in ? signedIn : signedOut)->setShown(true);
            (in ? signedOut : signedIn)->setShown(false);
        });
}

QWidget* SettingsAccountSection::buildHeader()
{
    ProviderContainer& scope = page_.scope();
    // Capturing the local reference by reference still works after this method returns: the lambda
    // is bound to the container itself, not to the local name. The container must outlive the
    // bindings that hold these lambdas.
    const auto signedIn = [&scope] { return scope.read(isLoggedInProvider); };
    // No status yet: "Guest"; a signed-out status has an empty name.
    const auto name = [&scope] {
        const AsyncValue<AuthStatus>& status = scope.read(authStatusProvider).state();
        return status.hasValue() ? status.value().displayName : QStringLiteral("Guest");
    };
    // Initial and name follow the same two providers, so they are worked out again together and do
    // not show two different users.
    const Follow named{{scope, isLoggedInProvider}, {scope, authStatusProvider}};

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settings_account_header"));
    auto* layout = rowLayout(row, {16, 12, 16, 12}, 14);
    // A corner radius of 22 on a 44 by 44 box makes a full circle.
    auto* avatar = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.primary, {}, 22}; });
    avatar->setFixedSize(44, 44);
    auto* avatarLayout = rowLayout(avatar, {0, 0, 0, 0});
    QLabel* initial = themedLabel(QString(), styleLook(&TextTheme::titleMedium, role(&ColorScheme::onPrimary), 1.0, 700),
        QStringLiteral("settings_account_initial"));
    initial->setAlignment(Qt::AlignCenter);
    // The label is created empty and gets its text from this binding. "alice" gives "A". Without a
    // status the name is "Guest" and gives "G", and the empty name of a signed-out status gives
    // the same "G" through the fallback.
    bindText(initial, named, [name] {
        const QString shown = name();
        return shown.isEmpty() ? QStringLiteral("G") : shown.left(1).toUpper();
    });
    avatarLayout->addWidget(initial);
    layout->addWidget(avatar);

    auto* texts = columnLayout(4);
    auto* nameRow = rowLayout(6);
    QLabel* nameLabel = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
        QStringLiteral("settings_account_name"));
    // An empty name is shown as empty text here; the fallback letter belongs to the initial alone.
    bindText(nameLabel, named, name);
    nameRow->addWidget(nameLabel);
    QLabel* verified = glyphLabel(QStringLiteral("verified"), 18, [](const ThemeData& t) {
        return t.colorScheme.tertiary;
    }, QStringLiteral("settings_account_verified"));
    verified->setToolTip(t("auth.verified"));
    nameRow->addWidget(verified);
    // The stretch takes the spare width, which keeps the verified mark right beside the name.
    nameRow->addStretch(1);
    texts->addLayout(nameRow);

    // Signed in, the points pill; signed out, a line saying so.
    auto* pill = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.tertiaryContainer, {}, 10}; });
    auto* pillRow = rowLayout(pill, {8, 2, 10, 2}, 4);
    pillRow->addWidget(glyphLabel(QStringLiteral("star"), 14, role(&ColorScheme::onTertiaryContainer)));
    QLabel* points = themedLabel(QString(), styleLook(&TextTheme::labelMedium, role(&ColorScheme::onTertiaryContainer), 1.0, 700),
        QStringLiteral("settings_account_points"));
    // Signed out, the balance is not read.
    bindValue(points, {{scope, isLoggedInProvider}, {scope, creditBalanceProvider}},
        [&scope, signedIn] {
            return signedIn() ? std::optional(pointsText(scope.read(creditBalanceProvider).state())) : std::nullopt;
        },
        [](QLabel* label, const std::optional<QString>& text) {
            // Without a text the label keeps its last one. That is not seen, since the pill around
            // it is hidden while signed out.
            if (text) {
                label->setText(*text);
            }
        });
    pillRow->addWidget(points);
    auto* pillLine = new QHBoxLayout;
    pillLine->addWidget(pill);
    // Without this stretch the pill's background would spread over the whole width of the column.
    pillLine->addStretch(1);
    texts->addLayout(pillLine);
    QLabel* signedOutLine = themedLabel(t("auth.not_logged_in"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("settings_account_subtitle"));
    texts->addWidget(signedOutLine);
    // The texts layout is made without a parent widget, so its labels and the pill get their
    // parent here. The visibility bindings come after this: a Qt widget made visible without a
    // parent opens as a window of its own.
    layout->addLayout(texts, 1);

    bindShown(verified, {scope, realNameStatusProvider}, [&scope] {
        const AsyncValue<RealNameStatusResult>& realName = scope.read(realNameStatusProvider).state();
        // All four conditions must hold. A state that is loading or has failed hides the mark even
        // if it still carries an earlier verified result.
        return !realName.isLoading() && !realName.hasError() && realName.hasValue()
            && realName.value().status == RealNameVerificationStatus::verified;
    });
    bindShown(pill, {scope, isLoggedInProvider}, signedIn);
    // This is the negation of the pill's condition, so one of the two lines stands under the name
    // at any time.
    bindShown(signedOutLine, {scope, isLoggedInProvider}, [signedIn] { return !signedIn(); });
    return row;
}

QWidget* SettingsAccountSection::buildSignedOutRows()
{
    // The pointer becomes null when the page is destroyed, and a tap arriving after that does
    // nothing.
    QPointer<SettingsPage> self(&page_);
    // The function is copied out when the row is built, so the tap does not go through the
    // services provider again.
    auto login = page_.scope().read(settingsPageServicesProvider).showLogin;
    return new SettingsTile(settingsGlyph(QStringLiteral("login"), role(&ColorScheme::secondary)),
        t("auth.login_register"), t("auth.login_hint"), nullptr,
        [self, login] {
            if (self) {
                launchGuarded(login(self, self->scope()));
            }
        },
        QStringLiteral("settings_login_entry"));
}

QWidget* SettingsAccountSection::buildSignedInRows()
{
    ProviderContainer& scope = page_.scope();
    AppRouter* router = &page_.router();
    QPointer<SettingsPage> self(&page_);
    // Only the character pointer is captured, not the text. That holds for string literals, which
    // live as long as the program; a pointer into a temporary string would dangle by the time of
    // the tap.
    auto go = [router](const char* location) {
        return [router, location] { router->go(QString::fromLatin1(location)); };
    };
    auto refresh = scope.read(settingsPageServicesProvider).refreshAuthorization;
    // Kept under a name because it is used twice: the row is built with it, and the binding at the
    // end puts it back after having taken it away.
    const std::function<void()> refreshTap = [self, refresh] {
        if (self) {
            launchGuarded(refresh(self->scope(), self));
        }
    };
    SettingsTile* refreshRow = actionRow(QStringLiteral("sync"), role(&ColorScheme::secondary), t("auth.sync_cert"),
        t("auth.sync_cert.desc"), false, refreshTap, QStringLiteral("settings_refresh_authorization"));
    // Built directly because it needs a title style, which actionRow has no parameter for. The tap
    // ends nothing by itself; it hands over to the page's confirmation.
    auto* logout = new SettingsTile(iconPlate(QStringLiteral("logout"), role(&ColorScheme::error)),
        t("auth.logout"), {}, nullptr, [self] {
            if (self) {
                self->confirmLogout();
            }
        }, QStringLiteral("settings_logout"),
        styleLook(&TextTheme::bodyLarge, role(&ColorScheme::error), 1.0, 600));

    auto* rows = new QWidget;
    auto* column = columnLayout(rows, {0, 0, 0, 0}, 0);
    // List order is screen order, and each divider is a widget of its own. To move or remove a
    // row, take its divider along.
    for (QWidget* row : QList<QWidget*>{
             actionRow(QStringLiteral("redeem"), role(&ColorScheme::primary), t("earn.title"), {}, true,
                 go("/earn-credits"), QStringLiteral("nav_route_earn_credits")),
             settingsDivider(),
             actionRow(QStringLiteral("edit"), role(&ColorScheme::primary), t("auth.edit_profile"),
                 t("auth.edit_profile.desc"), true, go("/settings/profile")),
             settingsDivider(),
             actionRow(QStringLiteral("workspaces"), role(&ColorScheme::secondary), t("space_management.title"),
                 t("space_management.entry.desc"), true, go("/settings/spaces")),
             settingsDivider(),
             refreshRow,
             new OsTrustStatusTile(scope),
             settingsDivider(),
             logout}) {
        column->addWidget(row);
    }
    // A refresh under way disables its row (a row without a tap action is shown disabled): the
    // focus waits on the rows meanwhile.
    auto* focus = new BusyFocusHold(rows, {refreshRow});
    bindValue(refreshRow, {{scope, authorizationRefreshProvider}, {scope, profileIdentityScopeProvider}},
        [&scope] {
            // The pair is (refreshing, usable). Running gives (true, false); idle without a
            // profile identity gives (false, false), the normal title on a disabled row; idle with
            // one gives (false, true). The identity is not read while a refresh runs.
            const bool refreshing = scope.read(authorizationRefreshProvider).state() == AuthorizationRefreshPhase::running;
            return std::pair(refreshing, !refreshing && scope.read(profileIdentityScopeProvider).has_value());
        },
        [focus, refreshTap](SettingsTile* row, std::pair<bool, bool> shown) {
            const auto [refreshing, usable] = shown;
            row->setTitle(refreshing ? t("auth.syncing_certificates") : t("auth.sync_cert"));
            // The hold must come before setEnabled(false), since Qt takes the focus away from a
            // widget that is disabled. For the same reason the release comes last, when the row
            // can accept focus again.
            if (!usable) {
                focus->hold();
            }
            // An empty function removes the action, so an unusable row has nothing left to run.
            row->setTapAction(usable ? refreshTap : std::function<void()>());
            row->setEnabled(usable);
            if (usable) {
                focus->release();
            }
        });
    return rows;
}

} // namespace tolvane
