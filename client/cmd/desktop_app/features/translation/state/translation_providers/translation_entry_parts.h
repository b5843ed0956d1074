#pragma once

// What a tab's state holder needs of its entry: the routing scope, the chosen target, the target
// directory and the entry's operation. All of them are rebuilt only when the scope changes, which
// rebuilds the tab's holder too, so the holder keeps them for its lifetime.
//
//   const TranslationEntryParts parts = readTranslationEntry(ref, TranslationEntry::text);
//   auto request = parts.request(source, target);    // throws translation failures
//   co_await parts.operation->run({request});

#include "features/translation/state/operation/translation_operation_provider.h"
#include "features/translation/state/selection/translation_selection_controller.h"

#include "features/translation/domain/models/translation_entry.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QPointer>

namespace tolvane {

struct TranslationEntryParts {
    TranslationEntry entry = TranslationEntry::text;
    std::optional<CapabilityRoutingScope> scope;
    QPointer<TranslationSelectionController> selection;
    QPointer<TranslationDirectoryNotifier> directory;
    QPointer<TranslationOperationController> operation;

    // translationRequest for this entry and the two codes.
    brivanta::facade::translation::PrepareTranslationRequest request(const QString& sourceLanguage,
        const QString& targetLanguage) const;
};

TranslationEntryParts readTranslationEntry(Ref& ref, TranslationEntry entry);

// The providers readTranslationEntry reads, for a holder's dependency list.
#define TOLVANE_TRANSLATION_ENTRY_DEPENDENCIES                                                     \
    &capabilityRoutingScopeProvider, &translationSelectionProvider, &translationDirectoryProvider, \
        &translationOperationProvider

} // namespace tolvane
