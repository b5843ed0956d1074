/*
 * Builds text forms by using the enum value as an index into its name list, so both must keep the
 * same order: aiCore is 1 and gives "AppThemeFamily.aiCore".
 */
#include "core/theme/app_theme_family.h"

namespace tolvane {

const QStringList& memberNames(AppThemeFamily)
{
    static const QStringList names = {QStringLiteral("minimal"), QStringLiteral("aiCore")};
    return names;
}

const QStringList& memberNames(ThemeMode)
{
    static const QStringList names = {QStringLiteral("system"), QStringLiteral("light"),
                                      QStringLiteral("dark")};
    return names;
}

QString textForm(AppThemeFamily family)
{
    return QStringLiteral("AppThemeFamily.") + memberNames(family).at(int(family));
}

QString textForm(FontScale)
{
    return QStringLiteral("FontScale.medium");
}

}  // namespace tolvane
