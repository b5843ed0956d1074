#pragma once

// What one preparation controller shows: its phase, the plan it holds, the progress of the
// resource being installed and, after a failed run, the resource that failed.

#include "features/preparation/domain/preparation_plan_snapshot.h"
#include "features/preparation/domain/preparation_progress.h"

#include <QString>

#include <optional>

namespace tolvane {

enum class PreparationPhase {
    selecting,
    planning,
    ready,
    preparing,
    verifying,
    completed,
    failed,
    cancelling,
    cancelled,
    revoked,
};

bool isBusy(PreparationPhase phase);
// The phase's name as written in text keys ("preparation.failed", "preparation.phase_verifying").
QString phaseName(PreparationPhase phase);

struct PreparationState {
    PreparationPhase phase = PreparationPhase::selecting;
    std::optional<PreparationPlanSnapshot> snapshot;
    std::optional<PreparationProgress> progress;
    std::optional<QString> failedResourceId;

    bool busy() const { return isBusy(phase); }

    friend bool operator==(const PreparationState&, const PreparationState&) = default;
};

} // namespace tolvane
