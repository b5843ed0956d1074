/*
 * Fetches a run's execution route receipts page by page and returns them as one list, or throws
 * without a partial result. One ExecutionRoutePageChecker serves the whole listing: each reply
 * goes through accept, and the cursor it returns starts the next request until there is none. The
 * checker judges a page against the cursors and receipts before it, so pages must reach it in the
 * order they were fetched.
 */
#include "core/services/capability/execution_route_service.h"

namespace tolvane {

namespace {

constexpr std::size_t kMaxOperationIdLength = 256;

[[noreturn]] void breach()
{
    throw ExecutionRoutePagingError();
}

bool isAfter(const route::ExecutionRouteRunCursor& next, const route::ExecutionRouteRunCursor& previous)
{
    // Time decides first and the id only breaks ties: (1000, "b") comes after (1000, "a"), and
    // (1001, "a") after both. An equal cursor does not count as after.
    if (next.created_at_unix_milliseconds() != previous.created_at_unix_milliseconds()) {
        return next.created_at_unix_milliseconds() > previous.created_at_unix_milliseconds();
    }
    return next.operation_id() > previous.operation_id();
}

} // namespace

ExecutionRoutePagingError::ExecutionRoutePagingError()
    : FormatError(QStringLiteral("execution route listing broke the paging contract"))
{
}

route::ExecutionRouteReadAuthority makeExecutionRouteReadAuthority(quint64 profileGeneration,
    const QString& profileId, const QString& spaceId, quint64 spaceRevision)
{
    route::ExecutionRouteReadAuthority authority;
    authority.set_expected_profile_id(profileId.toStdString());
    authority.set_expected_profile_generation(profileGeneration);
    authority.set_expected_space_id(spaceId.toStdString());
    authority.set_expected_space_revision(spaceRevision);
    return authority;
}

bool isCanonicalOperationId(const std::string& id)
{
    // Length is counted in bytes. The round trip through QString also rejects invalid UTF-8, whose
    // replacement characters encode to different bytes.
    return !id.empty() && id.size() <= kMaxOperationIdLength
        && QString::fromStdString(id).trimmed().toStdString() == id;
}

std::optional<route::ExecutionRouteRunCursor> ExecutionRoutePageChecker::accept(
    const route::ListExecutionRoutesForRunResponse& page)
{
    for (const route::ExecutionRouteReceipt& receipt : page.receipts()) {
        if (!receipt.has_decision() || !receipt.decision().has_operation()) {
            breach();
        }
        const std::string& operationId = receipt.decision().operation().operation_id();
        if (!isCanonicalOperationId(operationId)) {
            breach();
        }
        const std::string encoded = receipt.SerializeAsString();
        // emplace leaves the first encoding in place when the id is known. An identical repeat is
        // then skipped, so the receipt is listed once; a differing one fails the listing.
        const auto [known, inserted] = encodedByOperation_.emplace(operationId, encoded);
        if (!inserted) {
            if (known->second != encoded) {
                breach();
            }
            continue;
        }
        receipts_.push_back(receipt);
    }
    if (!page.has_next()) {
        return std::nullopt;
    }
    const route::ExecutionRouteRunCursor& next = page.next();
    // The first cursor has no predecessor to beat. Later ones must move strictly forward, so a
    // repeated cursor ends in a breach rather than an endless loop.
    if (next.created_at_unix_milliseconds() <= 0 || !isCanonicalOperationId(next.operation_id())
        || (last_ && !isAfter(next, *last_))) {
        breach();
    }
    last_ = next;
    return next;
}

QCoro::Task<std::vector<route::ExecutionRouteReceipt>> ExecutionRouteService::listExecutionRoutesForRun(QString runId,
    route::ExecutionRouteReadAuthority authority) const
{
    ExecutionRoutePageChecker checker;
    std::optional<route::ExecutionRouteRunCursor> after;
    do {
        route::ListExecutionRoutesForRunRequest request;
        request.set_run_id(runId.toStdString());
        *request.mutable_authority() = authority;
        request.set_page_size(kPageSize);
        if (after) {
            *request.mutable_after() = *after;
        }
        // The deadline applies to each page, so three pages may take up to 45 s together.
        auto call = callUnary<route::ListExecutionRoutesForRunRequest, route::ListExecutionRoutesForRunResponse>(
            "/brivanta.facade.route.ExecutionRouteService/ListExecutionRoutesForRun", std::move(request),
            createCallOptions(kPageTimeout));
        const auto page = co_await call;
        after = checker.accept(page);
    } while (after);
    co_return checker.receipts();
}

} // namespace tolvane
