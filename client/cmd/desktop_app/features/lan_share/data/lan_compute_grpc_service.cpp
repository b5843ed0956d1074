/*
 * Sends LAN compute requests to the node agent and maps the replies to domain records. The status
 * stream is handed to openStream with a converter, while the schedule explanation and the receipt
 * page each build a request, await the call under a shared time limit and convert the response.
 * Receipts are paged by a two-part cursor of completion time and execution id, which is checked
 * before the request is built.
 */
#include "features/lan_share/data/lan_compute_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"
#include "core/utils/app_errors.h"

#include <stdexcept>

namespace tolvane {

namespace lc = brivanta::facade::lan_share::comput;

namespace {
// Ends with a slash so that a bare method name can be appended to form the full gRPC path.
constexpr char kService[] = "/brivanta.facade.lan_share.comput.LANComputeService/";
constexpr std::chrono::milliseconds kTimeout{8000};
} // namespace

LanComputeGrpcService& LanComputeGrpcService::instance()
{
    // Built on the first call, and C++ makes that initialization thread-safe.
    static LanComputeGrpcService service(NodeAgentConnector::instance());
    return service;
}

const TaggedLogger& LanComputeGrpcService::logger() const
{
    static const TaggedLogger log(QStringLiteral("LanComputeGrpc"));
    return log;
}

LanStreamHandle LanComputeGrpcService::watchComputeStatus(LanStreamHandlers<ComputeStatusEvent> handlers) const
{
    // The converter captures nothing, so running it for a later event does not depend on this
    // object.
    return openStream<lc::WatchComputeStatusRequest, lc::ComputeStatusEvent>(
        "/brivanta.facade.lan_share.comput.LANComputeService/WatchComputeStatus", lc::WatchComputeStatusRequest(),
        std::move(handlers), [](const lc::ComputeStatusEvent& event) { return ComputeStatusEvent::fromPb(event); });
}

QCoro::Task<ComputeScheduleExplanation> LanComputeGrpcService::explainComputeSchedule(lc::ComputeCostDomain costDomain,
    QString modelId, brivanta::client::common::WorkerType workerType) const
{
    lc::ExplainComputeScheduleRequest request;
    request.set_space_id("");
    request.set_worker_type(workerType);
    request.set_model_id(modelId.toStdString());
    request.set_cost_domain(costDomain);
    auto response = co_await call<lc::ExplainComputeScheduleRequest, lc::ExplainComputeScheduleResponse>(
        std::string(kService) + "ExplainComputeSchedule", std::move(request), kTimeout,
        QStringLiteral("explainComputeSchedule"));
    co_return ComputeScheduleExplanation::fromPb(response);
}

QCoro::Task<LanComputeReceiptAuditPage> LanComputeGrpcService::listLanComputeReceipts(qint64 beforeCompletedAtUnixMs,
    QString beforeExecutionId, int pageSize, QString spaceId) const
{
    // Inside a coroutine a throw is stored in the task, so the caller meets it at co_await and not
    // at the call itself.
    if (pageSize < 1 || pageSize > 200)
        throw std::out_of_range("pageSize must be within 1..200");
    // Trimmed before the cursor check, so an id made of blanks counts as absent.
    const QString cursorId = beforeExecutionId.trimmed();
    // The two sides differ exactly when half a cursor is given: time 0 with no id passes as the
    // first page, while time 0 with id "x", or time 1700 with no id, throws.
    if ((beforeCompletedAtUnixMs == 0) != cursorId.isEmpty())
        throw ArgumentError(QStringLiteral("beforeCompletedAtUnixMs and beforeExecutionId must be provided together"));
    lc::ListLANComputeReceiptsRequest request;
    request.set_space_id(spaceId.toStdString());
    request.set_page_size(pageSize);
    request.set_before_completed_at_unix_ms(beforeCompletedAtUnixMs);
    request.set_before_execution_id(cursorId.toStdString());
    auto response = co_await call<lc::ListLANComputeReceiptsRequest, lc::ListLANComputeReceiptsResponse>(
        std::string(kService) + "ListLANComputeReceipts", std::move(request), kTimeout,
        QStringLiteral("listLanComputeReceipts"));
    LanComputeReceiptAuditPage page;
    page.spaceId = QString::fromStdString(response.space_id());
    page.records = wireRecordList<QList>(response.records(), LanComputeReceiptAuditRecord::fromPb);
    page.hasMore = response.has_more();
    co_return page;
}

} // namespace tolvane
