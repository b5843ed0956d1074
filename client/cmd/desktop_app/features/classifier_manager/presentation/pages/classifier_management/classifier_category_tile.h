#pragma once

// One of the user's categories as a card: its label chips with an edit/delete menu, the model,
// the sample count and whether it was shared.

#include "features/classifier_manager/domain/classifier_models.h"

#include <functional>

class QWidget;

namespace tolvane {

QWidget* classifierCategoryTile(const CategoryEntry& entry, std::function<void()> onEdit,
    std::function<void()> onDelete);

} // namespace tolvane
