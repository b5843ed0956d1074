/*
 * Keeps a demo's messages and runs in memory behind one mutex and, once keepIn names a file,
 * mirrors each change to disk. startRun and regenerateRun go through addRun, which builds a run's
 * whole event list up front. openWatch and markSent then track how far delivery got, and finishRun
 * turns the events into the answer in the history. Public methods take the lock; the private
 * helpers expect it to be held already, because std::mutex cannot be locked twice by one thread.
 */
#include "testing/fake_llm/demo_conversation_store.h"

#include "testing/fake_llm/demo_run_script.h"
#include "testing/fake_llm/kept_records.h"
#include "testing/fake_llm/long_run_script.h"

#include <algorithm>

namespace tolvane::test {

namespace {

// Starts every entry as completed; finishRun overrides the status for a stopped answer.
llm::Message message(const std::string& id, const std::string& threadId, llm::MessageRole role,
    const std::string& content)
{
    llm::Message entry;
    entry.set_message_id(id);
    entry.set_thread_id(threadId);
    entry.set_role(role);
    entry.set_content(content);
    entry.set_status(llm::CHAT_MESSAGE_STATUS_COMPLETED);
    return entry;
}

// The two statuses a run can still leave. markSent moves a run only between these, and finishRun
// acts only on a run in one of them.
bool active(llm::RunStatus status)
{
    return status == llm::RUN_STATUS_RUNNING || status == llm::RUN_STATUS_WAITING_USER;
}

// What the thread history keeps of a finished run's events; web results are not kept.
void keepFromEvents(llm::Message& answer, const std::vector<llm::RunEvent>& events)
{
    std::string reasoning;
    // Later info about a sub-agent overwrites earlier info, while agentOrder keeps the order of
    // first appearance, which the map, sorted by id, would lose. Events for b, a, b give two
    // traces: b with its latest info, then a.
    std::map<std::string, llm::StreamSubAgentInfo> agents;
    std::vector<std::string> agentOrder;
    for (const llm::RunEvent& event : events) {
        reasoning += event.reasoning_delta();
        // Each plan replaces the one before, so the last stands; references and artifacts add up
        // over the events instead.
        if (event.has_agent_plan())
            *answer.mutable_agent_plan() = event.agent_plan();
        if (event.has_rag_result()) {
            for (const llm::Reference& reference : event.rag_result().references())
                *answer.add_references() = reference;
        }
        for (const llm::StreamArtifact& artifact : event.artifacts())
            *answer.add_artifacts() = artifact;
        if (event.has_sub_agent_info()) {
            const std::string& id = event.sub_agent_info().agent_id();
            if (!agents.contains(id))
                agentOrder.push_back(id);
            agents[id] = event.sub_agent_info();
        }
    }
    answer.set_reasoning_content(reasoning);
    for (const std::string& id : agentOrder)
        *answer.add_sub_agent_traces() = agents[id];
}

} // namespace

// Call this before the first run: a file with content replaces the state in memory, and a run
// started without a file never gets its events written.
void DemoConversationStore::keepIn(const std::filesystem::path& file)
{
    std::lock_guard lock(mutex_);
    keptFile_ = file;
    load();
}

void DemoConversationStore::save() const
{
    if (keptFile_.empty())
        return;
    // The file is a plain sequence without field names, so load must read in exactly this order.
    // One message and one run make 11 entries: the next run number, a count, the message, a count,
    // and seven entries for the run. A field added here needs its counterpart in load at the same
    // place.
    KeptRecords out;
    out.add(std::int64_t(nextRun_));
    out.add(std::int64_t(messages_.size()));
    for (const llm::Message& entry : messages_)
        out.add(entry.SerializeAsString());
    out.add(std::int64_t(runOrder_.size()));
    for (const std::string& runId : runOrder_) {
        const DemoRun& run = runs_.at(runId);
        out.add(run.record.SerializeAsString());
        const auto question = questions_.find(runId);
        out.add(question == questions_.end() ? std::string() : question->second);
        out.add(std::int64_t(run.watches));
        out.add(run.sent);
        out.add(std::int64_t(run.cancelRequested ? 1 : 0));
        out.add(run.cancellation.SerializeAsString());
        out.add(run.replacesAnswerId);
    }
    out.writeTo(keptFile_);
}

std::filesystem::path DemoConversationStore::eventsFile(const std::string& runId) const
{
    // Events sit in a folder next to the kept file: for state/demo.kept, run demo-run-3 uses
    // state/runs/demo-run-3.events.
    return keptFile_.parent_path() / "runs" / (runId + ".events");
}

void DemoConversationStore::saveEvents(const DemoRun& run) const
{
    if (keptFile_.empty())
        return;
    KeptRecords out;
    for (const llm::RunEvent& event : run.events)
        out.add(event.SerializeAsString());
    out.writeTo(eventsFile(run.record.run_id()));
}

void DemoConversationStore::load()
{
    KeptRecords in = KeptRecords::readFrom(keptFile_);
    // With nothing to read, the state in memory stays as it is, and numbering goes on from the
    // current nextRun_.
    if (in.atEnd())
        return;
    // Restoring the counter keeps new ids apart from those of the runs and messages read below.
    nextRun_ = int(in.nextNumber());
    messages_.clear();
    for (std::int64_t i = 0, n = in.nextNumber(); i < n; ++i)
        messages_.emplace_back().ParseFromString(in.next());
    runs_.clear();
    runOrder_.clear();
    questions_.clear();
    for (std::int64_t i = 0, n = in.nextNumber(); i < n; ++i) {
        DemoRun run;
        run.record.ParseFromString(in.next());
        const std::string question = in.next();
        run.watches = int(in.nextNumber());
        run.sent = in.nextNumber();
        run.cancelRequested = in.nextNumber() != 0;
        run.cancellation.ParseFromString(in.next());
        run.replacesAnswerId = in.next();
        const std::string runId = run.record.run_id();
        // The events file holds nothing but events, so it needs no count: reading goes on to its
        // end.
        for (KeptRecords events = KeptRecords::readFrom(eventsFile(runId)); !events.atEnd();)
            run.events.emplace_back().ParseFromString(events.next());
        questions_[runId] = question;
        runOrder_.push_back(runId);
        runs_[runId] = std::move(run);
    }
}

llm::Run DemoConversationStore::startRun(const std::string& threadId, const std::string& question)
{
    std::lock_guard lock(mutex_);
    // One number names everything a run creates: 3 gives demo-user-3, demo-run-3 and
    // demo-answer-3.
    const std::string n = std::to_string(nextRun_++);
    const std::string userMessageId = "demo-user-" + n;
    messages_.push_back(message(userMessageId, threadId, llm::MESSAGE_ROLE_USER, question));
    const llm::Run record = addRun(threadId, question, userMessageId, n, llm::RUN_BRANCH_KIND_ROOT);
    // Saved once, after both the user message and the run are in place, so the file does not
    // record one without the other.
    save();
    return record;
}

std::optional<llm::Run> DemoConversationStore::regenerateRun(const std::string& sourceRunId)
{
    std::lock_guard lock(mutex_);
    const auto source = runs_.find(sourceRunId);
    const auto question = questions_.find(sourceRunId);
    if (source == runs_.end() || question == questions_.end())
        return std::nullopt;
    // The new run reuses the source's thread and user message, so no second user turn is added. If
    // run 3 is regenerated as number 4, demo-run-4 still answers demo-user-3. The question
    // iterator stays valid while addRun inserts, since std::map insertion does not move existing
    // entries.
    const llm::Run sourceRecord = source->second.record;
    const std::string n = std::to_string(nextRun_++);
    llm::Run record = addRun(sourceRecord.thread_id(), question->second, sourceRecord.user_message_id(), n,
        llm::RUN_BRANCH_KIND_REGENERATION);
    // addRun returned a copy, so the parent and the replaced answer must be set on the stored run,
    // and before save, or they would be missing after a restart.
    DemoRun& added = runs_.at(record.run_id());
    added.record.set_parent_run_id(sourceRunId);
    added.replacesAnswerId = sourceRecord.assistant_message_id();
    save();
    return added.record;
}

// Leaves save to the caller, which may still have fields to fill in; only the events file is
// written here.
llm::Run DemoConversationStore::addRun(const std::string& threadId, const std::string& question,
    const std::string& userMessageId, const std::string& n, llm::RunBranchKind branch)
{
    DemoRun run;
    run.record.set_run_id("demo-run-" + n);
    run.record.set_thread_id(threadId);
    run.record.set_user_message_id(userMessageId);
    run.record.set_assistant_message_id("demo-answer-" + n);
    run.record.set_status(llm::RUN_STATUS_RUNNING);
    run.record.set_branch_kind(branch);
    // Each status change adds one: running, waiting, running, completed ends at version 4.
    run.record.set_version(1);
    run.events = asksForLongAnswer(question)
        ? longRunEvents(run.record.run_id(), run.record.assistant_message_id())
        : demoRunEvents(run.record.run_id(), run.record.assistant_message_id(), artifactEvent);
    // The hook sees the record with its ids already set and must run before saveEvents, or a
    // restart would bring back the unshaped events. It must not call this store's locking methods,
    // as the lock is held.
    if (shapeEvents)
        shapeEvents(run.record, question, run.events);
    // A run's events are fixed from its start: written once, beside the state that changes.
    saveEvents(run);
    questions_[run.record.run_id()] = question;
    runOrder_.push_back(run.record.run_id());
    // Copied before the move below, so neither the map key nor the returned record is read from a
    // moved-from run.
    const llm::Run record = run.record;
    runs_.emplace(record.run_id(), std::move(run));
    return record;
}

// Hands out a copy, so the caller can read it without the lock but does not see later changes.
std::optional<DemoConversationStore::DemoRun> DemoConversationStore::run(const std::string& runId) const
{
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(runId);
    return found == runs_.end() ? std::nullopt : std::optional<DemoRun>(found->second);
}

std::vector<llm::Run> DemoConversationStore::runsOf(const std::string& threadId) const
{
    std::lock_guard lock(mutex_);
    std::vector<llm::Run> listed;
    // Walks runOrder_ because runs_ is sorted by id as text, where demo-run-10 comes before
    // demo-run-2.
    for (auto it = runOrder_.rbegin(); it != runOrder_.rend(); ++it) {
        const llm::Run& record = runs_.at(*it).record;
        if (record.thread_id() == threadId)
            listed.push_back(record);
    }
    return listed;
}

// Returns 0 for an unknown run. The count is saved before it is returned, so a restart continues
// it rather than starting again at 1.
int DemoConversationStore::openWatch(const std::string& runId)
{
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(runId);
    if (found == runs_.end())
        return 0;
    ++found->second.watches;
    save();
    return found->second.watches;
}

void DemoConversationStore::markSent(const llm::RunEvent& event)
{
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(event.run_id());
    if (found == runs_.end())
        return;
    DemoRun& run = found->second;
    // A later watch may send earlier events again; the maximum keeps the mark from falling back.
    // With sent at 7, a repeated event 3 leaves it at 7. finishRun cuts a cancelled answer at this
    // mark.
    run.sent = std::max(run.sent, event.sequence());
    // Only finishRun ends a run; an event while it goes on moves it between running and waiting.
    llm::Run& record = run.record;
    if (active(record.status()) && active(event.status()) && event.status() != record.status()) {
        record.set_status(event.status());
        record.set_version(record.version() + 1);
    }
    save();
}

void DemoConversationStore::finishRun(const std::string& runId, llm::RunStatus status)
{
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(runId);
    // A run that has already ended is left alone, so a second call can neither change its status
    // nor add its answer twice.
    if (found == runs_.end() || !active(found->second.record.status()))
        return;
    llm::Run& record = found->second.record;
    record.set_status(status);
    record.set_version(record.version() + 1);
    const std::string& replaces = found->second.replacesAnswerId;
    // Must be found before messages_ changes. The insert below invalidates this iterator, which is
    // fine because the cancelled and completed cases exclude each other. A status that is neither
    // changes the record but adds no answer.
    const auto old = std::find_if(messages_.begin(), messages_.end(),
        [&](const llm::Message& entry) { return !replaces.empty() && entry.message_id() == replaces; });
    if (status == llm::RUN_STATUS_CANCELLED) {
        *record.mutable_termination()->mutable_cancellation() = found->second.cancellation;
        // A stopped answer stays in the history as far as it had come, marked cancelled; its run
        // says why. A stopped regeneration leaves the answer it would have replaced, and stands
        // after it.
        std::vector<llm::RunEvent> reached;
        for (const llm::RunEvent& event : found->second.events) {
            if (event.sequence() <= found->second.sent)
                reached.push_back(event);
        }
        llm::Message answer = message(record.assistant_message_id(), record.thread_id(), llm::MESSAGE_ROLE_ASSISTANT,
            joinedTextDeltas(reached));
        answer.set_status(llm::CHAT_MESSAGE_STATUS_CANCELLED);
        keepFromEvents(answer, reached);
        // Say the history is user-1, answer-1, user-2, answer-2 and the regeneration of answer-1
        // is number 3. Stopped, it gives user-1, answer-1, answer-3, user-2, answer-2; completed,
        // it gives user-1, answer-3, user-2, answer-2. Without an old answer, the new one goes to
        // the end.
        messages_.insert(old != messages_.end() ? old + 1 : messages_.end(), answer);
    }
    if (status == llm::RUN_STATUS_COMPLETED) {
        llm::Message answer = message(record.assistant_message_id(), record.thread_id(), llm::MESSAGE_ROLE_ASSISTANT,
            joinedTextDeltas(found->second.events));
        answer.set_prompt_tokens(42);
        answer.set_completion_tokens(58);
        answer.set_total_tokens(100);
        keepFromEvents(answer, found->second.events);
        // A regenerated answer takes the old one's place: the thread's history holds one answer
        // to the question, in the conversation's order.
        if (old != messages_.end())
            *old = answer;
        else
            messages_.push_back(answer);
    }
    save();
}

// Takes no lock itself: the overload it calls does, and locking here too would lock the mutex
// twice.
bool DemoConversationStore::requestCancel(const std::string& runId)
{
    llm::RunCancellation why;
    why.set_reason(llm::RUN_CANCELLATION_REASON_USER_REQUESTED);
    return requestCancel(runId, why);
}

bool DemoConversationStore::requestCancel(const std::string& runId, const llm::RunCancellation& why)
{
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(runId);
    if (found == runs_.end())
        return false;
    // The first reason holds: a run already stopping does not change why.
    if (!found->second.cancelRequested)
        found->second.cancellation = why;
    found->second.cancelRequested = true;
    save();
    return true;
}

bool DemoConversationStore::cancelRequested(const std::string& runId) const
{
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(runId);
    return found != runs_.end() && found->second.cancelRequested;
}

std::vector<llm::Message> DemoConversationStore::messages(const std::string& threadId) const
{
    std::lock_guard lock(mutex_);
    std::vector<llm::Message> listed;
    std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(listed),
        [&](const llm::Message& entry) { return entry.thread_id() == threadId; });
    return listed;
}

bool DemoConversationStore::rate(const std::string& threadId, const std::string& messageId, int rating)
{
    std::lock_guard lock(mutex_);
    for (llm::Message& entry : messages_) {
        // Both ids must match: a known message named with another thread is not rated, and the
        // result is false.
        if (entry.thread_id() == threadId && entry.message_id() == messageId) {
            entry.set_rating(rating);
            save();
            return true;
        }
    }
    return false;
}

void DemoConversationStore::clear(const std::string& threadId)
{
    std::lock_guard lock(mutex_);
    // Only messages go. The thread's runs and their questions stay, so runsOf still lists them.
    std::erase_if(messages_, [&](const llm::Message& entry) { return entry.thread_id() == threadId; });
    save();
}

} // namespace tolvane::test
