/*
 * Turns a conversation into a title and stores it through the thread gateway or the project list.
 * Each naming gets a token from begin() and carries it through its coroutine; dispose() or a later
 * begin() makes that token stale. Automatic naming gives way to one already running, while naming
 * a project replaces it. The generator may be destroyed while a request is pending, so the
 * coroutines check a QPointer before touching members again.
 */
#include "features/chat/support/title_generator.h"

#include "features/chat/support/local_task_title.h"
#include "features/chat/projects/project_list_notifier.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"

#include <QPointer>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("TitleGen"));
    return log;
}

} // namespace

TitleGenerator::TitleGenerator(ThreadGateway& threads, ProjectListNotifier& projects,
    std::function<void(const QString& projectId)> threadRenamed)
    : threads_(threads), projects_(projects), threadRenamed_(std::move(threadRenamed))
{
}

void TitleGenerator::autoGenerateThreadTitle(const std::vector<ConversationMessage>& messages,
    const QString& projectId, const QString& threadId)
{
    if (projectId.isEmpty() || threadId.isEmpty() || busy_)
        return;
    const auto source = completedTitleSource(messages);
    if (!source)
        return;
    const QString title = buildLocalTaskTitle(source->content);
    if (title.isEmpty())
        return;
    // begin() runs before the coroutine starts, so busy_ is already set when a second call
    // arrives. The task takes its arguments by value because it outlives this call.
    launchGuarded(autoTitle(projectId, threadId, title, begin()));
}

QCoro::Task<void> TitleGenerator::autoTitle(QString projectId, QString threadId, QString title, Token token)
{
    try {
        co_await persistThreadTitle(projectId, threadId, title, token);
    } catch (...) {
        // The next load of the conversation or the next completed run tries again.
        const auto error = std::current_exception();
        logger().w(QStringLiteral("[AutoTitle] Thread 自动命名失败，后续历史恢复可重试: ") + describeError(error),
            {.error = LogError(error)});
    }
}

QCoro::Task<void> TitleGenerator::generateTitleForProject(ChatProject project, std::vector<ConversationMessage> messages)
{
    // Cancels a running naming even if no title can be built below. Unlike the automatic path, the
    // request needs no completed answer after it.
    dispose();
    const auto request = std::find_if(messages.rbegin(), messages.rend(),
        [](const ConversationMessage& message) { return message.role == ConversationRole::user; });
    if (request == messages.rend())
        co_return;
    const QString title = buildLocalTaskTitle(request->content);
    if (title.isEmpty())
        co_return;
    co_await persistLocalTitle(project.id, title, begin());
}

void TitleGenerator::dispose()
{
    token_.reset();
    busy_ = false;
}

TitleGenerator::Token TitleGenerator::begin()
{
    // Tokens are compared by address, so the number inside does not matter. A running coroutine
    // holds its token, so that address cannot be reused for a new one.
    token_ = std::make_shared<const int>(0);
    busy_ = true;
    return token_;
}

void TitleGenerator::finish(const Token& token)
{
    // A replaced naming must not clear the token and busy flag of its successor.
    if (isCurrent(token))
        dispose();
}

QCoro::Task<void> TitleGenerator::persistThreadTitle(QString projectId, QString threadId, QString title, Token token)
{
    if (!isCurrent(token))
        co_return;
    QPointer self(this);
    try {
        const std::vector<llm::Thread> listed = co_await threads_.listUserThreads(projectId.toStdString());
        if (!self || !isCurrent(token))
            co_return;
        const auto thread = std::find_if(listed.begin(), listed.end(), [&](const llm::Thread& candidate) {
            return QString::fromStdString(candidate.project_id()) == projectId
                && QString::fromStdString(candidate.thread_id()) == threadId;
        });
        // The fresh listing is tested, not what the caller knew, so a title set in the meantime is
        // not overwritten.
        if (thread != listed.end() && canAutoNameThread(*thread, projectId, threadId)) {
            co_await threads_.renameThread(thread->version(), thread->thread_id(), title);
            // The token is not checked here: the rename has already happened, and the listeners
            // need to hear of it even if this naming was replaced.
            if (!self)
                co_return;
            if (threadRenamed_)
                threadRenamed_(projectId);
        }
    } catch (...) {
        if (self)
            finish(token);
        throw;
    }
    finish(token);
}

QCoro::Task<void> TitleGenerator::persistLocalTitle(QString projectId, QString title, Token token)
{
    if (!isCurrent(token))
        co_return;
    QPointer self(this);
    try {
        co_await projects_.updateProjectTitle(projectId, title);
    } catch (...) {
        if (self)
            finish(token);
        // Passed on to the caller of generateTitleForProject after the busy state is cleared.
        throw;
    }
    if (self)
        finish(token);
}

} // namespace tolvane
