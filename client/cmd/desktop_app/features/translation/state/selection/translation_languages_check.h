#pragma once

#include "brivanta/facade/translation/selection.pb.h"

#include <QString>

namespace tolvane {

inline const QString kAutoDetectLanguage = QStringLiteral("auto");

// Throws TranslationFailure(language) unless the pair fits the target: both codes set, the target
// code not "auto", "auto" as source only with auto-detection, and (with a complete catalogue)
// the source among the source languages and the target among the target languages. Equal codes
// are not refused here.
void validateTranslationLanguages(const brivanta::facade::translation::TranslationTarget& target,
    const QString& sourceLanguage, const QString& targetLanguage);

} // namespace tolvane
