/*
 * Adds an approval stop to the demo's scripted runs and answers the run panel's reads from that
 * state. While the store prepares a run's events, shape() splices in an asking and a resolved
 * event and records a pending approval under the run id. A watch calls holdBefore() ahead of each
 * event and is held after the asking one until resolve() or cancelWaiting() settles the approval.
 * Workspace, plan, cost and the pending list derive the run's progress through stageOf(), which
 * joins the store's record with that approval. The approvals are shared under mutex_, which may be
 * taken inside the store's lock, so no method here calls the store while holding it.
 */
#include "testing/fake_llm/demo_run_workspace.h"

#include "testing/fake_llm/demo_connectors.h"
#include "testing/fake_llm/demo_goals.h"
#include "testing/fake_llm/fake_run_approvals.h"
#include "testing/fake_llm/fake_thread_store.h"
#include "testing/fake_llm/kept_records.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace tolvane::test {

namespace {

namespace common = brivanta::common;

// How often a held watch looks whether its client went away.
constexpr std::chrono::milliseconds kHoldCheck{100};

grpc::Status notFound(const std::string& what)
{
    return grpc::Status(grpc::StatusCode::NOT_FOUND, what + " not found");
}

// Without a summary the event shows an agent still at work; a non-empty one also marks it
// successful. Run id, message id, sequence and event id stay unset here because shape() stamps
// them on the whole list after splicing.
llm::RunEvent subAgentEvent(int index, const std::string& description, const std::string& activity,
    const std::string& summary = {})
{
    llm::RunEvent event;
    event.set_type(llm::RUN_EVENT_TYPE_SUB_AGENT_UPDATED);
    event.set_stream_phase(llm::STREAM_PHASE_SUB_AGENT_PROGRESS);
    auto* info = event.mutable_sub_agent_info();
    info->set_agent_id("demo-agent-" + std::to_string(index));
    info->set_agent_index(index);
    info->set_total_agents(2);
    info->set_description(description);
    info->set_last_activity(activity);
    if (!summary.empty()) {
        info->set_summary(summary);
        info->set_success(true);
    }
    return event;
}

// The fixed text and totals of one sub-agent. Once the agent is done, summary also takes the place
// of activity as its last activity.
struct SubAgentScript {
    const char* role;
    const char* goal;
    const char* activity;
    const char* summary;
    int tools;
    int tokens;
};

// The loops in shape() and workspace() and the total of 2 in their messages are written as
// literals, so another entry here means changing those as well. Entry 0 becomes agent index 1 with
// the id demo-agent-1 in both the events and the workspace reply, which lets a client match the
// two.
const SubAgentScript kSubAgents[] = {
    {"检索员", "检索与问题相关的资料", "正在检索资料", "找到两篇相关资料", 3, 1840},
    {"核对员", "核对资料的来源与日期", "正在核对来源", "两处来源均已核对", 2, 960},
};

// The node id is the run id plus "-step-" and the order, for example r1-step-2. plan() builds its
// edges and its entry and terminal ids from the same pattern, so both have to change together.
llm::PlanNode planNode(const std::string& runId, int order, const char* title, llm::PlanNodeKind kind,
    llm::PlanNodeStatus status)
{
    llm::PlanNode node;
    node.set_node_id(runId + "-step-" + std::to_string(order));
    node.set_run_id(runId);
    node.set_introduced_revision(1);
    node.set_kind(kind);
    node.set_title(title);
    node.set_status(status);
    node.set_display_order(std::uint32_t(order));
    node.mutable_assignment()->set_kind(llm::PLAN_EXECUTION_ASSIGNEE_KIND_CURRENT_AGENT);
    return node;
}

// The run's tool calls as far as its events went out, each in its latest state.
void addToolCalls(const DemoConversationStore::DemoRun& run, llm::GetRunWorkspaceResponse& reply)
{
    // Maps a tool call id to its position in the reply, so later events of a call update one entry
    // and the calls keep the order in which they first appeared.
    std::map<std::string, int> listed;
    for (const llm::RunEvent& event : run.events) {
        // Events are in sequence order, so the first one beyond what was sent ends the scan; the
        // rest of the script must not show up before it is streamed.
        if (event.sequence() > run.sent)
            break;
        if (event.type() != llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED || !event.has_tool_call_info())
            continue;
        const llm::StreamToolCallInfo& info = event.tool_call_info();
        // The current size is stored only when the id is new. With the ids a, b, a the positions
        // are 0 and 1, and the third event finds 0 and updates the first entry.
        const auto [at, added] = listed.try_emplace(info.id(), reply.tool_calls_size());
        llm::RunToolCall* call = added ? reply.add_tool_calls() : reply.mutable_tool_calls(at->second);
        call->set_tool_call_id(info.id());
        call->set_run_id(run.record.run_id());
        call->set_tool_name(info.name());
        // Arguments and result are copied only when the event carries them, so a result event
        // without arguments keeps those from the earlier event.
        if (info.has_arguments())
            *call->mutable_arguments() = info.arguments();
        if (info.has_result())
            *call->mutable_result() = info.result();
        // Only the result phase ends a call. Until then it reads as running whatever the success
        // flag says; after that the flag chooses between completed and failed.
        const bool finished = event.stream_phase() == llm::STREAM_PHASE_TOOL_RESULT;
        call->set_success(info.success());
        call->set_duration_ms(info.took_ms());
        call->set_status(!finished ? llm::RUN_TOOL_CALL_STATUS_RUNNING
                : info.success()   ? llm::RUN_TOOL_CALL_STATUS_COMPLETED
                                   : llm::RUN_TOOL_CALL_STATUS_FAILED);
    }
}

common::LocalizedText chinese(const char* text)
{
    common::LocalizedText label;
    label.set_language(brivanta::common::LANGUAGE_ZH_CN);
    label.set_text(text);
    return label;
}

} // namespace

DemoRunWorkspace::DemoRunWorkspace(DemoConversationStore& store) : store_(store)
{
    // The callback captures this, so the workspace has to stay alive for as long as the store may
    // start runs. It is installed before the first run because a run started earlier would get no
    // approval and no agent steps.
    store_.shapeEvents = [this](const llm::Run& run, const std::string& question, std::vector<llm::RunEvent>& events) {
        shape(run, question, events);
    };
    serveDemoGoals(goals, kDemoAgentProjectId);
    serveDemoConnectorCapabilities(connectors);
    connectors.listConnectorActions.answerWith(
        [](const llm::ListConnectorActionsRequest&, llm::ListConnectorActionsResponse* reply) {
            reply->set_success(true);
            return grpc::Status::OK;
        });
}

llm::Project DemoRunWorkspace::project()
{
    llm::Project project;
    project.set_project_id(kDemoAgentProjectId);
    project.set_title("智能体演示");
    project.set_provider_id(kDemoProviderId);
    project.set_agent_mode(llm::AGENT_MODE_AGENT);
    return project;
}

llm::Thread DemoRunWorkspace::task()
{
    // The time is a constant, 300 seconds before a fixed base, and does not depend on the clock,
    // so the task looks the same at every start.
    llm::Thread thread = userThread(kDemoAgentThreadId, kDemoAgentProjectId, "资料摘要");
    thread.mutable_last_message_at()->set_seconds(1'700'000'000 - 5 * 60);
    return thread;
}

// Registers pointers to members, so the workspace has to outlive the server's use of them. The
// routes member is not added here; the caller puts it in place of the server's own route service.
void DemoRunWorkspace::addTo(FakeNodeAgentServer& server)
{
    server.addService(&goals);
    server.addService(&connectors);
}

void DemoRunWorkspace::answerMemoryReads(FakeProjectService& projects)
{
    projects.listProjectMemories.answerWith([](const llm::ListProjectMemoriesRequest&, llm::ListProjectMemoriesResponse* reply) {
        reply->set_success(true);
        return grpc::Status::OK;
    });
    projects.getProjectConceptGraph.answerWith(
        [](const llm::GetProjectConceptGraphRequest&, llm::GetProjectConceptGraphResponse* reply) {
            reply->set_success(true);
            return grpc::Status::OK;
        });
}

bool DemoRunWorkspace::asksForApproval(const std::string& question)
{
    std::string lower = question;
    // Only ASCII letters are lowered. Bytes from 0x80 up belong to multi-byte characters and pass
    // unchanged, so the Chinese words still match. The parameter is unsigned char because tolower
    // is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return c < 0x80 ? char(std::tolower(c)) : char(c); });
    // The stem covers both English forms: "Approve this" and "needs approval" each contain
    // "approv" once lowered.
    for (const char* word : {"审批", "批准", "approv"}) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    return false;
}

// Runs while the store holds its own lock, so it must not call back into store_. Runs outside the
// agent task whose question names no approval keep their events untouched and get no entry in
// approvals_, which the read methods take to mean that there is nothing to wait for. The list must
// hold at least one event, since the fallback position is right after the first.
void DemoRunWorkspace::shape(const llm::Run& run, const std::string& question, std::vector<llm::RunEvent>& events)
{
    const bool agentTask = covers(run.thread_id());
    if (!agentTask && !asksForApproval(question))
        return;
    const std::string& runId = run.run_id();
    llm::RunApproval approval = agentStepApproval(runId + "-approval", runId);
    std::vector<llm::RunEvent> opening;
    if (agentTask) {
        approval.set_project_id(kDemoAgentProjectId);
        approval.set_title("继续整理回答");
        approval.set_description("两位子智能体已检索并核对资料，是否据此写出回答？");
        // The sub-agents start and finish, then the run asks before it writes the answer.
        for (int i = 0; i < 2; ++i)
            opening.push_back(subAgentEvent(i + 1, kSubAgents[i].goal, kSubAgents[i].activity));
        // The summary is passed twice: as the last activity, and as the summary that marks the
        // agent successful.
        for (int i = 0; i < 2; ++i)
            opening.push_back(subAgentEvent(i + 1, kSubAgents[i].goal, kSubAgents[i].summary, kSubAgents[i].summary));
    } else {
        // projectOf is optional. Without it the approval has an empty project id, and
        // pendingApprovals() then lists it only for a request whose project id is empty too.
        approval.set_project_id(projectOf ? projectOf(run.thread_id()) : std::string());
        approval.set_title("允许联网搜索");
        approval.set_description("回答前需要联网搜索公开资料，是否继续？");
    }
    llm::RunEvent asking;
    asking.set_type(llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED);
    asking.set_stream_phase(llm::STREAM_PHASE_AWAITING_APPROVAL);
    asking.set_status(llm::RUN_STATUS_WAITING_USER);
    opening.push_back(asking);
    // The outcome is scripted as approved in advance, before anybody has decided. That works
    // because this event directly follows the asking one and holdBefore() keeps it back while the
    // approval is pending.
    llm::RunEvent resolved;
    resolved.set_type(llm::RUN_EVENT_TYPE_APPROVAL_RESOLVED);
    resolved.set_status(llm::RUN_STATUS_RUNNING);
    auto* resolution = resolved.mutable_approval_resolution();
    resolution->set_approval_id(approval.approval_id());
    resolution->set_decision(llm::RUN_APPROVAL_DECISION_APPROVE);
    resolution->set_status(llm::RUN_APPROVAL_RESOLUTION_STATUS_APPROVED);
    opening.push_back(resolved);

    // The agent task asks once it has planned; another run before it searches the web.
    auto at = events.begin() + 1;
    // If the expected event is missing, the position stays after the first event, so the run still
    // opens with its own first event before it asks.
    if (agentTask) {
        const auto planned = std::find_if(events.begin(), events.end(),
            [](const llm::RunEvent& event) { return event.type() == llm::RUN_EVENT_TYPE_PLAN_UPDATED; });
        if (planned != events.end())
            at = planned + 1;
    } else {
        const auto searching = std::find_if(events.begin(), events.end(),
            [](const llm::RunEvent& event) { return event.type() == llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED; });
        if (searching != events.end())
            at = searching;
    }
    events.insert(at, opening.begin(), opening.end());

    std::int64_t askingSequence = 0;
    // Splicing shifts what follows, so the whole list is numbered again from 1. For a run whose
    // tool call was second, asking becomes 2, resolved 3 and the tool call 4. holdBefore() and
    // stageOf() compare against these numbers, so the asking sequence is read only after
    // numbering.
    for (std::size_t i = 0; i < events.size(); ++i) {
        llm::RunEvent& event = events[i];
        event.set_run_id(runId);
        event.set_message_id(run.assistant_message_id());
        event.set_sequence(std::int64_t(i) + 1);
        event.set_event_id(runId + "-" + std::to_string(i + 1));
        if (event.type() == llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED)
            askingSequence = event.sequence();
    }
    std::lock_guard lock(mutex_);
    approvals_[runId] = AskedApproval{approval, askingSequence, agentTask};
    save();
}

// Reads the fields in exactly the order save() writes them: the count, then run id, serialized
// approval, asking sequence and the agent flag as 0 or 1 for each entry. A change to one side
// needs the same change in the other. An entry already held for a run id is overwritten.
void DemoRunWorkspace::keepIn(const std::filesystem::path& file)
{
    std::lock_guard lock(mutex_);
    keptFile_ = file;
    KeptRecords in = KeptRecords::readFrom(file);
    for (std::int64_t i = 0, n = in.nextNumber(); i < n; ++i) {
        const std::string runId = in.next();
        AskedApproval& asked = approvals_[runId];
        asked.approval.ParseFromString(in.next());
        asked.sequence = in.nextNumber();
        asked.agentTask = in.nextNumber() != 0;
    }
}

// Puts the complete map into the records at every change, not just the entry that changed. Without
// a file from keepIn() the approvals live in memory only.
void DemoRunWorkspace::save() const
{
    if (keptFile_.empty())
        return;
    KeptRecords out;
    out.add(std::int64_t(approvals_.size()));
    for (const auto& [runId, asked] : approvals_) {
        out.add(runId);
        out.add(asked.approval.SerializeAsString());
        out.add(asked.sequence);
        out.add(std::int64_t(asked.agentTask ? 1 : 0));
    }
    out.writeTo(keptFile_);
}

// An event passes at once when its run has no approval, when it is the asking event or an earlier
// one, or when the approval is no longer pending. With asking at sequence 2, events 1 and 2 pass
// and event 3 waits. The asking event has to pass, or the client would never learn that there is
// something to decide.
bool DemoRunWorkspace::holdBefore(grpc::ServerContext* context, const llm::RunEvent& event)
{
    for (;;) {
        if (context->IsCancelled())
            return false;
        // Asked without holding this lock: the store calls shape() under its own.
        const bool runCancelled = store_.cancelRequested(event.run_id());
        std::unique_lock lock(mutex_);
        const auto found = approvals_.find(event.run_id());
        if (found == approvals_.end() || found->second.sequence >= event.sequence()
            || found->second.approval.status() != llm::RUN_APPROVAL_STATUS_PENDING)
            return true;
        // A run stopped while it waits takes its approval with it.
        if (runCancelled) {
            found->second.approval.set_status(llm::RUN_APPROVAL_STATUS_CANCELLED);
            save();
            return true;
        }
        // The wait releases mutex_ so that resolve() can record a decision. It is timed because
        // neither a client going away nor a cancel request in the store signals decided_; both are
        // noticed at the next round, which starts with the lock released again.
        decided_.wait_for(lock, kHoldCheck);
    }
}

// Only a pending approval changes, so a late stop cannot overwrite a decision already made, and
// repeated calls do nothing.
void DemoRunWorkspace::cancelWaiting(const std::string& runId)
{
    std::lock_guard lock(mutex_);
    const auto found = approvals_.find(runId);
    if (found == approvals_.end() || found->second.approval.status() != llm::RUN_APPROVAL_STATUS_PENDING)
        return;
    found->second.approval.set_status(llm::RUN_APPROVAL_STATUS_CANCELLED);
    save();
    decided_.notify_all();
}

// The store is asked before mutex_ is taken, to keep the lock order. An unknown run and a run
// without an approval both count as finished.
DemoRunWorkspace::Stage DemoRunWorkspace::stageOf(const std::string& runId) const
{
    const auto run = store_.run(runId);
    std::lock_guard lock(mutex_);
    const auto found = approvals_.find(runId);
    if (!run || found == approvals_.end())
        return Stage::finished;
    if (run->record.status() == llm::RUN_STATUS_COMPLETED)
        return Stage::finished;
    switch (found->second.approval.status()) {
    case llm::RUN_APPROVAL_STATUS_APPROVED:
        return Stage::approved;
    case llm::RUN_APPROVAL_STATUS_PENDING:
        // The approval exists from the moment the run is shaped, but it counts as asked only once
        // the asking event went out. With asking at 7, a run that has sent 6 events is still
        // working.
        return run->sent >= found->second.sequence ? Stage::awaitingApproval : Stage::working;
    // Rejected and cancelled approvals share this stage.
    default:
        return Stage::rejected;
    }
}

bool DemoRunWorkspace::agentRun(const std::string& runId) const
{
    std::lock_guard lock(mutex_);
    const auto found = approvals_.find(runId);
    return found != approvals_.end() && found->second.agentTask;
}

// Returns a copy, so callers can use it after the lock is released while resolve() changes the
// stored one.
std::optional<llm::RunApproval> DemoRunWorkspace::approvalOf(const std::string& runId) const
{
    std::lock_guard lock(mutex_);
    const auto found = approvals_.find(runId);
    return found == approvals_.end() ? std::nullopt : std::optional(found->second.approval);
}

grpc::Status DemoRunWorkspace::workspace(const llm::GetRunWorkspaceRequest& request,
    llm::GetRunWorkspaceResponse* reply) const
{
    const auto run = store_.run(request.run_id());
    if (!run)
        return notFound("run");
    reply->set_success(true);
    *reply->mutable_run() = run->record;
    addToolCalls(*run, *reply);
    const auto approval = approvalOf(request.run_id());
    if (!approval)
        return grpc::Status::OK;
    // stageOf(), agentRun() and approvalOf() each lock mutex_ themselves, and a std::mutex cannot
    // be locked twice by one thread, so this method must not hold it.
    const Stage stage = stageOf(request.run_id());
    for (int i = 0; i < 2 && agentRun(request.run_id()); ++i) {
        const SubAgentScript& script = kSubAgents[i];
        llm::RunSubAgent* agent = reply->add_sub_agents();
        agent->set_sub_agent_id("demo-agent-" + std::to_string(i + 1));
        agent->set_run_id(request.run_id());
        agent->set_agent_index(i + 1);
        agent->set_total_agents(2);
        agent->set_role(script.role);
        agent->set_goal(script.goal);
        agent->set_tool_use_count(script.tools);
        agent->set_token_count(script.tokens);
        const bool done = stage != Stage::working;
        agent->set_status(done ? llm::RUN_SUB_AGENT_STATUS_COMPLETED : llm::RUN_SUB_AGENT_STATUS_RUNNING);
        agent->set_last_activity(done ? script.summary : script.activity);
        if (done) {
            agent->set_summary(script.summary);
            agent->set_success(true);
        }
    }
    // While the run is working the approval is left out, although it is already recorded, because
    // the client has not been asked yet. Later it stays listed with its decision.
    if (stage != Stage::working)
        *reply->add_approvals() = *approval;
    return grpc::Status::OK;
}

grpc::Status DemoRunWorkspace::plan(const llm::GetRunPlanGraphRequest& request, llm::GetRunPlanGraphResponse* reply) const
{
    const std::string& runId = request.run_id();
    if (!store_.run(runId))
        return notFound("run");
    reply->set_success(true);
    // A run outside the agent task gets a successful reply without a revision, which
    // planRevisions() turns into an empty list.
    if (!agentRun(runId))
        return grpc::Status::OK;
    using S = llm::PlanNodeStatus;
    // The starting values describe a run whose search is done and whose later steps have not
    // begun; each stage below changes only what differs. Awaiting approval, for instance, gives
    // succeeded, waiting approval, pending.
    S search = llm::PLAN_NODE_STATUS_SUCCEEDED, confirm = llm::PLAN_NODE_STATUS_PENDING,
      answer = llm::PLAN_NODE_STATUS_PENDING;
    switch (stageOf(runId)) {
    case Stage::working:
        search = llm::PLAN_NODE_STATUS_RUNNING;
        break;
    case Stage::awaitingApproval:
        confirm = llm::PLAN_NODE_STATUS_WAITING_APPROVAL;
        break;
    case Stage::approved:
        confirm = llm::PLAN_NODE_STATUS_SUCCEEDED;
        answer = llm::PLAN_NODE_STATUS_RUNNING;
        break;
    case Stage::rejected:
        confirm = llm::PLAN_NODE_STATUS_CANCELLED;
        answer = llm::PLAN_NODE_STATUS_SKIPPED;
        break;
    case Stage::finished:
        confirm = answer = llm::PLAN_NODE_STATUS_SUCCEEDED;
        break;
    }
    llm::RunPlanRevision* revision = reply->mutable_revision();
    revision->set_revision_id(runId + "-plan-1");
    revision->set_run_id(runId);
    revision->set_revision(1);
    revision->set_source(llm::PLAN_REVISION_SOURCE_INITIAL_PLANNING);
    revision->set_reason(llm::PLAN_REVISION_REASON_INITIAL_PLAN);
    revision->set_rationale("先检索并核对资料，确认后再写回答");
    revision->set_decision(llm::PLAN_REVISION_DECISION_ACCEPTED);
    revision->mutable_author()->set_kind(llm::PLAN_REVISION_AUTHOR_KIND_CURRENT_AGENT);
    llm::PlanGraph* graph = revision->mutable_graph();
    graph->set_graph_id(runId + "-graph");
    graph->set_run_id(runId);
    graph->set_revision(1);
    *graph->add_nodes() = planNode(runId, 1, "检索并核对资料", llm::PLAN_NODE_KIND_KNOWLEDGE_RETRIEVAL, search);
    *graph->add_nodes() = planNode(runId, 2, "确认下一步", llm::PLAN_NODE_KIND_APPROVAL, confirm);
    *graph->add_nodes() = planNode(runId, 3, "整理回答", llm::PLAN_NODE_KIND_GENERAL_ACTION, answer);
    // Links the three steps into a chain: step 1 to 2, then 2 to 3.
    for (int from = 1; from < 3; ++from) {
        llm::PlanEdge* edge = graph->add_edges();
        edge->set_edge_id(runId + "-edge-" + std::to_string(from));
        edge->set_from_node_id(runId + "-step-" + std::to_string(from));
        edge->set_to_node_id(runId + "-step-" + std::to_string(from + 1));
        edge->set_kind(llm::PLAN_EDGE_KIND_DEPENDENCY);
    }
    graph->add_entry_node_ids(runId + "-step-1");
    graph->add_terminal_node_ids(runId + "-step-3");
    return grpc::Status::OK;
}

// The plan is never revised, so the history is the current revision from plan(), or nothing. An
// unknown run fails with the same status as there.
grpc::Status DemoRunWorkspace::planRevisions(const llm::ListRunPlanRevisionsRequest& request,
    llm::ListRunPlanRevisionsResponse* reply) const
{
    llm::GetRunPlanGraphRequest current;
    current.set_run_id(request.run_id());
    llm::GetRunPlanGraphResponse graph;
    const grpc::Status status = plan(current, &graph);
    if (!status.ok())
        return status;
    reply->set_success(true);
    if (graph.has_revision())
        *reply->add_revisions() = graph.revision();
    return grpc::Status::OK;
}

grpc::Status DemoRunWorkspace::cost(const llm::GetRunCostSummaryRequest& request, llm::GetRunCostSummaryResponse* reply) const
{
    if (!store_.run(request.run_id()))
        return notFound("run");
    reply->set_success(true);
    // The facade answers every run it knows with a summary; a run that billed nothing has one
    // without lines (the client refuses a successful reply without it).
    llm::RunCostSummary* summary = reply->mutable_summary();
    summary->set_run_id(request.run_id());
    if (!agentRun(request.run_id()))
        return grpc::Status::OK;
    // The same amounts are shown as reserved until the run is finished and as committed
    // afterwards. The lines of 8 and 4 give a total of 12 in either case, and the summary's status
    // always matches that of its lines.
    const bool settled = stageOf(request.run_id()) == Stage::finished;
    struct Line {
        const char* id;
        const char* label;
        std::int64_t amount;
        std::int64_t items;
    };
    const Line lines[] = {{"web_search", "联网搜索", 8, 2}, {"managed_rerank", "资料重排", 4, 1}};
    std::int64_t total = 0;
    for (const Line& line : lines) {
        llm::RunCostLine* entry = summary->add_lines();
        entry->set_ability_id(line.id);
        *entry->add_labels() = chinese(line.label);
        entry->set_usage_items(line.items);
        if (settled)
            entry->set_committed_amount(line.amount);
        else
            entry->set_reserved_amount(line.amount);
        entry->set_settlement_status(
            settled ? llm::RUN_COST_SETTLEMENT_STATUS_COMMITTED : llm::RUN_COST_SETTLEMENT_STATUS_RESERVED);
        total += line.amount;
    }
    if (settled)
        summary->set_committed_amount(total);
    else
        summary->set_reserved_amount(total);
    summary->set_settlement_status(
        settled ? llm::RUN_COST_SETTLEMENT_STATUS_COMMITTED : llm::RUN_COST_SETTLEMENT_STATUS_RESERVED);
    return grpc::Status::OK;
}

grpc::Status DemoRunWorkspace::pendingApprovals(const llm::ListPendingRunApprovalsRequest& request,
    llm::ListPendingRunApprovalsResponse* reply) const
{
    reply->set_success(true);
    // The ids are collected first and the lock is released, because stageOf() locks mutex_ again
    // and asks the store. The stage check then drops runs whose asking event has not gone out yet.
    // Entries are never erased from approvals_, so approvalOf() has a value for every collected
    // id.
    std::vector<std::string> runIds;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [runId, asked] : approvals_) {
            if (asked.approval.project_id() == request.project_id()
                && asked.approval.status() == llm::RUN_APPROVAL_STATUS_PENDING)
                runIds.push_back(runId);
        }
    }
    for (const std::string& runId : runIds) {
        if (stageOf(runId) == Stage::awaitingApproval)
            *reply->add_approvals() = *approvalOf(runId);
    }
    return grpc::Status::OK;
}

// Accepts a decision only while the run is waiting, so a second answer to a settled approval gets
// not found. Approve lets the run go on, cancel marks the approval cancelled, and any other
// decision value counts as a rejection.
grpc::Status DemoRunWorkspace::resolve(const llm::ResolveRunApprovalRequest& request,
    llm::ResolveRunApprovalResponse* reply)
{
    if (stageOf(request.run_id()) != Stage::awaitingApproval)
        return notFound("pending approval");
    const bool approve = request.decision() == llm::RUN_APPROVAL_DECISION_APPROVE;
    if (!approve) {
        llm::RunCancellation why;
        why.set_reason(request.decision() == llm::RUN_APPROVAL_DECISION_CANCEL
                ? llm::RUN_CANCELLATION_REASON_APPROVAL_CANCELLED
                : llm::RUN_CANCELLATION_REASON_APPROVAL_REJECTED);
        why.set_related_approval_id(request.approval_id());
        // The cancel request goes to the store before the approval leaves pending, so a watch
        // released by the decision finds the run already asked to stop. It is made without mutex_
        // because the store takes its own lock.
        store_.requestCancel(request.run_id(), why);
    }
    {
        std::lock_guard lock(mutex_);
        const auto found = approvals_.find(request.run_id());
        if (found == approvals_.end() || found->second.approval.approval_id() != request.approval_id())
            return notFound("pending approval");
        llm::RunApproval& approval = found->second.approval;
        approval.set_resolution_request_id(request.request_id());
        approval.set_resolution_decision(request.decision());
        const llm::RunApprovalStatus status = approve ? llm::RUN_APPROVAL_STATUS_APPROVED
            : request.decision() == llm::RUN_APPROVAL_DECISION_CANCEL ? llm::RUN_APPROVAL_STATUS_CANCELLED
                                                                       : llm::RUN_APPROVAL_STATUS_REJECTED;
        *reply = resolvedReply(approval, status);
        // Keeps the approval exactly as the client receives it, so later workspace reads and the
        // saved file agree with this reply.
        approval = reply->approval();
        save();
    }
    // Wakes the held watches after the lock is released, so they can take it at once and need not
    // wait out their timeout.
    decided_.notify_all();
    return grpc::Status::OK;
}

grpc::Status DemoRunWorkspace::metrics(const llm::GetRunRuntimeMetricsSummaryRequest& request,
    llm::GetRunRuntimeMetricsSummaryResponse* reply) const
{
    reply->set_success(true);
    llm::RunRuntimeMetricsSummary* summary = reply->mutable_summary();
    summary->set_thread_id(request.thread_id());
    summary->set_max_runs(request.max_runs());
    std::uint32_t finished = 0;
    for (const llm::Run& run : store_.runsOf(request.thread_id())) {
        // A max_runs of 0 means no limit. With five completed runs and a limit of 3, three are
        // counted, which gives 300 tokens and 7200 ms in total.
        if (run.status() == llm::RUN_STATUS_COMPLETED && (request.max_runs() == 0 || finished < request.max_runs()))
            ++finished;
    }
    // Every demo answer takes 42 prompt and 58 completion tokens, one model request and one tool call.
    summary->set_run_count(finished);
    summary->set_total_duration_ms(2400ull * finished);
    // The average is the same for every run, so it does not scale with the count; it is 0 when no
    // run has completed.
    summary->set_average_time_to_first_output_ms(finished ? 320 : 0);
    summary->set_prompt_token_count(42ull * finished);
    summary->set_completion_token_count(58ull * finished);
    summary->set_total_token_count(100ull * finished);
    summary->set_model_request_count(finished);
    summary->set_tool_call_count(finished);
    return grpc::Status::OK;
}

} // namespace tolvane::test
