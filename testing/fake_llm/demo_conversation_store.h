#pragma once

// What the demo's node agent remembers while it runs: the threads' messages and runs (the thread
// records themselves live in the thread service's store). The run and thread services share it;
// every access locks. Kept in a file (keepIn), it survives a restart of the process, even a kill:
// each change is written before the event it records goes out, so a restarted agent serves the
// same runs from where they stood.

#include "brivanta/facade/llm/runs.pb.h"
#include "brivanta/facade/llm/threads.pb.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

inline constexpr const char* kDemoProjectId = "demo-project";
inline constexpr const char* kDemoThreadId = "demo-thread";
inline constexpr const char* kDemoProviderId = "demo-provider";

class DemoConversationStore {
public:
    struct DemoRun {
        llm::Run record;
        std::vector<llm::RunEvent> events;
        // Watches opened so far: the first drops, the second skips a sequence.
        int watches = 0;
        // The highest sequence sent on any watch.
        std::int64_t sent = 0;
        bool cancelRequested = false;
        // Why the run is to stop, once asked to.
        llm::RunCancellation cancellation;
        // For a regeneration: the answer that the completed run's answer takes the place of.
        std::string replacesAnswerId;
    };

    // Reads what `file` holds (nothing when it does not exist) and writes every later change there.
    void keepIn(const std::filesystem::path& file);

    // A new run answering `question` in the thread; its user turn joins the history at once.
    llm::Run startRun(const std::string& threadId, const std::string& question);
    // A new answer to the message that the source run answered: the question is not asked again,
    // and once the run completes its answer stands in the history where the source's answer
    // stood. None when the source run is unknown.
    std::optional<llm::Run> regenerateRun(const std::string& sourceRunId);

    // Announced by every run before its completion, when set before the first run starts.
    std::optional<llm::RunEvent> artifactEvent;
    // Reworks a new run's events (numbered from 1) before they are kept, when set; called under
    // the store's lock with the question the run answers.
    std::function<void(const llm::Run& run, const std::string& question, std::vector<llm::RunEvent>& events)>
        shapeEvents;
    std::optional<DemoRun> run(const std::string& runId) const;
    // Newest first.
    std::vector<llm::Run> runsOf(const std::string& threadId) const;
    // Counts a watch and answers which one it is (1 for the first).
    int openWatch(const std::string& runId);
    // Records that `event` went out; a run that waits for the user, or goes on, takes the
    // status the event carries.
    void markSent(const llm::RunEvent& event);
    // The answer joins the history with the run's final text and what the history keeps of its
    // events (reasoning, plan, references, artifacts, sub-agents); a cancelled run keeps why, and
    // its answer joins as far as its events had gone out, marked cancelled.
    void finishRun(const std::string& runId, llm::RunStatus status);
    // Stops the run at its next event, as the user asked.
    bool requestCancel(const std::string& runId);
    bool requestCancel(const std::string& runId, const llm::RunCancellation& why);
    bool cancelRequested(const std::string& runId) const;

    std::vector<llm::Message> messages(const std::string& threadId) const;
    bool rate(const std::string& threadId, const std::string& messageId, int rating);
    void clear(const std::string& threadId);

private:
    // Under the lock: writes the state to the kept file, if any.
    void save() const;
    void saveEvents(const DemoRun& run) const;
    std::filesystem::path eventsFile(const std::string& runId) const;
    void load();

    // Under the lock: keeps a new run answering the user message `userMessageId`.
    llm::Run addRun(const std::string& threadId, const std::string& question, const std::string& userMessageId,
        const std::string& n, llm::RunBranchKind branch);

    mutable std::mutex mutex_;
    std::map<std::string, DemoRun> runs_;
    std::vector<std::string> runOrder_;
    std::vector<llm::Message> messages_;
    std::map<std::string, std::string> questions_;
    int nextRun_ = 1;
    std::filesystem::path keptFile_;
};

} // namespace tolvane::test
