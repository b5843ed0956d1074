#pragma once

// The compute receipts loaded so far, newest first: the first page of 50 when first read and on
// refresh(), further pages behind the last record's cursor on loadMore(). A failed further page
// keeps the records and sets loadMoreError; a failed first page is the error state.
//
//   auto& audit = ref.read(lanComputeAuditProvider);
//   audit.loadMore();          // nothing while a page loads, without records or without more

#include "features/lan_share/domain/compute_receipt.h"

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

struct LanComputeAuditState {
    QString spaceId;
    QList<LanComputeReceiptAuditRecord> records;
    bool hasMore = false;
    bool loadingMore = false;
    QString loadMoreError;

    friend bool operator==(const LanComputeAuditState&, const LanComputeAuditState&) = default;
};

struct LanComputeReceiptPageRequest {
    QString spaceId;
    int pageSize = 50;
    qint64 beforeCompletedAtUnixMs = 0;
    QString beforeExecutionId;
};

using LanComputeReceiptPageLoader = std::function<QCoro::Task<LanComputeReceiptAuditPage>(LanComputeReceiptPageRequest)>;

class LanComputeAuditNotifier final : public AsyncValueNotifier<LanComputeAuditState> {
public:
    static constexpr int kPageSize = 50;

    explicit LanComputeAuditNotifier(LanComputeReceiptPageLoader loader);

    void refresh();
    void loadMore();

private:
    QCoro::Task<LanComputeAuditState> loadFirstPage();
    QCoro::Task<void> fetchNext(LanComputeAuditState base, int epoch);

    LanComputeReceiptPageLoader loader_;
    int epoch_ = 0;
};

} // namespace tolvane
