#pragma once

// The review items waiting for this user's vote, newest first, each opening its dialog. A review
// id handed in (from a notification link) opens that item once, fetching it when it is not
// listed; handing the same id again does nothing.

#include "features/classifier_manager/domain/classifier_models.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class ReviewItemTile;

class ReviewItemPanel : public QWidget {
    Q_OBJECT
public:
    ReviewItemPanel(ProviderContainer& scope, std::optional<QString> reviewId, QWidget* parent = nullptr);

    void setReviewId(std::optional<QString> reviewId);

private:
    enum class Showing { loading, failed, empty, items };
    Showing showing() const;
    void showItems();
    void maybeOpenInitialReview();
    void openReview(const ReviewItem& item);

    ProviderContainer& scope_;
    std::optional<QString> reviewId_;
    std::optional<QString> openedReviewId_;
    QVBoxLayout* tileColumn_ = nullptr;   // the refresh row, then one tile per review
    // One tile per review, kept by its id.
    std::unique_ptr<KeyedWidgets<ReviewItem, ReviewItemTile>> tiles_;
    Subscription itemsWatch_;
};

} // namespace tolvane
