/*
 * Gives the sidebar's views a data source and a set of commands that run in memory. The model
 * hands out public fields, and the views learn of a new value when the test calls publish(). The
 * actions keep the arguments of the commands they record in vectors and answer from fields set
 * beforehand. A gate flag set before a call suspends its answer, so a test can look at the views
 * while they wait and then open the gate. The two free functions make the threads and projects
 * that fill both fakes.
 */
#pragma once

// A sidebar model whose values the test sets, and branch actions that record what the views
// asked for and answer what the test queued.

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <deque>
#include <memory>
#include <map>
#include <stdexcept>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Holds a fake's answer until the test opens it. A gate destroyed closed ends its wait as
// cancelled, after the fake itself is gone.
class FutureAnswerGate {
public:
    // Started at once, so the future handed out counts as running until open() finishes it.
    FutureAnswerGate() { promise_.start(); }
    // QCoro resumes the waiter through a QFutureWatcher, so the coroutine goes on once the event
    // loop turns, not inside this call.
    void open() { promise_.finish(); }
    // The future shares its state with the promise and may outlive the gate, which is how a waiter
    // can still ask isCanceled() afterwards.
    QFuture<void> opened() { return promise_.future(); }

private:
    QPromise<void> promise_;
};

// An idle user thread with a fixed version and message count. Callers set what differs, such as
// the pin or the unread count, on the returned value.
inline llm::Thread thread(const std::string& id, const std::string& projectId, const std::string& title,
    llm::ThreadLifecycleState state = llm::THREAD_LIFECYCLE_STATE_ACTIVE)
{
    llm::Thread t;
    t.set_thread_id(id);
    t.set_project_id(projectId);
    t.set_title(title);
    t.set_kind(llm::THREAD_KIND_USER);
    t.set_lifecycle_state(state);
    t.set_status(llm::THREAD_STATUS_IDLE);
    t.set_version(3);
    t.set_message_count(4);
    return t;
}

// The path decides the name on the row: with "/home/me/site/" the row reads "site", and without a
// path it reads the title. messageCount is not the task count; p2 has 2 here, yet its row reads
// one task.
inline ChatProject project(const QString& id, const QString& title, const QString& path = {})
{
    ChatProject p;
    p.id = id;
    p.title = title;
    p.workspace.path = path;
    p.messageCount = 2;
    return p;
}

// Assigning a field signals nothing, so several can be changed together before one publish() shows
// them as a single step.
class FakeSidebarModel : public SidebarModel {
public:
    // Starts loaded and empty rather than loading, so a test that wants the first load must set
    // it.
    ProjectListState projectState = ProjectListState::data({});
    std::optional<ChatProject> current;
    AsyncValue<ThreadSidebarProjection> projectionValue = AsyncValue<ThreadSidebarProjection>::data({});
    std::map<QString, AsyncValue<Threads>> tasks;
    std::map<QString, AsyncValue<Threads>> ancestries;
    std::vector<ThreadLifecyclePendingReconciliation> pending;
    // Kept apart from a thread's own status: a thread that says IDLE still counts as running when
    // its id is listed here.
    QStringList runningThreadIds;
    bool generating = false;
    QStringList reloadedTasks;
    int projectionReloads = 0;

    // Views rebuild; the new rows show on the next turn of the loop.
    void publish()
    {
        emit changed();
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions pending, so they are sent by type. Without
        // this, widgets the views dropped would still be found as children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const ProjectListState& projects() const override { return projectState; }
    // The pointer leads into `current` itself, so it is meant for use at once and not for keeping.
    const ChatProject* currentProject() const override { return current ? &*current : nullptr; }
    AsyncValue<ThreadSidebarProjection> projection() const override { return projectionValue; }
    AsyncValue<Threads> projectTasks(const QString& projectId) const override
    {
        // A project without an entry reads as loading, not as empty. A test that wants an empty
        // project must store data({}) for it.
        const auto it = tasks.find(projectId);
        return it == tasks.end() ? AsyncValue<Threads>::loading() : it->second;
    }
    AsyncValue<Threads> ancestry(const QString& threadId) const override
    {
        const auto it = ancestries.find(threadId);
        return it == ancestries.end() ? AsyncValue<Threads>::loading() : it->second;
    }
    std::vector<ThreadLifecyclePendingReconciliation> pendingReconciliations() const override { return pending; }
    bool isRunning(const llm::Thread& t) const override
    {
        return runningThreadIds.contains(QString::fromStdString(t.thread_id()));
    }
    bool isGenerating() const override { return generating; }
    // A reload is counted and changes no value; the test decides what comes back and publishes it.
    void reloadProjection() override { ++projectionReloads; }
    void reloadProjectTasks(const QString& projectId) override { reloadedTasks.append(projectId); }
};

// Arguments are recorded before any wait or failure, so a call that is held or that throws can
// still be seen by the test.
class FakeThreadBranchActions : public ThreadBranchActions {
public:
    struct Selected {
        QString projectId;
        std::string threadId;
    };
    struct Mutation {
        std::string threadId;
        llm::ThreadLifecycleAction action;
    };
    struct Purge {
        std::string threadId;
        QString requestId;
        llm::ThreadPurgeScope scope;
    };
    struct Deletion {
        QString projectId;
        QString requestId;
        llm::ProjectWorkspaceDisposition disposition;
    };

    std::vector<Selected> selected;
    std::vector<std::pair<std::string, QString>> renamedThreads;
    std::vector<Mutation> mutations;
    std::optional<ThreadLifecycleReconciliation> mutationOutcome = ThreadLifecycleReconciliation::reconciled;
    // Read after the gate opens, so a test can let a held mutation fail by setting this while it
    // waits.
    bool failMutation = false;
    bool gateMutations = false;   // as gateListings
    // One gate for each held call, in call order. The fake owns them, so destroying it cancels the
    // waits still open.
    std::vector<std::unique_ptr<FutureAnswerGate>> mutationGates;
    std::vector<ThreadLifecyclePendingReconciliation> retried;
    std::optional<ThreadLifecycleReconciliation> retryOutcome = ThreadLifecycleReconciliation::reconciled;
    // The key is the filter cast to int. A filter without an entry lists nothing, since operator[]
    // makes an empty one.
    std::map<int, Threads> listings;   // by filter
    // While set, each listing waits on a gate of its own until the test opens it.
    bool gateListings = false;
    std::vector<std::unique_ptr<FutureAnswerGate>> listingGates;
    std::vector<llm::ThreadLifecycleFilter> listed;
    // While set, the wait for the current project's messages holds on a gate of its own.
    bool gateMessageWait = false;
    std::vector<std::unique_ptr<FutureAnswerGate>> messageWaitGates;
    std::vector<Purge> purges;
    llm::ThreadPurgeStatus purgeStatus = llm::THREAD_PURGE_STATUS_COMPLETED;
    std::vector<ChatProject> madeCurrent;
    std::vector<std::pair<QString, QString>> renamedProjects;
    std::vector<Deletion> deletions;
    // Taken from the front, one for each deletion. With a single partial report queued, the first
    // deletion answers partial and the second completed.
    std::deque<llm::ProjectPurgeReport> reports;

    QCoro::Task<bool> selectThread(QString projectId, llm::Thread t) override
    {
        selected.push_back({projectId, t.thread_id()});
        co_return true;
    }
    QCoro::Task<void> renameThread(llm::Thread t, QString title) override
    {
        renamedThreads.emplace_back(t.thread_id(), title);
        co_return;
    }
    QCoro::Task<std::optional<ThreadLifecycleReconciliation>> mutateLifecycle(llm::Thread t, llm::ThreadLifecycleAction action,
        QString) override
    {
        mutations.push_back({t.thread_id(), action});
        if (gateMutations) {
            mutationGates.push_back(std::make_unique<FutureAnswerGate>());
            // Held in the coroutine's own frame, because after the wait neither the gate nor the
            // vector may exist any more.
            QFuture<void> opened = mutationGates.back()->opened();
            co_await opened;
            if (opened.isCanceled())
                co_return std::nullopt;   // the fake is gone: touch nothing of it
        }
        // The exception is stored in the task and reaches the caller where it awaits the result,
        // as a refusal by the real service would.
        if (failMutation) {
            throw std::runtime_error("node agent refused");
        }
        co_return mutationOutcome;
    }
    QCoro::Task<std::optional<ThreadLifecycleReconciliation>> retryLifecycleReconciliation(ThreadLifecyclePendingReconciliation p) override
    {
        retried.push_back(p);
        co_return retryOutcome;
    }
    // The project id is ignored: a filter gives the same listing whichever project asks.
    QCoro::Task<Threads> listProjectThreads(QString, llm::ThreadLifecycleFilter filter) override
    {
        listed.push_back(filter);
        if (gateListings) {
            listingGates.push_back(std::make_unique<FutureAnswerGate>());
            QFuture<void> opened = listingGates.back()->opened();
            co_await opened;
            if (opened.isCanceled())
                co_return Threads();   // the fake is gone: touch nothing of it
        }
        // A copy: co_return of an lvalue would move the listing out of the fake.
        Threads listing = listings[int(filter)];
        co_return listing;
    }
    QCoro::Task<llm::ThreadPurgeResult> purgeThread(std::int64_t, QString requestId, llm::ThreadPurgeScope scope,
        QString threadId) override
    {
        purges.push_back({threadId.toStdString(), requestId, scope});
        llm::ThreadPurgeResult result;
        result.set_status(purgeStatus);
        co_return result;
    }
    void setCurrentProject(const ChatProject& p) override { madeCurrent.push_back(p); }
    QCoro::Task<void> updateProjectTitle(QString projectId, QString title) override
    {
        renamedProjects.emplace_back(projectId, title);
        co_return;
    }
    QCoro::Task<llm::ProjectPurgeReport> deleteProject(QString projectId, QString requestId,
        llm::ProjectWorkspaceDisposition disposition) override
    {
        deletions.push_back({projectId, requestId, disposition});
        llm::ProjectPurgeReport report;
        // Completed is the answer when no report is queued; a queued one replaces it whole.
        report.set_status(llm::PROJECT_PURGE_STATUS_COMPLETED);
        if (!reports.empty()) {
            report = reports.front();
            reports.pop_front();
        }
        co_return report;
    }
    QCoro::Task<void> waitForCurrentMessages() override
    {
        if (gateMessageWait) {
            messageWaitGates.push_back(std::make_unique<FutureAnswerGate>());
            QFuture<void> opened = messageWaitGates.back()->opened();
            // No cancelled check is needed here, as nothing of the fake is touched after the wait.
            co_await opened;
        }
    }
    // Leaves no record, so a test cannot tell from this fake whether a title was asked for.
    QCoro::Task<void> generateTitleForProject(ChatProject) override { co_return; }
};

} // namespace tolvane::test
