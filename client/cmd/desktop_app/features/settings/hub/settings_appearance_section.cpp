// The appearance section: theme family (with the AI-core preview), theme mode, language and the
// developer and experimental switches. A change of any of them, made here or elsewhere, shows in
// the same row: the control the user chose with keeps the focus and the page stays where it was.

#include "features/settings/hub/settings_hub_sections.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/appearance/ai_core_theme_preview.h"
#include "features/settings/developer/developer_settings.h"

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

// The switch's action, none while its value is read (at first and again after each change).
std::function<void(bool)> flagAction(const AsyncValue<bool>& value, std::function<void(bool)> action)
{
    return value.isLoading() ? std::function<void(bool)>() : std::move(action);
}

} // namespace

SettingsAppearanceSection::SettingsAppearanceSection(SettingsPage& page) : page_(page)
{
    setObjectName(QStringLiteral("settings_appearance_section"));
    ProviderContainer& scope = page_.scope();
    family_ = SettingsSectionBuilder::buildDropdownSetting(
        {{int(AppThemeFamily::minimal), t("settings.theme_family.minimal")},
            {int(AppThemeFamily::aiCore), t("settings.theme_family.ai_core")}},
        [&scope](std::optional<QVariant> value) {
            if (value) {
                setThemeChoice(scope.read(themeFamilyProvider), AppThemeFamily(value->toInt()));
            }
        },
        t("settings.appearance.theme_family.desc"), t("settings.appearance.theme_family"),
        int(scope.read(themeFamilyProvider).state()), QStringLiteral("settings_theme_family_dropdown"));
    preview_ = new SettingsStatePart([] {
        return new AiCoreThemePreview(t("settings.appearance.ai_core_preview", "AI Core 主题预览，空闲状态"));
    });
    mode_ = SettingsSectionBuilder::buildDropdownSetting(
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

    QList<SettingsMenuItem> languages;
    for (Language language : {Language::LANGUAGE_ZH_CN, Language::LANGUAGE_ZH_TW, Language::LANGUAGE_EN_US}) {
        languages.append({int(language), tolvane::tr(AppLanguage::settingsKey(language))});
    }
    language_ = SettingsSectionBuilder::buildDropdownSetting(languages,
        [&scope](std::optional<QVariant> value) {
            if (value) {
                chooseLanguage(scope, Language(value->toInt()));
            }
        },
        t("settings.appearance.language.desc"), t("settings.appearance.language"),
        int(scope.read(languageProvider).state()), QStringLiteral("settings_language_dropdown"));

    developer_ = SettingsSectionBuilder::buildSwitchSetting({}, t("settings.developer.mode.desc"),
        t("settings.developer.mode"), false);
    developer_->setObjectName(QStringLiteral("settings_developer_mode_switch"));
    experimental_ = SettingsSectionBuilder::buildSwitchSetting({}, t("settings.experimental.desc"),
        t("settings.experimental.title"), false);
    experimental_->setObjectName(QStringLiteral("settings_experimental_features_switch"));

    SettingsSectionBuilder::fillSection(this,
        {family_, preview_, settingsDivider(), mode_, settingsDivider(), language_, settingsDivider(), developer_,
            settingsDivider(), experimental_},
        QStringLiteral("palette"), t("settings.appearance.title"));

    watches_.push_back(scope.listen(themeFamilyProvider, this, [this] { showFamily(); }));
    watches_.push_back(scope.listen(themeModeProvider, this, [this] { showMode(); }));
    watches_.push_back(scope.listen(languageProvider, this, [this] { showLanguage(); }));
    watches_.push_back(scope.listen(developerModeProvider, this, [this] { showDeveloperMode(); }));
    watches_.push_back(scope.listen(experimentalFeaturesProvider, this, [this] { showExperimentalFeatures(); }));
    showFamily();
    showDeveloperMode();
    showExperimentalFeatures();
}

void SettingsAppearanceSection::showFamily()
{
    const AppThemeFamily family = page_.scope().read(themeFamilyProvider).state();
    family_->setValue(int(family));
    preview_->setShown(family == AppThemeFamily::aiCore);
}

void SettingsAppearanceSection::showMode()
{
    mode_->setValue(int(page_.scope().read(themeModeProvider).state()));
}

void SettingsAppearanceSection::showLanguage()
{
    language_->setValue(int(page_.scope().read(languageProvider).state()));
}

void SettingsAppearanceSection::showDeveloperMode()
{
    showFlag(developer_, developerModeProvider, &DeveloperSettingsActions::setDeveloperMode,
        [](AppFeedbackNotifier& feedback) { feedback.info(t("settings.developer.mode.local_only")); });
}

void SettingsAppearanceSection::showExperimentalFeatures()
{
    showFlag(experimental_, experimentalFeaturesProvider, &DeveloperSettingsActions::setExperimentalFeatures,
        [](AppFeedbackNotifier& feedback) { feedback.warning(t("settings.experimental.save_failed")); });
}

// The switch shows the value the node agent holds; a turn stores the new one and, when the node
// agent did not keep it, says so.
void SettingsAppearanceSection::showFlag(SettingsSwitchRow* row, const NotifierProvider<SettingFlagNotifier>& flag,
                                         QCoro::Task<bool> (DeveloperSettingsActions::*store)(bool),
                                         void (*notKept)(AppFeedbackNotifier&))
{
    const AsyncValue<bool>& value = page_.scope().read(flag).state();
    QPointer<SettingsPage> self(&page_);
    row->setValue(settingFlagOn(value));
    row->setAction(flagAction(value, [self, store, notKept](bool on) {
        if (!self) {
            return;
        }
        launchGuarded(self, (DeveloperSettingsActions(self->scope()).*store)(on), [self, notKept](bool stored) {
            if (!stored && self) {
                notKept(self->scope().read(appFeedbackProvider));
            }
        });
    }));
}

} // namespace tolvane
