// The appearance section: theme family (with the AI-core preview), theme mode, language and the
// developer and experimental switches.

#include "features/settings/hub/settings_page.h"
#include "features/settings/appearance/ai_core_theme_preview.h"
#include "features/settings/developer/developer_settings.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/app_language.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr_literal.h"
#include "core/settings_rows/settings_section_builder.h"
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

}  // namespace

QWidget* buildAppearanceSection(SettingsPage& page)
{
    ProviderContainer& scope = page.scope();
    QPointer<SettingsPage> self(&page);
    QList<QWidget*> rows;

    const AppThemeFamily family = scope.read(themeFamilyProvider).state();
    rows.append(SettingsSectionBuilder::buildDropdownSetting(
        {{int(AppThemeFamily::minimal), t("settings.theme_family.minimal")},
            {int(AppThemeFamily::aiCore), t("settings.theme_family.ai_core")}},
        [&scope](std::optional<QVariant> value) {
            if (value) {
                setThemeChoice(scope.read(themeFamilyProvider), AppThemeFamily(value->toInt()));
            }
        },
        t("settings.appearance.theme_family.desc"), t("settings.appearance.theme_family"),
        int(family), QStringLiteral("settings_theme_family_dropdown")));
    if (family == AppThemeFamily::aiCore) {
        rows.append(new AiCoreThemePreview(t("settings.appearance.ai_core_preview", "AI Core 主题预览，空闲状态")));
    }
    rows.append(settingsDivider());

    rows.append(SettingsSectionBuilder::buildDropdownSetting(
        {{int(ThemeMode::system), t("settings.theme.system")},
            {int(ThemeMode::light), t("settings.theme.light")},
            {int(ThemeMode::dark), t("settings.theme.dark")}},
        [&scope](std::optional<QVariant> value) {
            if (value) {
                setThemeChoice(scope.read(themeModeProvider), ThemeMode(value->toInt()));
            }
        },
        t("settings.appearance.theme.desc"), t("settings.appearance.theme"),
        int(scope.read(themeModeProvider).state()), QStringLiteral("settings_theme_mode_dropdown")));
    rows.append(settingsDivider());

    QList<SettingsMenuItem> languages;
    for (Language language : {Language::LANGUAGE_ZH_CN, Language::LANGUAGE_ZH_TW, Language::LANGUAGE_EN_US}) {
        languages.append({int(language), tolvane::tr(AppLanguage::settingsKey(language))});
    }
    rows.append(SettingsSectionBuilder::buildDropdownSetting(languages,
        [&scope](std::optional<QVariant> value) {
            if (!value) {
                return;
            }
            QCoro::Task<bool> setting = scope.read(languageProvider).set(Language(value->toInt()));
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
        },
        t("settings.appearance.language.desc"), t("settings.appearance.language"),
        int(scope.read(languageProvider).state()), QStringLiteral("settings_language_dropdown")));
    rows.append(settingsDivider());

    const AsyncValue<bool>& developer = scope.read(developerModeProvider).state();
    auto* developerRow = SettingsSectionBuilder::buildSwitchSetting(
        developer.isLoading() ? std::function<void(bool)>() : [self](bool on) {
            if (!self) {
                return;
            }
            launchGuarded(self, DeveloperSettingsActions(self->scope()).setDeveloperMode(on), [self](bool stored) {
                if (!stored && self) {
                    self->scope().read(appFeedbackProvider).info(t("settings.developer.mode.local_only"));
                }
            });
        },
        t("settings.developer.mode.desc"), t("settings.developer.mode"), settingFlagOn(developer));
    developerRow->setObjectName(QStringLiteral("settings_developer_mode_switch"));
    rows.append(developerRow);
    rows.append(settingsDivider());

    const AsyncValue<bool>& experimental = scope.read(experimentalFeaturesProvider).state();
    auto* experimentalRow = SettingsSectionBuilder::buildSwitchSetting(
        experimental.isLoading() ? std::function<void(bool)>() : [self](bool on) {
            if (!self) {
                return;
            }
            launchGuarded(self, DeveloperSettingsActions(self->scope()).setExperimentalFeatures(on), [self](bool stored) {
                if (!stored && self) {
                    self->scope().read(appFeedbackProvider).warning(t("settings.experimental.save_failed"));
                }
            });
        },
        t("settings.experimental.desc"), t("settings.experimental.title"),
        settingFlagOn(experimental));
    experimentalRow->setObjectName(QStringLiteral("settings_experimental_features_switch"));
    rows.append(experimentalRow);

    return SettingsSectionBuilder::buildSection(rows, QStringLiteral("palette"), t("settings.appearance.title"),
        QStringLiteral("settings_appearance_section"));
}

} // namespace tolvane
