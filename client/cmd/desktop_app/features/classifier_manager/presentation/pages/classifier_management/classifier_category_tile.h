#pragma once

// One of the user's categories as a card: its label chips with an edit/delete menu, the model,
// the sample count and whether it was shared. Made once per category and set to each new reading
// of it in place; its texts follow a switch of language.

#include "features/classifier_manager/domain/classifier_models.h"

#include "core/widgets/cards/tinted_box.h"

#include <functional>

namespace tolvane {

class ClassifierCategoryTile : public TintedBox {
    Q_OBJECT
public:
    ClassifierCategoryTile(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent = nullptr);

    void setEntry(const CategoryEntry& entry);

signals:
    // After each setEntry: what the parts are bound to.
    void changed();

private:
    CategoryEntry entry_;
};

} // namespace tolvane
