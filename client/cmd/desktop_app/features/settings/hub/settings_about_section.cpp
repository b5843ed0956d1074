// The about section: versions, the version scope, diagnostics and log pages, the background
// service switch, the update check, the licences and help.

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_routes.h"
#include "features/support/state/support_inbox_provider.h"

#include "core/client_update/client_update_providers.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/router/app_router.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace tolvane {

namespace {

// Makes a new widget at each call, since a widget can sit in only one row.
QWidget* arrow()
{
    return settingsGlyph(QStringLiteral("arrow_forward"), onSurfaceVariant());
}

// Counts both a running check and an update being applied as busy. The ring, the arrow and the tap
// action of the update row all ask this function, so they agree on the state.
bool updating(ProviderContainer& scope)
{
    const ClientUpdatePhase phase = scope.read(clientUpdateControllerProvider).state().phase;
    return phase == ClientUpdatePhase::checking || phase == ClientUpdatePhase::applying;
}

} // namespace

// Collects the rows in display order in one list and hands them to the section at the end. Rows
// whose content changes are bound to the page's or a provider's state here, so the section is not
// rebuilt when that state changes.
SettingsAboutSection::SettingsAboutSection(SettingsPage& page)
{
    setObjectName(QStringLiteral("settings_about_section"));
    AppRouter* router = &page.router();
    ProviderContainer& scope = page.scope();
    // The switch and update actions run long after this constructor, so they reach the page
    // through this guarded pointer and do nothing once it is gone.
    QPointer<SettingsPage> self(&page);
    // Returns an action instead of navigating at once. The location is captured by value because
    // the inner function runs at a later tap, when the argument of this call no longer exists.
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

    // True until the read completes, and when it gives nothing; no action while a change is made.
    auto* background = SettingsSectionBuilder::buildSwitchSetting({}, t("settings.about.background_service.desc"),
        t("settings.about.background_service"), true);
    background->setObjectName(QStringLiteral("settings_background_service_switch"));
    // The last function reads the switch itself, because a user's tap moves it without the page's
    // value having changed.
    bindValue(background, page.stateChanges(), [&page] { return page.backgroundServiceEnabled().value_or(true); },
        &SettingsSwitchRow::setValue, [](SettingsSwitchRow* row) { return row->control()->isChecked(); });
    // A second binding on the same changes: the one above sets the position of the switch, this
    // one decides whether moving it has an effect.
    bindValue(background, page.stateChanges(), [&page] { return page.busy(); }, [self](SettingsSwitchRow* row, bool busy) {
        row->setAction(busy ? std::function<void(bool)>() : [self](bool on) {
            if (self) {
                self->setBackgroundServiceMode(on);
            }
        });
    });
    rows.append(background);

    // While a check or an update runs, a ring in place of the arrow and no tap.
    auto* trailing = new QWidget;
    auto* ends = rowLayout(trailing, {0, 0, 0, 0});
    auto* ring = new CircularProgress(18, 2, QColor(0x3f, 0x6f, 0xd8));
    QWidget* updateArrow = arrow();
    ends->addWidget(ring);
    ends->addWidget(updateArrow);
    // The two conditions are exact opposites, so the ring and the arrow never show together and
    // the row always has one of them at its end.
    bindShown(ring, {scope, clientUpdateControllerProvider}, [&scope] { return updating(scope); });
    bindShown(updateArrow, {scope, clientUpdateControllerProvider}, [&scope] { return !updating(scope); });
    auto* update = new SettingsTile(settingsGlyph(QStringLiteral("system_update")), t("settings.about.check_update"), {},
        trailing, {}, QStringLiteral("settings_check_update"));
    // The tile is created without a tap action and gets it only from this binding. Taking it away
    // while busy keeps a second tap from calling checkForUpdates during a check or an update.
    bindValue(update, {scope, clientUpdateControllerProvider}, [&scope] { return updating(scope); },
        [self](SettingsTile* tile, bool busy) {
            tile->setTapAction(busy ? std::function<void()>() : [self] {
                if (self) {
                    self->checkForUpdates();
                }
            });
        });
    // One template holds the translated label and the version, so that a language switch
    // rewrites the line.
    bindValue(update, page.stateChanges(),
        [&page, uiVersion] {
            // A version that is not set falls back to the UI version here, and one that is set but
            // empty does so in the arguments below. With a UI version of 1.4.0, both cases show
            // 1.4.0, while a node version of 1.3.2 shows as 1.3.2.
            const QString nodeVersion = page.nodeAgentVersion().value_or(uiVersion);
            return tolvane::tr(QStringLiteral("settings.about.node_version_line"), QStringLiteral("{label}: {version}"),
                {{QStringLiteral("label"), t("settings.about.node_version")},
                    {QStringLiteral("version"), nodeVersion.isEmpty() ? uiVersion : nodeVersion}});
        },
        &SettingsTile::setSubtitle);
    rows.append(update);
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("gavel")), t("settings.about.license"), {}, arrow(),
        push(settingsRoutes::licenses), QStringLiteral("settings_license_entry")));

    // A badge with the count of support cases while there are any, then the arrow.
    auto* support = new QWidget;
    auto* supportRow = rowLayout(support, {0, 0, 0, 0}, 8);
    auto* badge = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.error, {}, 9}; });
    badge->setObjectName(QStringLiteral("settings_support_badge"));
    // The number and the visibility of the badge both come from this one function, so the badge
    // cannot show for a count other than the one it displays.
    const auto supportCount = [&scope] { return scope.read(supportInboxProvider).state().total(); };
    auto* inside = rowLayout(badge, {6, 0, 6, 0}, 4);
    inside->addWidget(glyphLabel(QStringLiteral("support_agent"), 14, [](const ThemeData& t) {
        return t.colorScheme.onError;
    }));
    QLabel* count = themedLabel(QString(), styleLook(&TextTheme::labelSmall, [](const ThemeData& t) {
        return t.colorScheme.onError;
    }, 1.0, 700), QStringLiteral("settings_support_count"));
    bindText(count, {scope, supportInboxProvider}, [supportCount] { return QString::number(supportCount()); });
    inside->addWidget(count);
    supportRow->addWidget(badge);
    // The arrow stands beside the badge, not inside it, so it stays when the badge is hidden.
    supportRow->addWidget(arrow());
    rows.append(new SettingsTile(settingsGlyph(QStringLiteral("help_outline")), t("settings.about.help"), {},
        support, [router] { router->go(settingsRoutes::support); }, QStringLiteral("settings_support_entry")));

    SettingsSectionBuilder::fillSection(this, rows, QStringLiteral("info"), t("settings.about.title"));
    // At a count of 0 the icon and the number disappear together with the badge; at 3 the badge
    // shows the icon followed by 3.
    bindShown(badge, {scope, supportInboxProvider}, [supportCount] { return supportCount() > 0; });
}

} // namespace tolvane
