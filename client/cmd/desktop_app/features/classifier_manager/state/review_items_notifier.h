#pragma once

// The review items waiting for this user's vote, newest first. Fetched once and on refresh; a
// single fetch by id and a vote change the list locally.
//
//   ReviewItem item = co_await scope.read(reviewItemsProvider).getById(reviewId);
//   co_await scope.read(reviewItemsProvider).vote(true, item);

#include "features/classifier_manager/data/classifier_grpc_service.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <QPointer>

namespace tolvane {

class ReviewItemsNotifier final : public Notifier<AsyncValue<QList<ReviewItem>>> {
    Q_OBJECT
public:
    // Fetches at once.
    explicit ReviewItemsNotifier(const ClassifierGrpcService& service);

    void refresh();
    // The listed item without a call; else fetched, listed and returned. Failures propagate.
    QCoro::Task<ReviewItem> getById(QString reviewId);
    // On success the item leaves the list; a failure leaves it listed.
    QCoro::Task<void> vote(bool approve, ReviewItem item);

private:
    static QCoro::Task<void> fetch(QPointer<ReviewItemsNotifier> self, quint64 generation);
    void replaceAll(const QList<ReviewItem>& items);
    QList<ReviewItem> sortedItems() const;
    void publish();

    const ClassifierGrpcService& service_;
    // In insertion order; the published list is sorted.
    QList<ReviewItem> items_;
    quint64 generation_ = 0;
};

} // namespace tolvane
