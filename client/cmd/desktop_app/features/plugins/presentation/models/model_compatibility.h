#pragma once

// Whether a model suits this machine, in words: the advice lines of its compatibility reasons,
// whether it may still be installed, and the CPU-capable model of the same kind to offer instead
// when the GPU is missing or too small.

#include "brivanta/client/plugins/common/model.pb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

using ModelSnapshotList = std::vector<brivanta::client::plugins::common::ModelSnapshot>;

// Whole MB below 1 GiB, GB with one decimal from there.
QString modelSizeText(std::int64_t bytes);

// Blocked by a reason the user cannot fix by installing (system, device, disk, auxiliary).
bool canInstallModel(const brivanta::client::plugins::common::ModelCompatibility& compatibility);

// One line per distinct reason, never empty.
QStringList compatibilityAdvice(const brivanta::client::plugins::common::ModelCompatibility& compatibility);

// The rank of a fallback candidate: in use, then installed, then recommended.
int cpuFallbackScore(const brivanta::client::plugins::common::ModelSnapshot& candidate);

// The best CPU-capable, compatible, selectable model of the same family, role and category, for
// a model blocked by its device or GPU memory; none otherwise.
std::optional<brivanta::client::plugins::common::ModelSnapshot> cpuFallbackFor(
    const brivanta::client::plugins::common::ModelSnapshot& blocked, const ModelSnapshotList& models);

} // namespace tolvane
