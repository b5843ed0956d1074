/*
 * Defines the storage key and default name of each theme choice.
 */
#include "core/theme/theme_mode_notifier.h"

namespace tolvane {

const Preference<QString>& ThemeModeNotifier::preference()
{
    // Static because the notifier base keeps a reference to it, not a copy.
    static const Preference<QString> pref{QStringLiteral("theme.mode"), QStringLiteral("system")};
    return pref;
}

const Preference<QString>& ThemeFamilyNotifier::preference()
{
    static const Preference<QString> pref{QStringLiteral("theme.family"),
                                          QStringLiteral("minimal")};
    return pref;
}

}  // namespace tolvane
