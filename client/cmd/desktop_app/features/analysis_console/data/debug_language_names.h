#pragma once

// The language names of the debug reports.

#include "features/analysis_assets/domain/supported_language.h"

#include <QList>
#include <QString>

namespace tolvane {

// The flagged Chinese name of ten codes by exact, case-sensitive match; any other code as is.
QString getLanguageDisplayName(const QString& code);

// Empty for an empty code; else the first listed language's name with exactly that code; else
// getLanguageDisplayName.
QString resolveLanguageNameFromSupportedLanguages(const QString& code, const QList<SupportedLanguage>& languages);

} // namespace tolvane
