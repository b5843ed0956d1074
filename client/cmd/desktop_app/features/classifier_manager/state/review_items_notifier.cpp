/*
 * Keeps the items waiting for review and publishes them newest first. items_ holds them unsorted
 * with one entry per review id, and publish() sorts a copy. Loads carry a generation number so
 * that only the latest may write its result, while single lookups and votes change items_ in place
 * once the service has answered.
 */
#include "features/classifier_manager/state/review_items_notifier.h"

#include <algorithm>

namespace tolvane {

ReviewItemsNotifier::ReviewItemsNotifier(const ClassifierGrpcService& service) : service_(service)
{
    fetch(QPointer<ReviewItemsNotifier>(this), ++generation_);
}

void ReviewItemsNotifier::refresh()
{
    // The old list gives way to a loading state at once. If load 1 is still running, this starts
    // load 2; when 1 ends, its number no longer matches and its result or error is dropped.
    setState(AsyncValue<QList<ReviewItem>>::loading());
    fetch(QPointer<ReviewItemsNotifier>(this), ++generation_);
}

QCoro::Task<void> ReviewItemsNotifier::fetch(QPointer<ReviewItemsNotifier> self, quint64 generation)
{
    try {
        const QList<ReviewItem> items = co_await self->service_.listReviewItems();
        if (!self || self->generation_ != generation)
            co_return;
        self->replaceAll(items);
        self->publish();
    } catch (...) {
        if (self && self->generation_ == generation)
            self->setState(AsyncValue<QList<ReviewItem>>::error(std::current_exception()));
    }
}

// For a repeated review id the later item wins but takes the place of the earlier one: A1, B, A2
// becomes A2, B.
void ReviewItemsNotifier::replaceAll(const QList<ReviewItem>& items)
{
    items_.clear();
    for (const ReviewItem& item : items) {
        auto same = std::find_if(items_.begin(), items_.end(),
            [&item](const ReviewItem& kept) { return kept.reviewId == item.reviewId; });
        if (same != items_.end())
            *same = item;
        else
            items_.append(item);
    }
}

QList<ReviewItem> ReviewItemsNotifier::sortedItems() const
{
    QList<ReviewItem> sorted = items_;
    // The sort is stable, so items with the same creation time keep their order from items_.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const ReviewItem& a, const ReviewItem& b) { return a.createdAt > b.createdAt; });
    return sorted;
}

void ReviewItemsNotifier::publish()
{
    setState(AsyncValue<QList<ReviewItem>>::data(sortedItems()));
}

// An item already held is returned without a request and may be older than the service's version.
QCoro::Task<ReviewItem> ReviewItemsNotifier::getById(QString reviewId)
{
    for (const ReviewItem& item : items_) {
        if (item.reviewId == reviewId)
            co_return item;
    }
    QPointer<ReviewItemsNotifier> self(this);
    ReviewItem fetched = co_await service_.getReviewItem(reviewId);
    if (self) {
        // Searched again after the wait, because a load may have added the item meanwhile and
        // appending it would then make a duplicate.
        auto same = std::find_if(self->items_.begin(), self->items_.end(),
            [&fetched](const ReviewItem& kept) { return kept.reviewId == fetched.reviewId; });
        if (same != self->items_.end())
            *same = fetched;
        else
            self->items_.append(fetched);
        self->publish();
    }
    // The caller gets the item even if this notifier was destroyed during the wait; only the local
    // update is skipped.
    co_return fetched;
}

QCoro::Task<void> ReviewItemsNotifier::vote(bool approve, ReviewItem item)
{
    QPointer<ReviewItemsNotifier> self(this);
    // A failed vote throws here, so the item stays in the list and can be voted on again.
    co_await service_.voteReview(approve, item.reviewId);
    if (!self)
        co_return;
    // Removed by id, not by position, as the list may have been reloaded during the wait. If the
    // item is already gone, nothing is removed.
    self->items_.removeIf([&item](const ReviewItem& kept) { return kept.reviewId == item.reviewId; });
    self->publish();
}

} // namespace tolvane
