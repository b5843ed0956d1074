// The AI section and the plug-in section: rows that open the AI configuration pages and the
// plug-in manager by route.

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_routes.h"
#include "features/settings/developer/state/developer_settings.h"

#include "core/i18n/tr_literal.h"
#include "core/router/app_router.h"
#include "core/settings_rows/feature_list_tile.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"

namespace tolvane {

namespace {

// Shared shape of the rows in both sections: glyph, texts and a muted trailing arrow. The tap is
// taken by value and moved into the tile, so a caller can pass a temporary lambda.
SettingsTile* navigationRow(const QString& glyph, const QString& title, const QString& subtitle,
                            std::function<void()> tap, const QString& key = {})
{
    return new SettingsTile(settingsGlyph(glyph), title, subtitle,
        settingsGlyph(QStringLiteral("arrow_forward"), onSurfaceVariant()), std::move(tap), key);
}

// Reads the provider on each call and stores nothing. The answer therefore belongs to the moment
// of the call, which the tap and the subtitle binding below both rely on.
bool experimentalOn(ProviderContainer& scope)
{
    return settingFlagOn(scope.read(experimentalFeaturesProvider).state());
}

} // namespace

// Takes the container and the router from the page and keeps neither the page nor a member of its
// own. Both must outlive the rows, whose taps and bindings hold them.
SettingsAiSection::SettingsAiSection(SettingsPage& page)
{
    setObjectName(QStringLiteral("settings_ai_section"));
    ProviderContainer& scope = page.scope();
    AppRouter* router = &page.router();
    // The location is copied into the returned closure, because the argument is gone long before
    // the tap. The persona and self-profile rows use go; the other rows of this section use push.
    auto go = [router](QString location) { return [router, location] { router->go(location); }; };
    auto push = [router](QString location) { return [router, location] { router->push(location); }; };

    // The market is offered while experimental features are on when the row is tapped.
    auto* mcp = navigationRow(QStringLiteral("extension"), t("settings.ai.mcp"), t("settings.ai.mcp.desc"),
        [router, &scope] { router->push(settingsRoutes::mcp(experimentalOn(scope))); },
        QStringLiteral("settings_mcp_management_entry"));
    // The row starts with the plain description and this binding corrects it. Subtitle and tap
    // target both ask experimentalOn, so the text offers the market under the same condition as
    // the route.
    bindValue(mcp, {scope, experimentalFeaturesProvider},
        [&scope] { return experimentalOn(scope) ? t("settings.ai.mcp.desc.experimental") : t("settings.ai.mcp.desc"); },
        &SettingsTile::setSubtitle);
    // This divider is created by hand and kept out of add, because it has to hide together with
    // its row. Otherwise a lone divider would close the section while developer mode is off.
    auto* analysisDivider = settingsDivider();
    auto* analysis = navigationRow(QStringLiteral("insights"), t("settings.developer.analysis_quality.title"),
        t("settings.developer.analysis_quality.entry.desc"), push(settingsRoutes::developer),
        QStringLiteral("settings_developer_analysis_policy"));

    QList<QWidget*> rows;
    // Puts a divider before each row except the first, so rows can be added or dropped without
    // leaving a divider at either end. The nine calls below give nine rows and eight dividers, 17
    // widgets, and the analysis pair brings the list to 19.
    auto add = [&rows](QWidget* row) {
        if (!rows.isEmpty()) {
            rows.append(settingsDivider());
        }
        rows.append(row);
    };
    add(navigationRow(QStringLiteral("face"), t("settings.persona.title"),
        t("settings.persona.entry.desc"), go(QStringLiteral("/settings/persona")),
        QStringLiteral("settings_persona_entry")));
    add(navigationRow(QStringLiteral("person_outline"), t("settings.self.title"),
        t("settings.self.entry_desc"), go(QStringLiteral("/settings/self-profile")),
        QStringLiteral("settings_self_profile_entry")));
    add(navigationRow(QStringLiteral("hub"), t("settings.ai.provider"), t("settings.ai.provider.desc"),
        push(settingsRoutes::modelProviders), QStringLiteral("settings_model_provider_entry")));
    // This tile is given a FeatureId in place of title and description texts, which is why it does
    // not go through navigationRow.
    add(new FeatureListTile(FeatureId::voiceAssistant, QStringLiteral("record_voice_over"),
        QStringLiteral("arrow_forward"), push(settingsRoutes::speechRouting), QStringLiteral("settings-speech-routing-entry")));
    add(navigationRow(QStringLiteral("groups"), t("settings.voice_guest.title"),
        t("settings.voice_guest.entry.desc"), push(settingsRoutes::voiceGuests),
        QStringLiteral("voice_guest_settings_entry")));
    add(mcp);
    add(navigationRow(QStringLiteral("webhook"), t("settings.lifecycle_hooks.title", "Agent 生命周期 Hook"),
        t("settings.lifecycle_hooks.entry.desc", "配置宿主可信 Handler，并查看不含原始输出的执行审计"),
        push(settingsRoutes::lifecycleHooks), QStringLiteral("settings_lifecycle_hooks_entry")));
    add(navigationRow(QStringLiteral("link"), t("connector.title"), t("connector.entry.description"),
        push(settingsRoutes::connectors), QStringLiteral("settings-connector-management-entry")));
    add(navigationRow(QStringLiteral("settings_remote"), t("remote_control.title"),
        t("remote_control.entry.description"), push(settingsRoutes::remoteControl),
        QStringLiteral("settings_remote_control_entry")));
    // Last, after its divider, while developer mode is on.
    rows << analysisDivider << analysis;
    // Filling comes before the visibility bindings, so the analysis pair already has its place in
    // the section when it is first shown or hidden.
    SettingsSectionBuilder::fillSection(this, rows, QStringLiteral("assistant"), t("settings.ai.title"));
    // The cast gives both entries of the braced list the same type; a list mixing QWidget* and
    // SettingsTile* would not compile. Both widgets follow the same flag and so appear and vanish
    // as a pair.
    for (QWidget* shown : {analysisDivider, static_cast<QWidget*>(analysis)}) {
        bindShown(shown, {scope, developerModeProvider},
            [&scope] { return settingFlagOn(scope.read(developerModeProvider).state()); });
    }
}

// Nothing in this row changes with developer mode, so it needs no binding: the flag is read at the
// tap and goes into the route, and switching the mode beforehand is enough to change the target.
QWidget* buildPluginSection(SettingsPage& page)
{
    ProviderContainer& scope = page.scope();
    AppRouter* router = &page.router();
    auto* row = navigationRow(QStringLiteral("extension"), t("settings.plugin.installed"),
        t("settings.plugin.installed.desc"), [router, &scope] {
            router->push(settingsRoutes::plugins(settingFlagOn(scope.read(developerModeProvider).state()), false));
        },
        QStringLiteral("settings_plugin_management_entry"));
    // A single row needs no divider, so the list goes to the builder as it is.
    return SettingsSectionBuilder::buildSection({row}, QStringLiteral("extension"), t("settings.plugin.title"),
        QStringLiteral("settings_plugin_section"));
}

} // namespace tolvane
