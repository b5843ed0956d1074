#pragma once

// The visual channel's image picker: the file dialog over the panel, then the chosen file read
// within the size limit (readVisualQueryImage).
//
//   VisualImagePicker pick = scope.read(visualImagePickerProvider);
//   std::optional<VisualImageQuery> query = co_await pick(panel);      // none when dismissed

#include "features/knowledge/data/visual/visual_records.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

// Yields the picked image, none when dismissed; fails with "Image must be at most 32 MiB".
using VisualImagePicker = std::function<QCoro::Task<std::optional<VisualImageQuery>>(QWidget* parent)>;

extern const Provider<VisualImagePicker> visualImagePickerProvider;

} // namespace tolvane
