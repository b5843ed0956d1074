/*
 * Turns the app's memory operations into calls on the project service and maps the replies into
 * plain values. Each operation that makes a call asks for the channel first and then builds its
 * request, so a refused argument ends the operation before anything is sent. Both listings share
 * `listRequest` and `fetchPage`, with a `ProjectMemoryPages` that lives as long as one listing. An
 * import takes two steps: the preview hands back the file's bytes with the plan, and the import
 * sends those bytes again and compares the applied plan with the previewed one.
 */
#include "features/chat/operations/project_memory_service.h"

#include "features/chat/operations/operation_calls.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/projects/project_memory_pages.h"
#include "features/llm/data/projects/project_memory_rules.h"
#include "features/llm/data/runs/run_start_requests.h"


namespace tolvane {

namespace {

// Inclusive: a page size of 200 passes `listRequest`, 201 is refused.
constexpr int kMaxPageSize = 200;
// Limits sent with the graph request; the reply's nodes and edges are then taken as they come,
// with no second cut here.
constexpr std::int32_t kConceptNodes = 40;
constexpr std::int32_t kConceptEdges = 80;

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The wire numbers sit one above the app's: candidate (0) goes out as 1, verified (2) as 3.
// `mapMemory` subtracts the same one, so reordering the app's enumerators would change the meaning
// in both directions without a compile error.
llm::WorkspaceMemoryTrustLevel wireTrust(ProjectMemoryTrust trust)
{
    return static_cast<llm::WorkspaceMemoryTrustLevel>(static_cast<int>(trust) + 1);
}

// Same shift as for trust: active (0) goes out as 1, revoked (1) as 2.
llm::WorkspaceMemoryStatus wireStatus(ProjectMemoryStatus status)
{
    return static_cast<llm::WorkspaceMemoryStatus>(static_cast<int>(status) + 1);
}

// What the change requests need of the memory as last read.
llm::ProjectMemoryItem itemOf(const ProjectMemory& memory)
{
    // Filled only in part: text, evidence, origin and expiry keep their protocol defaults. A rule
    // that starts to read one of those needs it set here first.
    llm::ProjectMemoryItem item;
    item.set_item_id(memory.id.toStdString());
    item.set_trust_level(wireTrust(memory.trust));
    item.set_updated_at(memory.updatedAt);
    item.set_status(wireStatus(memory.status));
    item.set_target_text(memory.targetText.toStdString());
    return item;
}

// Fits request types that have these five setters; forgetting and confirming use it. The expected
// trust level and update time name the reading the change is based on, so the memory must be
// passed as last read, without local edits. Each call makes a new request id, so repeating an
// operation does not repeat its id.
template <class Request>
Request changeOf(const ProjectMemory& memory, const std::string& projectId)
{
    Request request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_project_id(projectId);
    request.set_item_id(memory.id.toStdString());
    request.set_expected_trust_level(wireTrust(memory.trust));
    request.set_expected_updated_at(memory.updatedAt);
    return request;
}

// Filled by position, in the field order of `ProjectMemoryImportPlan`. The counts share one type,
// so swapping two of them would still compile.
ProjectMemoryImportPlan planOf(const llm::ProjectMemoryImportPlan& plan)
{
    return {text(plan.plan_sha256()), text(plan.bundle_sha256()), plan.entry_count(), plan.new_entry_count(),
        plan.duplicate_entry_count(), static_cast<std::int32_t>(plan.candidate_ttl_days())};
}

// All or nothing: one item that breaks a rule throws out of `mapMemory`, and the memories mapped
// before it are dropped.
std::vector<ProjectMemory> memoriesOf(const google::protobuf::RepeatedPtrField<llm::ProjectMemoryItem>& items)
{
    std::vector<ProjectMemory> memories;
    memories.reserve(items.size());
    for (const auto& item : items)
        memories.push_back(ProjectMemoryService::mapMemory(item));
    return memories;
}

} // namespace


// The provider is kept by reference, so it has to outlive this service.
ProjectMemoryService::ProjectMemoryService(const ChannelProvider& channels)
    : channels_(channels), projects_(channels)
{
}

ProjectMemory ProjectMemoryService::mapMemory(const llm::ProjectMemoryItem& item)
{
    // A null refusal means the item passed. The check has to come before the casts below, which
    // have no range check of their own: a trust level of 0 would become -1, which names no
    // enumerator.
    if (const char* refusal = ProjectMemoryRules::itemRefusal(item))
        throw LlmReplyError(refusal);
    ProjectMemory memory;
    memory.id = text(item.item_id());
    memory.text = text(item.text());
    memory.targetText = text(item.target_text());
    memory.evidenceText = text(item.evidence_text());
    memory.trust = static_cast<ProjectMemoryTrust>(item.trust_level() - 1);
    // Origin may be unspecified in an accepted item, so 0 is caught by name and reads as unknown;
    // the others shift down by one, 1 becoming userMessage (0).
    memory.origin = item.origin() == llm::WORKSPACE_MEMORY_ORIGIN_UNSPECIFIED
        ? ProjectMemoryOrigin::unknown
        : static_cast<ProjectMemoryOrigin>(item.origin() - 1);
    memory.status = static_cast<ProjectMemoryStatus>(item.status() - 1);
    // Chosen by name instead of by the shift, since `none` already holds 0 in the app's
    // enumeration. A number other than these two reads as `none`.
    const int reason = item.revocation_reason();
    memory.revocationReason = reason == llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST
        ? ProjectMemoryRevocationReason::userRequest
        : reason == llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED ? ProjectMemoryRevocationReason::corrected
                                                                      : ProjectMemoryRevocationReason::none;
    memory.updatedAt = item.updated_at();
    memory.expiresAt = item.expires_at();
    memory.supersedesItemId = text(item.supersedes_item_id());
    memory.supersededByItemId = text(item.superseded_by_item_id());
    return memory;
}

// `pages` is used again after the wait, so it must live until this task ends. Both callers keep it
// in their own coroutine and await the task there.
QCoro::Task<ProjectMemoryPage> ProjectMemoryService::fetchPage(llm::ListProjectMemoriesRequest request,
    ProjectMemoryPages& pages)
{
    auto call = projects_.listProjectMemories(std::move(request), kCallTimeout);
    const auto reply = co_await call;
    ProjectMemoryPage page;
    // The tracker sees the whole reply before its items are mapped, and its answer alone decides
    // whether a listing goes on.
    page.hasMore = pages.addPage(reply);
    page.items = memoriesOf(reply.memories());
    // The digest is kept as bytes: read as text, a byte sequence that is not valid UTF-8 would not
    // survive the way back to the node agent.
    if (reply.has_next_cursor()) {
        const auto& next = reply.next_cursor();
        page.nextCursor = ProjectMemoryCursor{next.updated_at(), text(next.item_id()),
            QByteArray::fromStdString(next.query_sha256())};
    }
    co_return page;
}

namespace {

// Leaves the cursor unset, which asks for the first page. An empty trust or status list adds no
// filter values to the request.
llm::ListProjectMemoriesRequest listRequest(const std::string& projectId, const ProjectMemoryQuery& query)
{
    refuseUnless(query.pageSize >= 1 && query.pageSize <= kMaxPageSize, "pageSize");
    llm::ListProjectMemoriesRequest request;
    request.set_project_id(projectId);
    for (const auto trust : query.trustLevels)
        request.add_trust_levels(wireTrust(trust));
    for (const auto status : query.statuses)
        request.add_statuses(wireStatus(status));
    request.set_page_size(query.pageSize);
    request.set_include_expired(query.includeExpired);
    return request;
}

} // namespace

// The tracker is new for each call and knows nothing of earlier pages; the cursor is the only link
// between them, so the caller hands it back unchanged with the same query.
QCoro::Task<ProjectMemoryPage> ProjectMemoryService::listProjectMemoriesPage(
    std::optional<ProjectMemoryCursor> cursor, std::string projectId, ProjectMemoryQuery query)
{
    requireChannel(channels_);
    auto request = listRequest(projectId, query);
    if (cursor) {
        auto* wire = request.mutable_cursor();
        wire->set_updated_at(cursor->updatedAt);
        wire->set_item_id(cursor->itemId.toStdString());
        wire->set_query_sha256(cursor->querySha256.toStdString());
    }
    ProjectMemoryPages pages(query.pageSize);
    co_return co_await fetchPage(std::move(request), pages);
}

// One tracker follows the listing through to its end. `fetchPage` gets a copy of the request,
// which leaves this one usable for the next round. A failure on a later page loses the earlier
// ones too, as nothing is returned until the loop ends.
QCoro::Task<std::vector<ProjectMemory>> ProjectMemoryService::listProjectMemories(std::string projectId, ProjectMemoryQuery query)
{
    requireChannel(channels_);
    auto request = listRequest(projectId, query);
    ProjectMemoryPages pages(query.pageSize);
    std::vector<ProjectMemory> memories;
    for (;;) {
        auto fetch = fetchPage(request, pages);
        auto page = co_await fetch;
        memories.insert(memories.end(), page.items.begin(), page.items.end());
        if (!page.hasMore)
            break;
        // Only the cursor is overwritten; filters and page size stay as they were for the first
        // page.
        request.mutable_cursor()->set_updated_at(page.nextCursor->updatedAt);
        request.mutable_cursor()->set_item_id(page.nextCursor->itemId.toStdString());
        request.mutable_cursor()->set_query_sha256(page.nextCursor->querySha256.toStdString());
    }
    co_return memories;
}

// The reply's content is not read: the operation succeeds when the call does not throw.
QCoro::Task<void> ProjectMemoryService::forgetProjectMemory(ProjectMemory memory, std::string projectId)
{
    requireChannel(channels_);
    auto request = changeOf<llm::ForgetProjectMemoryRequest>(memory, projectId);
    co_await projects_.forgetProjectMemory(std::move(request), kCallTimeout);
}

QCoro::Task<ProjectMemory> ProjectMemoryService::setProjectMemoryTrust(ProjectMemory memory, std::string projectId)
{
    requireChannel(channels_);
    auto request = changeOf<llm::SetProjectMemoryTrustRequest>(memory, projectId);
    // The new level, apart from the expected one set by `changeOf`: confirming a candidate sends 1
    // as expected and verified as the level to set.
    request.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_VERIFIED);
    auto call = projects_.setProjectMemoryTrust(std::move(request), kCallTimeout);
    co_return mapMemory((co_await call).memory());
}

QCoro::Task<ProjectMemory> ProjectMemoryService::revokeProjectMemory(ProjectMemory memory, std::string projectId)
{
    requireChannel(channels_);
    // Judged by the caller's copy, so a memory already read as revoked is refused without a call.
    refuseUnless(memory.status == ProjectMemoryStatus::active, "Only active memory can be revoked");
    auto request = ProjectMemoryRules::revocation(projectId, itemOf(memory),
        llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST);
    auto call = projects_.revokeProjectMemory(std::move(request), kCallTimeout);
    co_return mapMemory((co_await call).memory());
}

QCoro::Task<void> ProjectMemoryService::correctProjectMemory(QString correctedText, ProjectMemory memory,
    std::string projectId)
{
    requireChannel(channels_);
    // The builder's own refusal is replaced by this one text; exceptions other than
    // `LlmRequestError` pass through unchanged.
    auto request = refusedAs("Active memory and corrected text are required",
        [&] { return ProjectMemoryRules::correction(projectId, itemOf(memory), correctedText); });
    auto call = projects_.correctProjectMemory(std::move(request), kCallTimeout);
    const auto reply = co_await call;
    // The correction stands only with both halves, each a valid memory.
    if (!reply.has_revoked_memory() || !reply.has_corrected_memory())
        throw projects_.handleCommonError(reply.has_error() ? &reply.error() : nullptr);
    // Called for the check alone: the mapped values are dropped, and a broken rule throws.
    mapMemory(reply.revoked_memory());
    mapMemory(reply.corrected_memory());
}

QCoro::Task<ProjectMemoryImportPreview> ProjectMemoryService::previewProjectMemoryImport(QByteArray fileBytes,
    std::string projectId)
{
    requireChannel(channels_);
    llm::PreviewProjectMemoryImportRequest request;
    request.set_project_id(std::move(projectId));
    *request.mutable_bundle() = ProjectMemoryRules::importBundle(fileBytes);
    auto call = projects_.previewProjectMemoryImport(std::move(request), kCallTimeout);
    const auto reply = co_await call;
    // Checked before mapping, so a plan that fails the rule never reaches the user for
    // confirmation.
    if (!ProjectMemoryRules::isSafeImportPlan(reply.plan()))
        throw LlmReplyError("Unsafe project memory import projection");
    // The bytes travel with the plan, so the import builds its bundle from what was previewed even
    // if the file on disk has changed since.
    co_return ProjectMemoryImportPreview{fileBytes, planOf(reply.plan())};
}

QCoro::Task<std::vector<ProjectMemory>> ProjectMemoryService::importProjectMemories(
    ProjectMemoryImportPreview preview, std::string projectId)
{
    requireChannel(channels_);
    llm::ImportProjectMemoriesRequest request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_project_id(std::move(projectId));
    *request.mutable_bundle() = ProjectMemoryRules::importBundle(preview.bundleBytes);
    // Ties the import to the confirmed plan: the node agent receives the digest along with the
    // bundle.
    request.set_expected_plan_sha256(preview.plan.planSha256.toStdString());
    request.set_confirmed(true);
    auto call = projects_.importProjectMemories(std::move(request), kLongCallTimeout);
    const auto reply = co_await call;
    // Carries just the digest and the candidate lifetime; the counts stay 0 and cannot serve for a
    // comparison.
    llm::ProjectMemoryImportPlan previewed;
    previewed.set_plan_sha256(preview.plan.planSha256.toStdString());
    previewed.set_candidate_ttl_days(static_cast<std::uint32_t>(preview.plan.candidateTtlDays));
    // Runs on the reply, so throwing here withholds the imported memories from the caller but
    // undoes nothing.
    if (!ProjectMemoryRules::matchesPreviewedPlan(reply.applied_plan(), previewed))
        throw LlmReplyError("Project memory import plan drifted");
    co_return memoriesOf(reply.imported_memories());
}

QCoro::Task<ProjectMemoryIndexRebuildReport> ProjectMemoryService::rebuildProjectMemoryIndex(std::string projectId)
{
    requireChannel(channels_);
    llm::RebuildProjectMemoryIndexRequest request;
    request.set_request_id(RunStartRequests::newRequestId());
    request.set_project_id(std::move(projectId));
    // Sent as confirmed without asking, so any question to the user belongs in the caller.
    request.set_confirmed(true);
    auto call = projects_.rebuildProjectMemoryIndex(std::move(request), kLongCallTimeout);
    // Taken by value, so the report does not depend on the reply living past this statement.
    const auto report = (co_await call).report();
    if (!ProjectMemoryRules::isValidRebuildReport(report))
        throw LlmReplyError("Invalid project memory rebuild report");
    co_return ProjectMemoryIndexRebuildReport{report.scanned_items(), report.repaired_normalized_items()};
}

QCoro::Task<ProjectConceptGraph> ProjectMemoryService::getProjectConceptGraph(std::string projectId)
{
    requireChannel(channels_);
    llm::GetProjectConceptGraphRequest request;
    request.set_project_id(std::move(projectId));
    request.set_max_nodes(kConceptNodes);
    request.set_max_edges(kConceptEdges);
    auto call = loggedCall("getProjectConceptGraph 失败", projects_.getProjectConceptGraph(std::move(request), kCallTimeout));
    const auto reply = co_await call;
    // A reply without a graph reads as an empty message and yields no nodes and no edges, for
    // which `hasActivity` is false. Edges are not matched against the nodes.
    ProjectConceptGraph graph;
    for (const auto& node : reply.graph().nodes())
        graph.nodes.push_back({text(node.node_id()), text(node.type()), text(node.label()), text(node.source_uri())});
    for (const auto& edge : reply.graph().edges()) {
        graph.edges.push_back({text(edge.source_id()), text(edge.target_id()), text(edge.type()), text(edge.label()),
            text(edge.evidence()), text(edge.source_uri())});
    }
    co_return graph;
}

} // namespace tolvane
