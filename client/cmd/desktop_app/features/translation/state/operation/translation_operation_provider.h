#pragma once

#include "features/translation/state/operation/translation_operation_controller.h"

#include "features/translation/domain/models/translation_entry.h"

#include "core/state/provider.h"

namespace tolvane {

// One operation controller per entry, living as long as the container. It reads the routing
// scope, so a change of scope disposes it (stopping its flight and cancelling the flight's
// plans); the controller built next starts `revoked` when the old one had a flight.
extern const NotifierProviderFamily<TranslationOperationController, TranslationEntry> translationOperationProvider;

} // namespace tolvane
