#pragma once

#include "features/speech/data/recognition/managed_recognition_phase.h"

#include <QString>

namespace tolvane {

// The user text of a recognition phase, from the translation tables.
QString managedRecognitionPhaseLabel(ManagedRecognitionPhase phase);

} // namespace tolvane
