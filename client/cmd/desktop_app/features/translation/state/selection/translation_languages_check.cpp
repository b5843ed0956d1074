/*
 * Checks a language pair against one target, first by rules that need no catalogue and then, if
 * the catalogue is complete, by a single pass over its languages.
 */
#include "features/translation/state/selection/translation_languages_check.h"

#include "features/translation/domain/models/translation_failure.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

void validateTranslationLanguages(const tl::TranslationTarget& target, const QString& sourceLanguage,
    const QString& targetLanguage)
{
    const auto refuse = [] { throw TranslationFailure(TranslationFailureKind::language); };
    if (sourceLanguage.isEmpty() || targetLanguage.isEmpty() || targetLanguage == kAutoDetectLanguage) {
        refuse();
    }
    const bool autoSource = sourceLanguage == kAutoDetectLanguage;
    if (autoSource && !target.supports_auto_detect()) {
        refuse();
    }
    // A code absent from an incomplete catalogue proves nothing, so the pair passes here.
    if (!target.language_catalog_complete()) {
        return;
    }
    const std::string source = sourceLanguage.toStdString();
    const std::string wanted = targetLanguage.toStdString();
    // Automatic detection has no catalogue entry to find, so it counts as found: with "auto" to
    // "de", only an entry "de" that supports being a target is still needed.
    bool sourceFound = autoSource;
    bool targetFound = false;
    for (const tl::TranslationLanguage& language : target.languages()) {
        sourceFound = sourceFound || (language.supports_source() && language.code() == source);
        targetFound = targetFound || (language.supports_target() && language.code() == wanted);
    }
    if (!sourceFound || !targetFound) {
        refuse();
    }
}

} // namespace tolvane
