#pragma once

// The box a model tile shows when the model does not suit this machine: the advice lines and,
// for a model held back by its device or GPU memory, the CPU-capable model to use instead (its
// in-use or installing line, or a button that installs or enables it).

#include "features/plugins/presentation/models/model_compatibility.h"

#include <functional>

class QWidget;

namespace tolvane {

struct ModelFallbackActions {
    std::function<void(const brivanta::client::plugins::common::ModelSnapshot&)> install;
    std::function<void(const brivanta::client::plugins::common::ModelSnapshot&)> enable;
};

QWidget* modelCompatibilityNotice(const brivanta::client::plugins::common::ModelSnapshot& snapshot,
    const ModelSnapshotList& models, ModelFallbackActions actions);

} // namespace tolvane
