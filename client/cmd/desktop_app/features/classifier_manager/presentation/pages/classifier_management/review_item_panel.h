#pragma once

// The review items waiting for this user's vote, newest first, each opening its dialog. A review
// id handed in (from a notification link) opens that item once, fetching it when it is not
// listed; handing the same id again does nothing.

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
struct ReviewItem;

class ReviewItemPanel : public QWidget {
    Q_OBJECT
public:
    ReviewItemPanel(ProviderContainer& scope, std::optional<QString> reviewId, QWidget* parent = nullptr);

    void setReviewId(std::optional<QString> reviewId);

private:
    void rebuild();
    void maybeOpenInitialReview();
    void openReview(const ReviewItem& item);

    ProviderContainer& scope_;
    std::optional<QString> reviewId_;
    std::optional<QString> openedReviewId_;
    QVBoxLayout* list_;
    Subscription itemsWatch_;
};

} // namespace tolvane
