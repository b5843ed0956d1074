/*
 * Loads compute receipts page by page. refresh() starts over with the first page through the base
 * class, while loadMore() shows a loading flag and lets fetchNext() append to a copy of the state.
 * The epoch ties the two together.
 */
#include "features/lan_share/state/lan_compute_audit_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane {

LanComputeAuditNotifier::LanComputeAuditNotifier(LanComputeReceiptPageLoader loader) : loader_(std::move(loader))
{
    refresh();
}

void LanComputeAuditNotifier::refresh()
{
    // Makes a further page still under way stale, so its result is dropped.
    ++epoch_;
    load(loadFirstPage());
}

QCoro::Task<LanComputeAuditState> LanComputeAuditNotifier::loadFirstPage()
{
    LanComputeReceiptAuditPage page = co_await loader_(LanComputeReceiptPageRequest{});
    co_return LanComputeAuditState{page.spaceId, page.records, page.hasMore, false, {}};
}

void LanComputeAuditNotifier::loadMore()
{
    const AsyncValue<LanComputeAuditState>& current = state();
    if (current.isLoading() || current.hasError() || !current.hasValue())
        return;
    const LanComputeAuditState& value = current.value();
    if (value.records.isEmpty() || !value.hasMore || value.loadingMore)
        return;
    // Copied before setState(), which replaces the state that value refers to.
    LanComputeAuditState base = value;
    LanComputeAuditState loading = base;
    loading.loadingMore = true;
    loading.loadMoreError.clear();
    setState(AsyncValue<LanComputeAuditState>::data(loading));
    launchGuarded(fetchNext(std::move(base), epoch_));
}

QCoro::Task<void> LanComputeAuditNotifier::fetchNext(LanComputeAuditState base, int epoch)
{
    // The notifier may be destroyed while the loader is awaited; self is tested before any member
    // is touched again.
    QPointer<LanComputeAuditNotifier> self(this);
    // The cursor needs a last record, which loadMore() ensures.
    const LanComputeReceiptAuditRecord& last = base.records.last();
    LanComputeReceiptPageRequest request{base.spaceId, kPageSize, last.completedAtUnixMs, last.executionId};
    LanComputeAuditState next = base;
    next.loadingMore = false;
    next.loadMoreError.clear();
    try {
        LanComputeReceiptAuditPage page = co_await loader_(std::move(request));
        next.spaceId = page.spaceId;
        next.records.append(page.records);
        next.hasMore = page.hasMore;
    } catch (...) {
        // The records and hasMore stay as they were, so loadMore() can try the same page again.
        next.loadMoreError = publicErrorMessage(std::current_exception());
    }
    // A refresh started meanwhile owns the state now.
    if (!self || epoch != epoch_)
        co_return;
    setState(AsyncValue<LanComputeAuditState>::data(std::move(next)));
}

} // namespace tolvane
