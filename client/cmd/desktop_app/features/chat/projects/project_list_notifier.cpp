/*
 * Loads the projects page by page, picks a thread for each one that has any, and publishes the
 * result as one list; local edits change a copy of that list and publish it in turn. Requests
 * suspend, so the methods hold a QPointer to this and test it before they write state. The current
 * project is corrected after the list is published, so its watchers find it listed. Edits need a
 * loaded list: without one they return quietly, except deletion, which throws because it owes its
 * caller a report.
 */
#include "features/chat/projects/project_list_notifier.h"

#include "features/chat/domain/chat_project_mapping.h"

#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/common/llm_reply_error.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/state/next_change.h"
#include "core/utils/app_errors.h"

#include <google/protobuf/util/message_differencer.h>

#include <QPointer>
#include <QUuid>

#include <map>
#include <set>
#include <stdexcept>

namespace tolvane {

namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("LLM-Project"));
    return log;
}

QString trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed();
}

QDateTime localNow()
{
    return clock().nowUtc().toLocalTime();
}

// The entry of a project opened on `thread`: its counts are the thread's.
ChatProject entryOnThread(const llm::Project& project, const llm::Thread& thread)
{
    ChatProject entry = mapProtoProject(project, QString::fromStdString(thread.thread_id()));
    ChatProjectChanges changes{.messageCount = thread.message_count(), .totalTokens = thread.total_tokens()};
    // A thread without messages has no timestamp; the change then stays unset instead of carrying
    // a date made from an empty protobuf message.
    if (thread.has_last_message_at())
        changes.lastMessageAt = ChatMessageReading::toDateTime(thread.last_message_at());
    return entry.copyWith(changes);
}

// A voice conversation is bound to one space: a blank expected space or another active one means
// the user switched while the project was being resolved.
[[noreturn]] void throwSpaceSwitched()
{
    throw StateError(QStringLiteral("语音工作区解析期间 Space 已切换"));
}

// The ids are compared as given, and trimming serves only the blank test: two equal ids made of
// spaces are still refused, and "s1" does not match "s1 ".
void requireExpectedSpace(const QString& expectedSpaceId, const QString& activeSpaceId)
{
    if (expectedSpaceId.trimmed().isEmpty() || expectedSpaceId != activeSpaceId)
        throwSpaceSwitched();
}

// Fixed per project, so a retried resolution reuses the thread the node agent made the first time.
std::string voiceThreadRequestId(const std::string& projectId)
{
    return "voice-interaction-thread:" + projectId;
}

std::string newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

// The three references are kept, not owned, so both gateways and the current project notifier must
// outlive this object. Nothing is loaded until build runs.
ProjectListNotifier::ProjectListNotifier(ProjectGateway& projects, ThreadGateway& threads,
    CurrentProjectNotifier& current)
    : projects_(projects), threads_(threads), current_(current)
{
}

void ProjectListNotifier::build()
{
    // Taken before the load starts. If a local edit raises the revision meanwhile,
    // reconcileCurrentProject returns early and leaves the current project as that edit set it.
    const auto revision = mutationRevision_;
    launchGuarded([this, self = QPointer(this), revision]() -> QCoro::Task<void> {
        try {
            ProjectList list = co_await loadProjects();
            if (!self)
                co_return;
            setState(ProjectListState::data(list));
            reconcileCurrentProject(list, revision);
        } catch (...) {
            // Nobody awaits this task, so the failure has to end up in the state for the list's
            // watchers to see it.
            if (self)
                setState(state().toError(std::current_exception()));
        }
    });
}

QCoro::Task<void> ProjectListNotifier::refresh()
{
    co_await refreshForAuthority([] { return true; });
}

QCoro::Task<void> ProjectListNotifier::refreshForAuthority(std::function<bool()> isAuthorityCurrent)
{
    QPointer self(this);
    // With two refreshes under way, the first holds 1 and the second raises the counter to 2.
    // Whichever order they finish in, the first finds 2 instead of its 1 and drops its list.
    const auto sequence = ++reloadSequence_;
    const auto revision = mutationRevision_;
    ProjectList list = co_await loadProjects();
    // The liveness test has to come first, as the counters are members. A dropped reload ends
    // normally, so the caller can't take a return without an exception as proof that a new list
    // was published.
    if (!self || !isAuthorityCurrent() || reloadSequence_ != sequence || mutationRevision_ != revision)
        co_return;
    publish(list);
    // Asked again because publishing may have led to a change of authority; the current project is
    // then left alone.
    if (isAuthorityCurrent())
        reconcileCurrentProject(list, revision, sequence, isAuthorityCurrent);
}

QCoro::Task<ProjectList> ProjectListNotifier::loadProjects()
{
    try {
        // The co_await must stay inside the try: the load's exceptions surface at that point, and
        // only there can they be logged before they go on unchanged to build or refresh.
        co_return co_await loadEntries();
    } catch (...) {
        const auto error = std::current_exception();
        logger().e(QStringLiteral("加载 Project 列表失败: ") + describeError(error), {.error = LogError(error)});
        throw;
    }
}

// Works in two passes: first all pages are collected, then the threads of each distinct project
// are fetched. Nothing is published here, so an exception on the last page or thread listing
// leaves the state as it was.
QCoro::Task<ProjectList> ProjectListNotifier::loadEntries()
{
    QPointer self(this);
    std::vector<llm::Project> collected;
    std::set<QString> seenTokens;
    std::string pageToken;
    for (int page = 0;; ++page) {
        // Tested before the request: pages 0 to 1999 are fetched, and a 2001st request is never
        // sent. At 50 projects a page that covers 100000 projects.
        if (page == kMaxPages)
            throw LlmReplyError("listProjects returned too many pages");
        const llm::ListProjectsResponse reply = co_await projects_.listProjects(kPageSize, pageToken);
        if (!reply.success()) {
            if (reply.has_error())
                throw commonPublicFailureFromError(&reply.error());
            throw LlmReplyError("listProjects returned an unsuccessful response");
        }
        collected.insert(collected.end(), reply.projects().begin(), reply.projects().end());
        // A blank token ends the listing just as an empty one does. The trimmed form is also what
        // gets compared and sent back.
        const QString next = trimmed(reply.next_page_token());
        if (next.isEmpty())
            break;
        // A token seen before would lead through the same pages again. The set catches longer
        // cycles too: after tokens a, b, a the load fails on the second a, without waiting for the
        // page limit.
        if (!seenTokens.insert(next).second)
            throw LlmReplyError("listProjects returned a repeated page token");
        pageToken = next.toStdString();
    }

    if (!self)
        co_return ProjectList{};
    // A copy, because the thread requests below suspend and the current project may be replaced
    // meanwhile, which would leave a pointer dangling. The whole load thus picks threads by one
    // and the same current project.
    const std::optional<ChatProject> current =
        current_.project() ? std::optional(*current_.project()) : std::nullopt;
    ProjectList entries;
    // Points into collected, which must not grow or move from here on.
    std::map<std::string, const llm::Project*> met;
    for (const auto& project : collected) {
        const auto [seen, isNew] = met.emplace(project.project_id(), &project);
        // A project can turn up on two pages when the listing shifts between requests. An
        // identical copy is skipped, so the first position counts; a differing one fails the load,
        // as nothing tells which of the two is newer.
        if (!isNew) {
            if (!google::protobuf::util::MessageDifferencer::Equals(*seen->second, project))
                throw LlmReplyError("listProjects returned conflicting snapshots for one project");
            continue;
        }
        // One project after the other: the node agent is not asked for many listings at once.
        const std::vector<llm::Thread> threads = co_await threads_.listUserThreads(project.project_id());
        if (!self)
            co_return ProjectList{};
        // A project without threads is still listed, but with no thread id and no counts taken
        // from a thread.
        if (threads.empty()) {
            entries.push_back(mapProtoProject(project));
            continue;
        }
        // The first thread stands for the project, except that the current project keeps the
        // thread it is on. With threads t1, t2, t3 and the conversation on t2, the entry gets t2
        // and its counts; if t2 is gone, it falls back to t1.
        const llm::Thread* chosen = &threads.front();
        if (current && current->id == QString::fromStdString(project.project_id())) {
            for (const auto& thread : threads) {
                if (QString::fromStdString(thread.thread_id()) == current->threadId) {
                    chosen = &thread;
                    break;
                }
            }
        }
        entries.push_back(entryOnThread(project, *chosen));
    }
    co_return entries;
}

// The guards run before anything is touched, so an outdated load changes nothing. build passes
// neither sequence nor authority, which skips those two checks and leaves the revision as the only
// one.
void ProjectListNotifier::reconcileCurrentProject(const ProjectList& list, std::uint64_t revision,
    std::optional<std::uint64_t> expectedRefreshSequence, const std::function<bool()>& isAuthorityCurrent)
{
    // The current project starts with a value, so there is never a first value to wait for.
    if (isAuthorityCurrent && !isAuthorityCurrent())
        return;
    if (mutationRevision_ != revision)
        return;
    if (expectedRefreshSequence && reloadSequence_ != *expectedRefreshSequence)
        return;
    const ChatProject* current = current_.project();
    if (!list.empty()) {
        if (current) {
            const auto fresh = std::find_if(list.begin(), list.end(),
                [&](const ChatProject& project) { return project.id == current->id; });
            if (fresh != list.end()) {
                // Set even though the id is the same: title, workspace or counts may have changed
                // on the node agent.
                current_.setProject(*fresh);
                return;
            }
        }
        current_.setProject(list.front());
        return;
    }
    if (current)
        current_.clear();
}

// The strings are taken by value so that the coroutine owns them across its suspensions;
// references to a caller's temporaries would dangle.
QCoro::Task<void> ProjectListNotifier::createProject(QString providerId, QString title,
    std::optional<QString> workspacePath)
{
    if (!state().hasValue())
        co_return;
    QPointer self(this);
    // Raised before the request, so a reload already running can't publish a list that lacks the
    // new project.
    ++mutationRevision_;
    std::optional<std::string> path;
    if (workspacePath)
        path = workspacePath->toStdString();
    const llm::CreateProjectResponse reply =
        co_await projects_.createProject(std::nullopt, providerId.toStdString(), title.toStdString(), path);
    if (!reply.success() || !reply.has_project()) {
        const QString code = reply.has_error() ? QString::fromStdString(common::ErrorCode_Name(reply.error().code()))
                                               : QStringLiteral("UNKNOWN");
        logger().e(QStringLiteral("创建项目失败: code=") + code);
        throw commonPublicFailureFromError(reply.has_error() ? &reply.error() : nullptr);
    }
    const QString projectTitle = QString::fromStdString(reply.project().title());
    // If this request throws, the project already exists on the node agent but is not in the local
    // list; a later reload brings it in. The thread takes the title from the reply, which may
    // differ from the one asked for, or the default when that is empty.
    const llm::Thread thread = co_await threads_.createUserThread(reply.project().project_id(),
        QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(),
        projectTitle.isEmpty() ? ChatProject::kDefaultTitle : projectTitle);
    if (!self || !state().hasValue())
        co_return;
    const ChatProject project = mapProtoProject(reply.project(), QString::fromStdString(thread.thread_id()));
    // Read only now, after both requests, so edits made while they ran are kept.
    ProjectList list = state().value();
    list.insert(list.begin(), project);
    publish(std::move(list));
    current_.setProject(project);
}

// A known project is replaced in place and a new one goes to the front: from [A, B], upserting B
// keeps the order, while upserting C gives [C, A, B]. The current project follows only if it has
// the same id.
void ProjectListNotifier::upsertProject(const ChatProject& project)
{
    if (!state().hasValue())
        return;
    ++mutationRevision_;
    ProjectList list = state().value();
    bool replaced = false;
    for (auto& entry : list) {
        if (entry.id == project.id) {
            entry = project;
            replaced = true;
        }
    }
    if (!replaced)
        list.insert(list.begin(), project);
    publish(std::move(list));
    if (const ChatProject* current = current_.project(); current && current->id == project.id)
        current_.setProject(project);
}

void ProjectListNotifier::updateMessageCount(const QString& projectId, int messageCount)
{
    if (!state().hasValue())
        return;
    // Raised even though only a count changes; otherwise a reload begun earlier could bring the
    // old count back.
    ++mutationRevision_;
    ProjectList list = state().value();
    for (auto& entry : list) {
        if (entry.id == projectId)
            entry = entry.copyWith({.updatedAt = localNow(), .messageCount = messageCount});
    }
    publish(std::move(list));
}

QCoro::Task<void> ProjectListNotifier::updateProjectTitle(QString projectId, QString title)
{
    if (!state().hasValue())
        co_return;
    QPointer self(this);
    ++mutationRevision_;
    ProjectUpdate update;
    update.title = title.toStdString();
    const llm::UpdateProjectResponse reply = co_await projects_.updateProject(projectId.toStdString(), update);
    if (!self)
        co_return;

    // Looked up after the request, since the list may have been replaced during it. The pointer is
    // good only until upsertProject publishes, so whatever is needed from it is copied into entry
    // first.
    const ChatProject* listed = findProject(projectId);
    std::optional<ChatProject> entry;
    if (reply.success() && reply.has_project()) {
        // The reply names no thread: the entry keeps the one it shows, and that thread's counts.
        entry = mapProtoProject(reply.project()).copyWith({.isDefaultTitle = false});
        if (listed) {
            entry = entry->copyWith({.threadId = listed->threadId, .lastMessageAt = listed->lastMessageAt,
                .messageCount = listed->messageCount, .totalTokens = listed->totalTokens});
        }
    } else if (listed) {
        entry = listed->copyWith({.title = title, .updatedAt = localNow(), .isDefaultTitle = false});
    }
    if (!entry)
        co_return;

    // upsertProject overwrites the current project with the listed entry, thread included, so the
    // old one is copied beforehand. Say the list shows t1 with 3 messages and the conversation is
    // on t2 with 8: the upsert moves the current project to t1, and the step after it restores t2
    // and 8 under the new title.
    const std::optional<ChatProject> before =
        current_.project() ? std::optional(*current_.project()) : std::nullopt;
    upsertProject(*entry);
    // The conversation may be on another thread of this project than the listed one.
    if (before && before->id == entry->id && before->threadId != entry->threadId) {
        current_.setProject(entry->copyWith({.threadId = before->threadId, .lastMessageAt = before->lastMessageAt,
            .messageCount = before->messageCount, .totalTokens = before->totalTokens}));
    }
}

QCoro::Task<llm::ProjectPurgeReport> ProjectListNotifier::deleteProject(QString projectId, QString requestId,
    llm::ProjectWorkspaceDisposition disposition)
{
    if (!state().hasValue())
        throw std::logic_error("Project list is unavailable");
    QPointer self(this);
    llm::ProjectPurgeReport report =
        co_await projects_.deleteProject(projectId.toStdString(), requestId.toStdString(), disposition);
    // Only a completed purge takes the entry off the list. With another status the project stays
    // listed and current, and the caller learns the outcome from the report.
    if (!self || report.status() != llm::PROJECT_PURGE_STATUS_COMPLETED || !state().hasValue())
        co_return report;
    // Raised once the purge is done, so a reload that read the project before then can't list it
    // again.
    ++mutationRevision_;
    ProjectList list = state().value();
    std::erase_if(list, [&](const ChatProject& entry) { return entry.id == projectId; });
    publish(list);
    if (const ChatProject* current = current_.project(); current && current->id == projectId) {
        if (list.empty())
            current_.clear();
        else
            current_.setProject(list.front());
    }
    co_return report;
}

QCoro::Task<ChatProject> ProjectListNotifier::resolveVoiceInteractionProject(QString expectedSpaceId,
    QString providerId, VoiceInteractionResolutionHooks hooks)
{
    // activeSpaceId must be set, as it is called untested, while threadViewsChanged may be empty.
    // It is asked anew at each check because the user can switch during any suspension.
    requireExpectedSpace(expectedSpaceId, hooks.activeSpaceId());
    QPointer self(this);
    const llm::ResolveVoiceInteractionProjectResponse reply = co_await projects_.resolveVoiceInteractionProject(
        expectedSpaceId.toStdString(), providerId.toStdString(), newRequestId());
    if (!reply.success() || !reply.has_project())
        throw commonPublicFailureFromError(reply.has_error() ? &reply.error() : nullptr);
    // A list disposed meanwhile went with its profile scope.
    if (!self)
        throwSpaceSwitched();
    const std::string& projectId = reply.project().project_id();
    const llm::Thread thread = co_await threads_.createUserThread(projectId, voiceThreadRequestId(projectId),
        QString::fromStdString(reply.project().title()));
    // The project and its thread stay in the node agent; only the local list is spared.
    requireExpectedSpace(expectedSpaceId, hooks.activeSpaceId());
    if (!self)
        throwSpaceSwitched();
    const ChatProject project = entryOnThread(reply.project(), thread);
    // The first load, still on its way, would publish its older list over this entry and clear the
    // current project the caller opens on it: the entry waits for that list. A list disposed
    // meanwhile ends the wait, and the space may have changed during it.
    while (state().isLoading()) {
        co_await nextChange(this);
        if (!self)
            throwSpaceSwitched();
    }
    requireExpectedSpace(expectedSpaceId, hooks.activeSpaceId());
    upsertProject(project);
    if (hooks.threadViewsChanged)
        hooks.threadViewsChanged(project.id);
    co_return project;
}

void ProjectListNotifier::publish(ProjectList list)
{
    setState(ProjectListState::data(std::move(list)));
}

// The pointer leads into the published list and must be used before the next publish or co_await.
const ChatProject* ProjectListNotifier::findProject(const QString& projectId) const
{
    const ProjectList* list = state().valueOrNull();
    if (!list)
        return nullptr;
    const auto found = std::find_if(list->begin(), list->end(), [&](const ChatProject& p) { return p.id == projectId; });
    return found == list->end() ? nullptr : &*found;
}

} // namespace tolvane
