#pragma once

// Qt's own texts (its file and colour dialogs, the text fields' context menus) in the app's
// language: the translator of the Qt base module for the locale, replacing the previous one.
// A language Qt has no table for keeps Qt's English.

#include <QLocale>

namespace tolvane {

void applyQtTranslations(const QLocale& locale);

}  // namespace tolvane
