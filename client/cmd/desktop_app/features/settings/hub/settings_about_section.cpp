// The about section: versions, the version scope, diagnostics and log pages, the background
// service switch, the update check, the licences and help.

#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_routes.h"
#include "features/support/state/support_inbox_provider.h"

#include "core/client_update/client_update_providers.h"
#include "core/i18n/tr_literal.h"
#include "core/router/app_router.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {

QWidget* arrow()
{
    return settingsGlyph(QStringLiteral("arrow_forward"), onSurfaceVariant());
}

QWidget* supportTrailing(int count)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 8);
    if (count > 0) {
        auto* badge = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.error, {}, 9}; });
        badge->setObjectName(QStringLiteral("settings_support_badge"));
        auto* inside = rowLayout(badge, {6, 0, 6, 0}, 4);
        inside->addWidget(glyphLabel(QStringLiteral("support_agent"), 14, [](const ThemeData& t) {
            return t.colorScheme.onError;
        }));
        inside->addWidget(themedLabel(QString::number(count), styleLook(&TextTheme::labelSmall, [](const ThemeData& t) {
            return t.colorScheme.onError;
        }, 1.0, 700), QStringLiteral("settings_support_count")));
        row->addWidget(badge);
    }
    row->addWidget(arrow());
    return box;
}

} // namespace

QWidget* buildAboutSection(SettingsPage& page)
{
    ProviderContainer& scope = page.scope();
    AppRouter* router = &page.router();
    QPointer<SettingsPage> self(&page);
    auto push = [router](QString location) { return [router, location] { router->push(location); }; };
    const QString uiVersion = QString::fromLatin1(SettingsPage::kUiVersion);

    QList<QWidget*> rows;
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("info_outline")), t("settings.about.version"),
        {}, themedLabel(uiVersion, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("settings_ui_version"))));
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("folder_special")), t("settings.scope.entry"),
        t("settings.scope.entry.desc"), arrow(), push(settingsRoutes::scope),
        QStringLiteral("settings_version_scope_entry")));
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("health_and_safety")),
        t("settings.diagnostics.entry"), t("settings.diagnostics.entry.desc"), arrow(),
        push(settingsRoutes::diagnostics), QStringLiteral("settings_diagnostics_entry")));
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("description")), t("settings.logs.entry"),
        t("settings.logs.entry.desc"), arrow(), push(settingsRoutes::logs),
        QStringLiteral("settings_logs_entry")));

    // True until the read completes, and when it gives nothing.
    const bool background = page.backgroundServiceEnabled().value_or(true);
    auto* backgroundRow = SettingsSectionBuilder::buildSwitchSetting(
        page.busy() ? std::function<void(bool)>() : [self](bool on) {
            if (self) {
                self->setBackgroundServiceMode(on);
            }
        },
        t("settings.about.background_service.desc"), t("settings.about.background_service"),
        background);
    backgroundRow->setObjectName(QStringLiteral("settings_background_service_switch"));
    rows.append(backgroundRow);

    const ClientUpdatePhase phase = scope.read(clientUpdateControllerProvider).state().phase;
    const bool updating = phase == ClientUpdatePhase::checking || phase == ClientUpdatePhase::applying;
    const QString nodeVersion = page.nodeAgentVersion().value_or(uiVersion);
    QWidget* trailing = nullptr;
    if (updating) {
        trailing = new CircularProgress(18, 2, QColor(0x3f, 0x6f, 0xd8));
    } else {
        trailing = arrow();
    }
    std::function<void()> check;
    if (!updating) {
        check = [self] {
            if (self) {
                self->checkForUpdates();
            }
        };
    }
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("system_update")), t("settings.about.check_update"),
        // One template holds the translated label and the version,
        // so that a language switch rewrites the line.
        tolvane::tr(QStringLiteral("settings.about.node_version_line"), QStringLiteral("{label}: {version}"),
            {{QStringLiteral("label"), t("settings.about.node_version")},
                {QStringLiteral("version"), nodeVersion.isEmpty() ? uiVersion : nodeVersion}}),
        trailing, check, QStringLiteral("settings_check_update")));
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("gavel")), t("settings.about.license"), {}, arrow(),
        push(settingsRoutes::licenses), QStringLiteral("settings_license_entry")));
    const int supportCount = scope.read(supportInboxProvider).state().total();
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("help_outline")), t("settings.about.help"), {},
        supportTrailing(supportCount), [router] { router->go(settingsRoutes::support); },
        QStringLiteral("settings_support_entry")));

    return SettingsSectionBuilder::buildSection(rows, QStringLiteral("info"), t("settings.about.title"),
        QStringLiteral("settings_about_section"));
}

} // namespace tolvane
