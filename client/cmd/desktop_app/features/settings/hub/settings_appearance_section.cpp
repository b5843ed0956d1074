// The appearance section: theme family (with the AI-core preview), theme mode, language and the
// developer and experimental switches. A change of any of them, made here or elsewhere, shows in
// the same row: the control the user chose with keeps the focus and the page stays where it was.

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/appearance/ai_core_theme_preview.h"
#include "features/settings/developer/state/developer_settings.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/app_language.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_section_builder.h"
#include "core/settings_rows/settings_state_part.h"
#include "core/settings_rows/settings_tile.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_providers.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_switch.h"

#include <QPointer>

namespace tolvane {

namespace {

// The section does not wait for the store: a refused write (logged by the notifier) shows no
// message here, and the choice stays in force for this run.
template <typename Notifier, typename Value>
void setThemeChoice(Notifier& notifier, Value value)
{
    try {
        notifier.set(value);
    } catch (const StateError&) {
    }
}

void chooseLanguage(ProviderContainer& scope, Language language)
{
    QCoro::Task<bool> setting = scope.read(languageProvider).set(language);
    ProviderContainer* container = &scope;
    launchGuarded([container, task = std::make_shared<QCoro::Task<bool>>(std::move(setting))]() -> QCoro::Task<void> {
        const bool kept = co_await std::move(*task);
        AppFeedbackNotifier& feedback = container->read(appFeedbackProvider);
        if (kept) {
            feedback.success(t("settings.language.changed"));
        } else {
            feedback.warning(t("settings.language.changed_local_only"));
        }
    });
}

// The switch shows the value the node agent holds, with no action while it is read (at first and
// again after each change); a turn stores the new one and, when the node agent did not keep it,
// says so.
void bindFlag(SettingsSwitchRow* row, SettingsPage& page, const NotifierProvider<SettingFlagNotifier>& flag,
              QCoro::Task<bool> (DeveloperSettingsActions::*store)(bool), void (*notKept)(AppFeedbackNotifier&))
{
    ProviderContainer& scope = page.scope();
    QPointer<SettingsPage> self(&page);
    const std::function<void(bool)> action = [self, store, notKept](bool on) {
        if (!self) {
            return;
        }
        launchGuarded(self, (DeveloperSettingsActions(self->scope()).*store)(on), [self, notKept](bool stored) {
            if (!stored && self) {
                notKept(self->scope().read(appFeedbackProvider));
            }
        });
    };
    bindValue(row, {scope, flag}, [&scope, &flag] { return settingFlagOn(scope.read(flag).state()); },
        &SettingsSwitchRow::setValue, [](SettingsSwitchRow* shown) { return shown->control()->isChecked(); });
    bindValue(row, {scope, flag}, [&scope, &flag] { return scope.read(flag).state().isLoading(); },
        [action](SettingsSwitchRow* shown, bool loading) { shown->setAction(loading ? std::function<void(bool)>() : action); });
}

} // namespace

SettingsAppearanceSection::SettingsAppearanceSection(SettingsPage& page)
{
    setObjectName(QStringLiteral("settings_appearance_section"));
    ProviderContainer& scope = page.scope();
    auto* family = SettingsSectionBuilder::buildDropdownSetting(
        {{int(AppThemeFamily::minimal), t("settings.theme_family.minimal")},
            {int(AppThemeFamily::aiCore), t("settings.theme_family.ai_core")}},
        [&scope](std::optional<QVariant> value) {
            if (value) {
                setThemeChoice(scope.read(themeFamilyProvider), AppThemeFamily(value->toInt()));
            }
        },
        t("settings.appearance.theme_family.desc"), t("settings.appearance.theme_family"),
        int(scope.read(themeFamilyProvider).state()), QStringLiteral("settings_theme_family_dropdown"));
    bindValue(family, {scope, themeFamilyProvider}, [&scope] { return int(scope.read(themeFamilyProvider).state()); },
        &SettingsDropdownRow::setValue);
    auto* preview = new SettingsStatePart([] {
        return new AiCoreThemePreview(t("settings.appearance.ai_core_preview", "AI Core 主题预览，空闲状态"));
    });
    auto* mode = SettingsSectionBuilder::buildDropdownSetting(
        {{int(ThemeMode::system), t("settings.theme.system")},
            {int(ThemeMode::light), t("settings.theme.light")},
            {int(ThemeMode::dark), t("settings.theme.dark")}},
        [&scope](std::optional<QVariant> value) {
            if (value) {
                setThemeChoice(scope.read(themeModeProvider), ThemeMode(value->toInt()));
            }
        },
        t("settings.appearance.theme.desc"), t("settings.appearance.theme"),
        int(scope.read(themeModeProvider).state()), QStringLiteral("settings_theme_mode_dropdown"));
    bindValue(mode, {scope, themeModeProvider}, [&scope] { return int(scope.read(themeModeProvider).state()); },
        &SettingsDropdownRow::setValue);

    QList<SettingsMenuItem> languages;
    for (Language language : {Language::LANGUAGE_ZH_CN, Language::LANGUAGE_ZH_TW, Language::LANGUAGE_EN_US}) {
        languages.append({int(language), tolvane::tr(AppLanguage::settingsKey(language))});
    }
    auto* language = SettingsSectionBuilder::buildDropdownSetting(languages,
        [&scope](std::optional<QVariant> value) {
            if (value) {
                chooseLanguage(scope, Language(value->toInt()));
            }
        },
        t("settings.appearance.language.desc"), t("settings.appearance.language"),
        int(scope.read(languageProvider).state()), QStringLiteral("settings_language_dropdown"));
    bindValue(language, {scope, languageProvider}, [&scope] { return int(scope.read(languageProvider).state()); },
        &SettingsDropdownRow::setValue);

    auto* developer = SettingsSectionBuilder::buildSwitchSetting({}, t("settings.developer.mode.desc"),
        t("settings.developer.mode"), false);
    developer->setObjectName(QStringLiteral("settings_developer_mode_switch"));
    bindFlag(developer, page, developerModeProvider, &DeveloperSettingsActions::setDeveloperMode,
        [](AppFeedbackNotifier& feedback) { feedback.info(t("settings.developer.mode.local_only")); });
    auto* experimental = SettingsSectionBuilder::buildSwitchSetting({}, t("settings.experimental.desc"),
        t("settings.experimental.title"), false);
    experimental->setObjectName(QStringLiteral("settings_experimental_features_switch"));
    bindFlag(experimental, page, experimentalFeaturesProvider, &DeveloperSettingsActions::setExperimentalFeatures,
        [](AppFeedbackNotifier& feedback) { feedback.warning(t("settings.experimental.save_failed")); });

    SettingsSectionBuilder::fillSection(this,
        {family, preview, settingsDivider(), mode, settingsDivider(), language, settingsDivider(), developer,
            settingsDivider(), experimental},
        QStringLiteral("palette"), t("settings.appearance.title"));
    // Bound once it stands in the section: a state part shows only in its place.
    bindValue(preview, {scope, themeFamilyProvider},
        [&scope] { return scope.read(themeFamilyProvider).state() == AppThemeFamily::aiCore; }, &SettingsStatePart::setShown);
}

} // namespace tolvane
