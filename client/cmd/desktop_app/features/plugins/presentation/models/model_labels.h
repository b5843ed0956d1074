#pragma once

// The words of a model tile: the texts of a model's family, role, category, precision,
// quantization, device, recommendation and runtime status, and the chips of its descriptor.
// Values without a text of their own read "未指定" (the runtime status: "状态未知").

#include "brivanta/client/plugins/common/model.pb.h"

#include <QString>
#include <QStringList>

namespace tolvane {

QString modelFamilyLabel(int family);
QString modelRoleLabel(int role);
QString modelCategoryLabel(int category);
QString modelPrecisionLabel(int precision);
QString modelQuantizationLabel(int quantization);
QString modelDeviceLabel(int device);
QString modelRecommendationLabel(int recommendation);
QString modelRuntimeStatusLabel(int status);

struct ModelChip {
    QString label;
    QString glyph;
    bool operator==(const ModelChip&) const = default;
};

// The chips of a tile, in their order: family, role, category, parameters, size, precision,
// quantization, devices, licence, memory, GPU memory, disk, recommendation, languages.
std::vector<ModelChip> modelChips(const brivanta::client::plugins::common::ModelSnapshot& snapshot);

// "依赖：语音活动检测（必需）、标点（可选）", empty when the model has no dependencies.
QString modelDependencyLine(const brivanta::client::plugins::common::ModelDescriptor& descriptor);

} // namespace tolvane
