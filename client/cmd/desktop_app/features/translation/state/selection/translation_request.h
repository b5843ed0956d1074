#pragma once

#include "features/translation/state/selection/translation_selection_controller.h"

#include "brivanta/facade/translation/plan.pb.h"

namespace tolvane {

// A new prepare request for the entry's chosen target and the two codes, with scope, selection
// and languages set; the caller adds the input. Throws TranslationFailure(scope) without a scope,
// (selection) without a usable chosen target in a present directory of that scope, and
// (language) for a pair the target refuses.
brivanta::facade::translation::PrepareTranslationRequest translationRequest(
    const std::optional<CapabilityRoutingScope>& scope, const TranslationChoice& choice,
    const AsyncValue<TranslationDirectory>& directory, const QString& sourceLanguage, const QString& targetLanguage);

} // namespace tolvane
