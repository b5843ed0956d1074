#pragma once

// For a page that draws by its run's phase (a start button that turns busy, tiles that lose their
// remove buttons while a run goes, a cancel shown only while the work runs): `redraw` is called
// each time the run enters another phase, while `owner` is there, and never for a progress tick
// or a change of readiness. It is not told which phase came, so an end is never told here: the
// run's own `onEnd` (or, for a one-file page, its tool's end part) tells it, once.
//
//   redrawOnRunPhase(*run_, this, [this] { rebuildFiles(); });

#include "core/tool_run/tool_run.h"

#include <functional>

class QObject;

namespace tolvane {

void redrawOnRunPhase(ToolRunBase& run, QObject* owner, std::function<void()> redraw);

}  // namespace tolvane
