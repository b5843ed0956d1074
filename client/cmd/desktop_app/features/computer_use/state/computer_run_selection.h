#pragma once

// Which tools a run of a thread may use as far as computer use goes: the agent gets its two
// computer tools only while it owns an open session of that space and thread, never otherwise.
//
//   QStringList tools = selectComputerRunTools(controller.state(), project.selectedToolIds);

#include "features/computer_use/state/computer_state.h"

#include <QStringList>

namespace tolvane {

inline const QString kComputerObserveTool = QStringLiteral("builtin/computer_observe");
inline const QString kComputerActTool = QStringLiteral("builtin/computer_act");

// The ids without the computer tools, in order and without repeats; then both computer tools when
// the agent owns an open session.
QStringList selectComputerRunTools(const ComputerState& state, const QStringList& toolIds);

} // namespace tolvane
