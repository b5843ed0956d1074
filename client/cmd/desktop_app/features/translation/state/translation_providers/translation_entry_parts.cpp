/*
 * Gathers the provider-held objects of one translation entry and builds requests from them. The
 * selection and directory states are read at each request() call, so a target chosen after the
 * parts were gathered still reaches the next request.
 */
#include "features/translation/state/translation_providers/translation_entry_parts.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/selection/translation_request.h"

#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

brivanta::facade::translation::PrepareTranslationRequest TranslationEntryParts::request(const QString& sourceLanguage,
    const QString& targetLanguage) const
{
    // QPointers turn null once their objects are destroyed, so a call after that fails as a
    // selection failure instead of dereferencing null.
    if (!selection || !directory) {
        throw TranslationFailure(TranslationFailureKind::selection);
    }
    return translationRequest(scope, selection->state(), directory->state(), sourceLanguage, targetLanguage);
}

TranslationEntryParts readTranslationEntry(Ref& ref, TranslationEntry entry)
{
    TranslationEntryParts parts;
    parts.entry = entry;
    parts.scope = ref.read(capabilityRoutingScopeProvider);
    parts.selection = &ref.read(translationSelectionProvider(entry));
    parts.directory = &ref.read(translationDirectoryProvider);
    parts.operation = &ref.read(translationOperationProvider(entry));
    return parts;
}

} // namespace tolvane
