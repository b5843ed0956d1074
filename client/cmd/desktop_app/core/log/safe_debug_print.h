#pragma once

namespace tolvane {

// Routes every Qt message of the process (qDebug, qWarning ... the framework's own included)
// through the sanitiser to Log::d with the prefix "[debugPrint] ". Acts once per process; the
// entry calls it first thing.
void installSafeDebugPrint();

}  // namespace tolvane
