#pragma once

// The theme choices as providers of the app's root scope; they live as long as the app.

#include "core/persistence/app_preferences.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_mode_notifier.h"

namespace tolvane {

// The store both choices are kept in; tests override it with an in-memory store.
inline const Provider<PreferenceStore*> themePreferencesProvider{
    "themePreferencesProvider", [](Ref&) { return &appPreferences(); }};

inline const NotifierProvider<ThemeModeNotifier> themeModeProvider{
    "themeModeProvider",
    [](Ref& ref) {
        PreferenceStore* store = ref.read(themePreferencesProvider);
        return std::make_unique<ThemeModeNotifier>([store]() -> PreferenceStore& { return *store; });
    },
    {&themePreferencesProvider}};

inline const NotifierProvider<ThemeFamilyNotifier> themeFamilyProvider{
    "themeFamilyProvider",
    [](Ref& ref) {
        PreferenceStore* store = ref.read(themePreferencesProvider);
        return std::make_unique<ThemeFamilyNotifier>([store]() -> PreferenceStore& { return *store; });
    },
    {&themePreferencesProvider}};

inline const Provider<QRgb> themeSeedColorProvider{
    "themeSeedColorProvider", [](Ref&) { return defaultThemeSeedColor; }};

inline const Provider<FontScale> fontScaleProvider{
    "fontScaleProvider", [](Ref&) { return FontScale::medium; }};

}  // namespace tolvane
