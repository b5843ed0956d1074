#pragma once

// The texts and numbers the update views derive from the state; no widgets, so they are tested
// without a window. Every text is a translation of its key (the keys carry no built-in default).
//
//   componentName(ClientComponent::nodeAgent)   // tr("settings.about.node_component")
//   failureText(state)                           // message, " (BV-2022)", line break, recovery
//   downloadShare(progress)                      // 0.5 while half downloaded, else nothing

#include "core/client_update/client_update_state.h"

#include <QString>

#include <optional>

namespace tolvane {

QString componentName(ClientComponent component);
QString stageText(UpdateStage stage);
QString failureText(const ClientUpdateState& state);
// The impact line of the install confirmation.
QString impactText(ClientComponent component);
// Bytes ÷ 1048576 with exactly one decimal place.
QString megabytes(qint64 bytes);
// received ÷ total, only while downloading with total ≥ 1.
std::optional<double> downloadShare(const UpdateProgress& progress);
// The whole percentage not above the share × 100.
int downloadPercent(double share);

}  // namespace tolvane
