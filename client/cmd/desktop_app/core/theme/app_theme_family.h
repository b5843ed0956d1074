#pragma once

// The user's theme choices: family, mode and text size, with their stored member names.

#include <QString>
#include <QStringList>

namespace tolvane {

enum class AppThemeFamily { minimal, aiCore };
enum class ThemeMode { system, light, dark };
// This system has a single text size.
enum class FontScale { medium };

// Member names in declaration order: what is stored and what the text forms are built from.
const QStringList& memberNames(AppThemeFamily);
const QStringList& memberNames(ThemeMode);

// "AppThemeFamily.minimal", "FontScale.medium".
QString textForm(AppThemeFamily family);
QString textForm(FontScale scale);

}  // namespace tolvane
