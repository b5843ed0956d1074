#pragma once

// The tools the owner's own agent may use, which bound what a guest can be granted: loading,
// failed with a retry, empty, or a collapsed row that lists every tool.

class QWidget;

namespace tolvane {

class AvailableToolsNotifier;

QWidget* ownerCapabilityCard(AvailableToolsNotifier& tools);

} // namespace tolvane
