#pragma once

// A review item waiting for the user's vote as a card that opens it: its labels (or its id), the
// submitter, the model and the sample count. Made once per review and set to each new reading of
// it in place; the count follows a switch of language.

#include "features/classifier_manager/domain/classifier_models.h"

#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

class ReviewItemTile : public TappableCard {
    Q_OBJECT
public:
    // `open` is handed the item as the tile shows it when pressed.
    explicit ReviewItemTile(std::function<void(const ReviewItem&)> open, QWidget* parent = nullptr);

    void setItem(const ReviewItem& item);

signals:
    // After each setItem: what the parts are bound to.
    void changed();

private:
    ReviewItem item_;
};

} // namespace tolvane
