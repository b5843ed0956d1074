#pragma once

#include "features/translation/state/operation/translation_phase.h"

#include "features/translation/domain/models/frozen_translation.h"

#include "brivanta/facade/translation/execution.pb.h"
#include "brivanta/facade/translation/plan.pb.h"

#include <QList>

#include <exception>

namespace tolvane {

// What the operation of one entry publishes. `completed` and `total` count plans prepared (while
// preparing), the plan executing and the plans of the flight (while executing), and the results
// (when completed); 0 otherwise.
struct TranslationOperationState {
    TranslationPhase phase = TranslationPhase::idle;
    QList<Frozen<brivanta::facade::translation::PreparedTranslation>> plans;
    int completed = 0;
    int total = 0;
    std::exception_ptr failure;
    QList<Frozen<brivanta::facade::translation::TranslationOperation>> observed;
    bool querying = false;

    bool busy() const { return isBusyTranslationPhase(phase); }
    bool operator==(const TranslationOperationState& other) const = default;
};

} // namespace tolvane
