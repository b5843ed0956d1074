/*
 * Binds the generic preference notifier to the two theme enumerations, each with its own stored
 * key.
 */
#pragma once

#include "core/theme/app_theme_family.h"
#include "core/theme/theme_preference_notifier.h"

namespace tolvane {

// "theme.mode": system (default), light or dark.
class ThemeModeNotifier : public ThemePreferenceNotifier<ThemeMode> {
public:
    // preference() runs before the base is constructed, which is sound only because it is static.
    explicit ThemeModeNotifier(ThemeStoreSource store)
        : ThemePreferenceNotifier(preference(), std::move(store))
    {
    }

    static const Preference<QString>& preference();
};

// "theme.family": minimal (default) or aiCore.
class ThemeFamilyNotifier : public ThemePreferenceNotifier<AppThemeFamily> {
public:
    explicit ThemeFamilyNotifier(ThemeStoreSource store)
        : ThemePreferenceNotifier(preference(), std::move(store))
    {
    }

    // A default that names no member would fall back to the enumeration's first value.
    static const Preference<QString>& preference();
};

}  // namespace tolvane
