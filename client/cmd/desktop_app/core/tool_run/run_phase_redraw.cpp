#include "core/tool_run/run_phase_redraw.h"

#include <QObject>

#include <utility>

namespace tolvane {

void redrawOnRunPhase(ToolRunBase& run, QObject* owner, std::function<void()> redraw)
{
    QObject::connect(&run, &NotifierBase::changed, owner, [&run, drawn = run.status().phase, redraw = std::move(redraw)]() mutable {
        const ToolRunPhase phase = run.status().phase;
        if (std::exchange(drawn, phase) != phase) {
            redraw();
        }
    });
}

}  // namespace tolvane
