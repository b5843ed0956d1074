/*
 * Maps a built-in model's preparation state onto a progress bar and two buttons that the caller
 * passes in and keeps.
 */
#include "features/preparation/presentation/builtin_model_preparation_controls.h"

#include <QProgressBar>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int kProgressSteps = 1000;

} // namespace

bool isPreparationRunning(BuiltinModelPreparationPhase phase)
{
    using Phase = BuiltinModelPreparationPhase;
    return phase == Phase::checking || phase == Phase::preparing || phase == Phase::cancelling;
}

void syncPreparationControls(const BuiltinModelPreparationState& state, QProgressBar* progress, QPushButton* prepare,
    QPushButton* cancel)
{
    using Phase = BuiltinModelPreparationPhase;
    const bool running = isPreparationRunning(state.phase);
    progress->setVisible(running);
    if (state.phase == Phase::preparing && state.progress) {
        progress->setRange(0, kProgressSteps);
        // The cast cuts off the rest: a progress of 0.4567 becomes step 456 of 1000.
        progress->setValue(int(*state.progress * kProgressSteps));
    } else {
        // QProgressBar takes the range 0 to 0 as unknown length and shows a moving bar without a
        // value.
        progress->setRange(0, 0);
    }
    prepare->setVisible(state.phase != Phase::ready);
    prepare->setEnabled(!running);
    cancel->setVisible(state.phase == Phase::preparing);
}

} // namespace tolvane
