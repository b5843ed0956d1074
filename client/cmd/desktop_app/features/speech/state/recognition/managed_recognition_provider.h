#pragma once

#include "features/speech/state/recognition/managed_recognition_controller.h"
#include "features/speech/state/recognition/managed_recognition_surface.h"

#include "core/state/provider.h"

namespace tolvane {

// One managed recognition per screen (the subtitle page, the ASR debug tab), living as long as
// the state container; disposal releases what it holds.
extern const NotifierProviderFamily<ManagedRecognitionController, ManagedRecognitionSurface> managedRecognitionProvider;

} // namespace tolvane
