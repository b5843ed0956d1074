#pragma once

// Lists the execution route receipts of one run, page by page (100 per page, 15 s per page),
// under the read authority the reader expects the run to belong to. The server's paging contract
// is checked as the pages arrive; any breach fails the whole listing.
//
//   std::vector<ExecutionRouteReceipt> receipts = co_await routes.listExecutionRoutesForRun(runId,
//       makeExecutionRouteReadAuthority(generation, profileId, spaceId, spaceRevision));

#include "core/services/base_grpc_service.h"
#include "core/utils/app_errors.h"

#include "brivanta/facade/route/route.pb.h"

#include <QCoro/QCoroTask>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace route = brivanta::facade::route;

// Sets the four expected values in order; validates nothing.
route::ExecutionRouteReadAuthority makeExecutionRouteReadAuthority(quint64 profileGeneration,
    const QString& profileId, const QString& spaceId, quint64 spaceRevision);

// The node agent broke the paging contract.
class ExecutionRoutePagingError : public FormatError {
public:
    ExecutionRoutePagingError();
};

// Not empty, no surrounding white space, at most 256 characters.
bool isCanonicalOperationId(const std::string& id);

// The paging rules, one page at a time: cursors advance strictly, receipts repeat only
// byte-for-byte. Throws ExecutionRoutePagingError.
class ExecutionRoutePageChecker {
public:
    // Returns the cursor to continue after, or nullopt on the last page.
    std::optional<route::ExecutionRouteRunCursor> accept(const route::ListExecutionRoutesForRunResponse& page);
    const std::vector<route::ExecutionRouteReceipt>& receipts() const { return receipts_; }

private:
    std::optional<route::ExecutionRouteRunCursor> last_;
    std::map<std::string, std::string> encodedByOperation_;
    std::vector<route::ExecutionRouteReceipt> receipts_;
};

class ExecutionRouteService : public BaseGrpcService {
public:
    static constexpr quint32 kPageSize = 100;
    static constexpr std::chrono::seconds kPageTimeout{15};

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<std::vector<route::ExecutionRouteReceipt>> listExecutionRoutesForRun(QString runId,
        route::ExecutionRouteReadAuthority authority) const;

protected:
    QString serviceName() const override { return QStringLiteral("ExecutionRouteService"); }
};

} // namespace tolvane
