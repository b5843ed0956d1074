/*
 * Reads a run's receipt listing page by page and hands out views only after the last page, so a
 * failure on any page yields no partial list. listForRun wraps readAll and turns whatever is
 * thrown into an ExecutionRouteFailure. readAll asks readPage for raw bytes, checks the parsed
 * reply and the raw receipt payloads against each other, and maps the kept payloads at the end.
 * Pages are read strictly one after another, because each request carries the cursor of the page
 * before.
 */
#include "features/run_workspace/routes/data/execution_route_grpc_gateway.h"

#include "core/log/tagged_logger.h"
#include "features/run_workspace/routes/domain/canonical_wire.h"
#include "features/run_workspace/routes/domain/map_execution_route_receipt.h"
#include "features/run_workspace/routes/domain/route_identifiers.h"

#include <grpcpp/support/byte_buffer.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace tolvane {

namespace {

namespace route = brivanta::facade::route;

const TaggedLogger logger(QStringLiteral("ExecutionRoutes"));

// Where the receipts sit in a reply page.
constexpr int kReceiptsField = 1;

// Every listing rule goes through here, so a single breach ends the whole listing as
// protocolViolation instead of skipping the offending receipt.
void require(bool condition)
{
    if (!condition) {
        throw ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation);
    }
}

QByteArray bytesOf(const grpc::ByteBuffer& buffer)
{
    std::vector<grpc::Slice> slices;
    QByteArray bytes;
    if (!buffer.Dump(&slices).ok()) {
        return bytes;
    }
    // A buffer may hold the message in several slices; joined in order they are the serialized
    // reply.
    for (const grpc::Slice& slice : slices) {
        bytes.append(reinterpret_cast<const char*>(slice.begin()), static_cast<qsizetype>(slice.size()));
    }
    return bytes;
}

route::ListExecutionRoutesForRunRequest pageRequest(const ExecutionRouteAuthority& authority,
    const std::optional<route::ExecutionRouteRunCursor>& after)
{
    route::ListExecutionRoutesForRunRequest request;
    request.set_run_id(authority.runId.toStdString());
    auto* read = request.mutable_authority();
    read->set_expected_profile_id(authority.identityScope.profileId.toStdString());
    read->set_expected_profile_generation(static_cast<std::uint64_t>(authority.identityScope.profileGeneration));
    read->set_expected_space_id(authority.spaceId.toStdString());
    // An authority from selectExecutionRouteAuthority has a revision above 0, so the cast to
    // unsigned keeps its value.
    read->set_expected_space_revision(static_cast<std::uint64_t>(authority.spaceRevision));
    request.set_page_size(ExecutionRouteGrpcGateway::kPageSize);
    // The first page is asked for without a cursor.
    if (after) {
        *request.mutable_after() = *after;
    }
    return request;
}

// A cursor that is valid, unused and strictly after the previous one.
void checkCursor(const route::ExecutionRouteRunCursor& next, const std::optional<route::ExecutionRouteRunCursor>& previous,
                 const std::set<std::pair<std::int64_t, std::string>>& used)
{
    require(next.created_at_unix_milliseconds() > 0 && canonicalRouteId(next.operation_id()));
    require(!used.contains({next.created_at_unix_milliseconds(), next.operation_id()}));
    // The time decides first and the operation id breaks ties. With ids shortened to letters,
    // (1000, "b") may be followed by (1000, "c") or (1001, "a"), but not by (1000, "a"). The first
    // cursor has nothing to be compared with.
    if (previous) {
        require(next.created_at_unix_milliseconds() > previous->created_at_unix_milliseconds()
                || (next.created_at_unix_milliseconds() == previous->created_at_unix_milliseconds()
                    && next.operation_id() > previous->operation_id()));
    }
}

}  // namespace

// The authority is taken by value because the coroutine keeps its own copy across suspensions,
// when a caller's object may be gone.
QCoro::Task<QList<ExecutionRouteReceiptView>> ExecutionRouteGrpcGateway::listForRun(ExecutionRouteAuthority authority)
{
    try {
        QCoro::Task<QList<ExecutionRouteReceiptView>> reading = readAll(authority);
        // Awaited inside the try block: a bare return of the task would let its exceptions pass
        // the handlers below.
        co_return co_await reading;
    } catch (const ExecutionRouteFailure& failure) {
        // This handler stands before the catch-all so that a failure keeps its own code, such as
        // timeout, rather than becoming internal.
        logger.w(QStringLiteral("route listing of a run failed: %1").arg(QLatin1String(failure.what())));
        throw;
    } catch (const CanonicalWireError&) {
        logger.w(QStringLiteral("route listing of a run failed: malformed page"));
        throw ExecutionRouteFailure(ExecutionRouteFailureCode::protocolViolation);
    } catch (...) {
        logger.w(QStringLiteral("route listing of a run failed: internal"), {.error = LogError(std::current_exception())});
        throw ExecutionRouteFailure(ExecutionRouteFailureCode::internal);
    }
}

QCoro::Task<QByteArray> ExecutionRouteGrpcGateway::readPage(route::ListExecutionRoutesForRunRequest request)
{
    auto target = channel();
    // Not callUnary: the reply is read as raw bytes, and a failure becomes an ExecutionRouteFailure code.
    auto call = unaryWhileAlive<route::ListExecutionRoutesForRunRequest, grpc::ByteBuffer>(std::move(target),
        kListExecutionRoutesForRun, std::move(request), withClientInterceptors(createCallOptions(kPageTimeout)));
    auto result = co_await call;
    if (!result.ok()) {
        // Logged, and the sign-in prompt raised where due, by the shared mapping; the code is ours.
        (void)handleGrpcError(result.status);
        throw mapRouteGrpcFailure(static_cast<int>(result.status.error_code()));
    }
    co_return bytesOf(result.response);
}

QCoro::Task<QList<ExecutionRouteReceiptView>> ExecutionRouteGrpcGateway::readAll(ExecutionRouteAuthority authority)
{
    // Both outlive a single page: firstSeen finds repeats across pages, while kept holds the order
    // of first appearance, which is the order of the result.
    std::map<std::string, QByteArray> firstSeen;
    QList<QByteArray> kept;
    std::set<std::pair<std::int64_t, std::string>> usedCursors;
    std::optional<route::ExecutionRouteRunCursor> previous;

    for (int page = 0;; ++page) {
        // Checked before the request goes out: pages 0 to 999 are read, and a listing that still
        // continues fails without asking for a page 1000.
        require(page < kMaxPages);
        QCoro::Task<QByteArray> reading = readPage(pageRequest(authority, previous));
        const QByteArray pageBytes = co_await reading;
        route::ListExecutionRoutesForRunResponse response;
        require(response.ParseFromArray(pageBytes.constData(), static_cast<int>(pageBytes.size())));
        const QList<QByteArray> receiptWires = wireFieldPayloads(pageBytes, kReceiptsField);
        // Equal counts let one index address both the parsed receipt and its received bytes below.
        // A receipts field with another wire type is absent from both.
        require(receiptWires.size() == response.receipts_size());

        for (int index = 0; index < response.receipts_size(); ++index) {
            const auto& receipt = response.receipts(index);
            require(receipt.has_decision() && receipt.decision().has_operation());
            const std::string& operationId = receipt.decision().operation().operation_id();
            require(canonicalRouteId(operationId));
            const QByteArray& wire = receiptWires.at(index);
            const auto found = firstSeen.find(operationId);
            if (found != firstSeen.end()) {
                // Only a repeat of exactly the same bytes is harmless.
                require(found->second == wire);
                continue;
            }
            firstSeen.emplace(operationId, wire);
            kept.append(wire);
        }

        // Mapping waits until the listing is complete, and one receipt that fails to map fails the
        // whole read.
        if (!response.has_next()) {
            QList<ExecutionRouteReceiptView> views;
            views.reserve(kept.size());
            for (const QByteArray& wire : kept) {
                views.append(mapExecutionRouteReceipt(wire, authority));
            }
            co_return views;
        }
        // The check must come before the insert, or the cursor would be found among the used ones
        // and refused. A page without receipts may still carry a next cursor.
        checkCursor(response.next(), previous, usedCursors);
        usedCursors.insert({response.next().created_at_unix_milliseconds(), response.next().operation_id()});
        previous = response.next();
    }
}

}  // namespace tolvane
