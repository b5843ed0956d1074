// The promotion row, and the account and storage sections of the settings page.

#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_page_services.h"

#include "features/auth/state/authorization_refresh.h"
#include "features/auth/state/real_name_status_provider.h"
#include "features/credits/data/credit_balance_notifier.h"
#include "features/network_settings/presentation/os_trust_status_tile.h"
#include "features/storage_setup/state/profile_storage_providers.h"

#include "core/async/guarded_launch.h"
#include "core/file/paths/app_dir.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/router/app_router.h"
#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/settings_rows/storage_bytes.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

ColorFn role(QColor ColorScheme::*member)
{
    return [member](const ThemeData& t) { return t.colorScheme.*member; };
}

// A small plate in the row's colour holding its icon.
QWidget* iconPlate(const QString& glyph, ColorFn color)
{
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

QWidget* header(SettingsPage& page, bool signedIn)
{
    ProviderContainer& scope = page.scope();
    const AsyncValue<AuthStatus>& status = scope.read(authStatusProvider).state();
    // No status yet: "Guest"; a signed-out status has an empty name.
    const QString name = status.hasValue() ? status.value().displayName : QStringLiteral("Guest");
    const QString initial = name.isEmpty() ? QStringLiteral("G") : name.left(1).toUpper();

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("settings_account_header"));
    auto* layout = rowLayout(row, {16, 12, 16, 12}, 14);
    auto* avatar = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.primary, {}, 22}; });
    avatar->setFixedSize(44, 44);
    auto* avatarLayout = rowLayout(avatar, {0, 0, 0, 0});
    QLabel* letter = themedLabel(initial, styleLook(&TextTheme::titleMedium, role(&ColorScheme::onPrimary), 1.0, 700),
        QStringLiteral("settings_account_initial"));
    letter->setAlignment(Qt::AlignCenter);
    avatarLayout->addWidget(letter);
    layout->addWidget(avatar);

    auto* texts = columnLayout(4);
    auto* nameRow = rowLayout(6);
    nameRow->addWidget(themedLabel(name, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700),
        QStringLiteral("settings_account_name")));
    const AsyncValue<RealNameStatusResult>& realName = scope.read(realNameStatusProvider).state();
    if (!realName.isLoading() && !realName.hasError() && realName.hasValue()
        && realName.value().status == RealNameVerificationStatus::verified) {
        QLabel* verified = glyphLabel(QStringLiteral("verified"), 18, [](const ThemeData& t) {
            return t.colorScheme.tertiary;
        }, QStringLiteral("settings_account_verified"));
        verified->setToolTip(t("auth.verified"));
        nameRow->addWidget(verified);
    }
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    if (signedIn) {
        const CreditBalanceState& balance = scope.read(creditBalanceProvider).state();
        const bool loaded = balance.hasValue() && balance.value().has_value();
        const QString points = loaded ? QString::number(qint64(balance.value()->balance())) : QStringLiteral("—");
        auto* pill = new TintedBox([](const ThemeData& t) {
            QColor fill = t.colorScheme.tertiaryContainer;
            return TintedBox::Look{fill, {}, 10};
        });
        auto* pillRow = rowLayout(pill, {8, 2, 10, 2}, 4);
        pillRow->addWidget(glyphLabel(QStringLiteral("star"), 14, role(&ColorScheme::onTertiaryContainer)));
        pillRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("auth.points.value"), QStringLiteral("{points} 积分"),
            {{QStringLiteral("points"), points}}),
            styleLook(&TextTheme::labelMedium, role(&ColorScheme::onTertiaryContainer), 1.0, 700),
            QStringLiteral("settings_account_points")));
        auto* pillLine = new QHBoxLayout;
        pillLine->addWidget(pill);
        pillLine->addStretch(1);
        texts->addLayout(pillLine);
    } else {
        texts->addWidget(themedLabel(t("auth.not_logged_in"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            QStringLiteral("settings_account_subtitle")));
    }
    layout->addLayout(texts, 1);
    return row;
}

SettingsTile* actionRow(const QString& glyph, ColorFn color, const QString& title, const QString& subtitle,
                        bool chevron, std::function<void()> tap, const QString& key = {})
{
    auto* tile = new SettingsTile(iconPlate(glyph, color), title, subtitle, chevron ? settingsChevron() : nullptr,
        tap, key);
    tile->setEnabled(bool(tap));
    return tile;
}

} // namespace

QWidget* buildPromotionRow(SettingsPage& page)
{
    AppRouter* router = &page.router();
    auto* row = new SettingsTile(settingsGlyph(QStringLiteral("privacy_tip")), t("ads.settings.title"), {},
        settingsChevron(), [router] { router->push(QStringLiteral("/settings/promotions")); },
        QStringLiteral("settings_promotion_entry"));
    return row;
}

QWidget* buildAccountSection(SettingsPage& page)
{
    ProviderContainer& scope = page.scope();
    AppRouter* router = &page.router();
    const bool signedIn = scope.read(isLoggedInProvider);
    QList<QWidget*> rows{header(page, signedIn), settingsDivider()};
    const SettingsPageServices& services = scope.read(settingsPageServicesProvider);
    QPointer<SettingsPage> self(&page);
    if (!signedIn) {
        auto login = services.showLogin;
        rows.append(new SettingsTile(settingsGlyph(QStringLiteral("login"), role(&ColorScheme::secondary)),
            t("auth.login_register"), t("auth.login_hint"), nullptr,
            [self, login] {
                if (self) {
                    launchGuarded(login(self, self->scope()));
                }
            },
            QStringLiteral("settings_login_entry")));
    } else {
        auto go = [router](const char* location) {
            return [router, location] { router->go(QString::fromLatin1(location)); };
        };
        const bool refreshing = scope.read(authorizationRefreshProvider).state() == AuthorizationRefreshPhase::running;
        const bool hasScope = scope.read(profileIdentityScopeProvider).has_value();
        auto refresh = services.refreshAuthorization;
        std::function<void()> refreshTap;
        if (!refreshing && hasScope) {
            refreshTap = [self, refresh] {
                if (self) {
                    launchGuarded(refresh(self->scope(), self));
                }
            };
        }
        auto* logout = new SettingsTile(iconPlate(QStringLiteral("logout"), role(&ColorScheme::error)),
            t("auth.logout"), {}, nullptr, [self] {
                if (self) {
                    self->confirmLogout();
                }
            }, QStringLiteral("settings_logout"),
            styleLook(&TextTheme::bodyLarge, role(&ColorScheme::error), 1.0, 600));
        rows << actionRow(QStringLiteral("redeem"), role(&ColorScheme::primary), t("earn.title"), {}, true,
                    go("/earn-credits"), QStringLiteral("nav_route_earn_credits"))
             << settingsDivider()
             << actionRow(QStringLiteral("edit"), role(&ColorScheme::primary), t("auth.edit_profile"),
                    t("auth.edit_profile.desc"), true, go("/settings/profile"))
             << settingsDivider()
             << actionRow(QStringLiteral("workspaces"), role(&ColorScheme::secondary), t("space_management.title"),
                    t("space_management.entry.desc"), true, go("/settings/spaces"))
             << settingsDivider()
             << actionRow(QStringLiteral("sync"), role(&ColorScheme::secondary),
                    refreshing ? t("auth.syncing_certificates") : t("auth.sync_cert"), t("auth.sync_cert.desc"),
                    false, refreshTap, QStringLiteral("settings_refresh_authorization"))
             << new OsTrustStatusTile(scope)
             << settingsDivider()
             << logout;
    }
    return SettingsSectionBuilder::buildSection(rows, QStringLiteral("account_circle"), t("settings.account"),
        QStringLiteral("settings_account_section"));
}

QWidget* buildStorageSection(SettingsPage& page)
{
    ProviderContainer& scope = page.scope();
    QList<QWidget*> rows;
    const std::optional<QString> metadataRoot = AppDir::nodeAgentDir();
    rows.append(SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.metadata_root.desc"),
        t("settings.storage.metadata_root.title"), metadataRoot ? *metadataRoot : QStringLiteral("-")));
    auto plain = [](const QString& glyph, const QString& title, const QString& subtitle) {
        return new SettingsTile(settingsGlyph(glyph), title, subtitle, nullptr);
    };
    if (!scope.read(isLoggedInProvider)) {
        rows.append(plain(QStringLiteral("lock"), t("settings.storage.login_required.title"),
            t("settings.storage.login_required.desc")));
    } else {
        const auto& config = scope.read(profileStorageConfigProvider).state();
        if (config.isLoading()) {
            rows.append(plain(QStringLiteral("hourglass_empty"), t("settings.storage.loading_profile"), {}));
        } else if (config.hasError()) {
            rows.append(plain(QStringLiteral("error_outline"), t("settings.storage.load_profile_failed"),
                publicErrorMessage(config.error())));
        } else if (!config.hasValue() || !config.value()) {
            rows.append(plain(QStringLiteral("info_outline"), t("settings.storage.not_ready"), {}));
        } else {
            const ProfileStorageConfig& c = *config.value();
            rows.append(SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.storage_root.desc"),
                t("settings.storage.storage_root.title"), c.storageRoot));
            rows.append(SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.profile_root.desc"),
                t("settings.storage.profile_root.title"), c.profileDataRoot));
            rows.append(SettingsSectionBuilder::buildTextSetting({}, t("settings.storage.model_cache_root.desc"),
                t("settings.storage.model_cache_root.title"), c.modelStorageRoot));
        }
        const auto& usage = scope.read(profileStorageUsageProvider).state();
        if (usage.isLoading()) {
            rows.append(plain(QStringLiteral("hourglass_empty"), t("settings.storage.loading_usage"), {}));
        } else if (usage.hasError()) {
            rows.append(plain(QStringLiteral("error_outline"), t("settings.storage.load_usage_failed"),
                publicErrorMessage(usage.error())));
        } else {
            const ProfileStorageUsage u = usage.hasValue() ? usage.value() : ProfileStorageUsage{};
            const QString detail = tolvane::tr(QStringLiteral("settings.storage.profile_usage.detail"), {},
                {{QStringLiteral("knowledge"), formatStorageBytes(u.knowledgeBaseBytes)},
                    {QStringLiteral("index"), formatStorageBytes(u.indexBytes)},
                    {QStringLiteral("cache"), formatStorageBytes(u.cacheBytes)},
                    {QStringLiteral("cert"), formatStorageBytes(u.certBytes)},
                    {QStringLiteral("plugin"), formatStorageBytes(u.pluginBytes)}});
            rows.append(new SettingsTile(settingsGlyph(QStringLiteral("pie_chart")), t("settings.storage.profile_usage"),
                detail, themedLabel(formatStorageBytes(u.totalBytes), styleLook(&TextTheme::titleSmall, onSurface()),
                    QStringLiteral("settings_storage_total"))));
        }
    }
    return SettingsSectionBuilder::buildSection(rows, QStringLiteral("storage"), t("settings.storage.title"),
        QStringLiteral("settings_storage_section"));
}

} // namespace tolvane
