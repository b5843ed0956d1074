/*
 * Takes a detected wake word through to a bound conversation as a chain of awaited steps.
 * handleDetected() queues the work, run() guards it with handling_ and deals with failures, and
 * start() does the steps, throwing to give up. The owner found at the beginning is compared again
 * after the waits, so the result is bound only for the account and space that began it.
 */
#include "features/voice/presentation/wake/global_speech_wake_start.h"

#include "core/async/guarded_launch.h"
#include "core/async/with_timeout.h"
#include "core/log/tagged_logger.h"

#include <QMetaObject>
#include <QPointer>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("GlobalSpeechWake"));
    return logger;
}

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwNotAuthenticated() { throw StateError(QStringLiteral("当前账户或 Space 尚未完成认证")); }
[[noreturn]] void throwOwnerSwitched() { throw StateError(QStringLiteral("语音启动期间账户或 Space 已切换")); }
[[noreturn]] void throwSessionNotConfirmed() { throw StateError(QStringLiteral("Node 未确认当前账户的语音会话")); }
void logFailure(std::exception_ptr error) { log().w(QStringLiteral("连续语音启动失败"), {.error = error}); }

} // namespace

GlobalSpeechWakeStart::GlobalSpeechWakeStart(GlobalSpeechWakeStartDependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
{
}

void GlobalSpeechWakeStart::handleDetected()
{
    // The test runs inside the queued call, not at detection. If two detections are queued, the
    // first sets handling_ before it waits and the second then returns.
    QMetaObject::invokeMethod(this, [this] {
        if (handling_ || deps_.conversationBound()) {
            return;
        }
        launchGuarded(run());
    }, Qt::QueuedConnection);
}

void GlobalSpeechWakeStart::checkOwner(const GlobalSpeechWakeOwner& owner) const
{
    const std::optional<GlobalSpeechWakeOwner> now = deps_.currentOwner();
    // Having no owner counts as a switch too, and a difference in a single field, such as spaceId,
    // is enough.
    if (!now || *now != owner) {
        throwOwnerSwitched();
    }
}

QCoro::Task<void> GlobalSpeechWakeStart::run()
{
    QPointer<GlobalSpeechWakeStart> self(this);
    handling_ = true;
    std::exception_ptr failure;
    try {
        auto starting = start();
        co_await std::move(starting);
    } catch (...) {
        // The failure is kept for after the handler, since co_await is not allowed inside a catch
        // block.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        deps_.publishError(failure);
        logFailure(failure);
        deps_.endConversation(failure);
        // A failure to stop is only logged, so handling_ is still cleared below and later wakes
        // are accepted.
        try {
            auto stopping = deps_.stopSpeech();
            co_await std::move(stopping);
        } catch (...) {
            logFailure(std::current_exception());
        }
    }
    if (!self) {
        co_return;
    }
    // Cleared before finished(), because the listener's pass asks handling() and would still find
    // a wake in progress.
    handling_ = false;
    if (!deps_.conversationBound()) {
        deps_.finished();
    }
}

QCoro::Task<void> GlobalSpeechWakeStart::start()
{
    QPointer<GlobalSpeechWakeStart> self(this);
    const std::optional<GlobalSpeechWakeOwner> found = deps_.currentOwner();
    if (!found) {
        throwNotAuthenticated();
    }
    const GlobalSpeechWakeOwner owner = *found;

    // A cloud target needs no wait, so the owner is checked again only on the branch that awaits a
    // provider.
    const std::optional<GlobalSpeechCloudTarget> cloud = deps_.cloudTarget ? deps_.cloudTarget() : std::nullopt;
    QString providerId;
    if (cloud) {
        providerId = cloud->providerId;
    } else {
        auto choosing = deps_.chooseVoiceProvider();
        providerId = co_await std::move(choosing);
        if (!self) {
            co_return;
        }
        checkOwner(owner);
    }
    if (providerId.isEmpty()) {
        throw VoiceConfigurationRequired();
    }

    auto resolving = deps_.resolveProject(providerId, owner.spaceId);
    const GlobalSpeechWakeProject project = co_await std::move(resolving);
    if (!self) {
        co_return;
    }
    checkOwner(owner);
    deps_.openProject(project);

    // Speech input is stopped before either kind of conversation starts.
    auto stopping = deps_.stopSpeech();
    co_await std::move(stopping);
    if (!self) {
        co_return;
    }
    checkOwner(owner);
    deps_.showTranscribing();

    if (cloud) {
        // The check is handed over to run inside the cloud start. It holds self and owner by value
        // and throws if this object is gone.
        auto starting = deps_.startCloud(project, *cloud, [self, owner] {
            if (!self) {
                throwOwnerSwitched();
            }
            self->checkOwner(owner);
        });
        const bool running = co_await std::move(starting);
        // A false result returns without an exception, so run() publishes nothing and, with no
        // conversation bound, calls finished().
        if (!self || !running) {
            co_return;
        }
    } else {
        const SpeechSessionTarget target{owner.spaceId, project.projectId, project.threadId};
        // Only the local start is limited here, to 30,000 ms.
        auto transcribing = withTimeout(deps_.startTranscription(target), kLocalStartLimitMs);
        co_await std::move(transcribing);
    }
    if (!self) {
        co_return;
    }
    checkOwner(owner);

    const std::optional<GlobalSpeechWakeConversation> session = deps_.confirmedSession();
    // Only the user id is compared. The session keeps its own ids, while owner and project are
    // replaced with the values this start worked with.
    if (!session || session->owner.userId != owner.userId) {
        throwSessionNotConfirmed();
    }
    GlobalSpeechWakeConversation conversation = *session;
    conversation.owner = owner;
    conversation.project = project;
    // A cloud conversation has no local LLM.
    conversation.providerId = cloud ? QString() : providerId;
    deps_.bind(conversation);
}

} // namespace tolvane
