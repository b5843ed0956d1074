/*
 * Turns an entry's choice and two language codes into a prepare request, checking scope,
 * directory, target and languages in that order, so the first check that fails decides the failure
 * kind.
 */
#include "features/translation/state/selection/translation_request.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/translation_scope.h"
#include "features/translation/state/selection/translation_languages_check.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

tl::PrepareTranslationRequest translationRequest(const std::optional<CapabilityRoutingScope>& scope,
    const TranslationChoice& choice, const AsyncValue<TranslationDirectory>& directory, const QString& sourceLanguage,
    const QString& targetLanguage)
{
    if (!scope) {
        throw TranslationFailure(TranslationFailureKind::scope);
    }
    // A choice is kept while the directory reloads or after it fails, so having one is not enough
    // here. The value is read last, once it is known to be present.
    if (!choice.selection || directory.isLoading() || directory.hasError() || !directory.hasValue()
        || !(directory.value().scope() == *scope)) {
        throw TranslationFailure(TranslationFailureKind::selection);
    }
    // The target is looked up again in the current directory, since the languages are checked
    // against its present entry.
    const auto target = directory.value().matching(*choice.selection);
    if (!target || !target->selectable()) {
        throw TranslationFailure(TranslationFailureKind::selection);
    }
    validateTranslationLanguages(*target, sourceLanguage, targetLanguage);
    tl::PrepareTranslationRequest request;
    *request.mutable_scope() = translationScope(*scope);
    *request.mutable_selection() = *choice.selection;
    request.set_source_language(sourceLanguage.toStdString());
    request.set_target_language(targetLanguage.toStdString());
    return request;
}

} // namespace tolvane
