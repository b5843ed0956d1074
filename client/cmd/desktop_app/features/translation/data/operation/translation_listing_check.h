#pragma once

#include "brivanta/facade/translation/selection.pb.h"

namespace tolvane {

// Throws TranslationFailure(protocol) at the first malformed target: no selection, backend
// UNSPECIFIED, a selection listed before, or a provider selection without provider or model id
// or with a configuration digest that is not 32 bytes. A listing is accepted whole or not at all.
void checkTranslationTargets(
    const google::protobuf::RepeatedPtrField<brivanta::facade::translation::TranslationTarget>& targets);

} // namespace tolvane
