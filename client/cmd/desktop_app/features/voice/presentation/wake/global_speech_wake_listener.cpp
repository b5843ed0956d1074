/*
 * Joins three collaborators in one widget: a sync object that owns the phase and message, a start
 * object that handles a detected wake, and the strip that displays the result. Events from the
 * application, the owner and the strip's buttons change flags here or on the sync object, and most
 * of them then request a pass. Failures from passes, wakes and button actions meet in
 * showFailure(), which records their cause and sets the error phase. refreshCard() turns the
 * phase, the message and the local flags into what the strip presents, so a change to one of those
 * flags has to be followed by it.
 */
#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "features/voice/state/cloud/voice_llm_resolver.h"
#include "features/voice/presentation/wake/global_speech_status.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/router/kept_focus.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/layout/box_layout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The listener builds its start object in the initializer list, so the three callbacks are put
// into the struct here, before it is moved away.
GlobalSpeechWakeStart* makeStart(GlobalSpeechWakeStartDependencies deps, std::function<void()> finished,
    std::function<void()> showTranscribing, std::function<void(std::exception_ptr)> publish, QObject* parent)
{
    deps.finished = std::move(finished);
    deps.showTranscribing = std::move(showTranscribing);
    deps.publishError = std::move(publish);
    return new GlobalSpeechWakeStart(std::move(deps), parent);
}

// Rethrowing is how the type behind an exception_ptr is found. The pointer must hold an exception,
// as rethrowing a null one is undefined.
bool isConfigurationError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VoiceConfigurationRequired&) {
        return true;
    } catch (const VoiceLocalModelRequired&) {
        return true;
    } catch (...) {
    }
    return false;
}

// What a failure is about, in no language: the key of the text it was raised with, else its
// message. Two failures with the same cause say the same thing to the user.
QString failureCause(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppError& own) {
        return own.shownText() ? own.shownText()->key : own.message();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return {};
}

} // namespace

// Members initialize in the order the class declares them, so conversationBound_ and
// endConversationWith_ are copied before makeStart() receives the moved struct; declaring them
// after start_ would copy from emptied functions. The callbacks given to start_ use sync_, which
// is assigned only in the body; that works because they run later, when a wake is handled.
GlobalSpeechWakeListener::GlobalSpeechWakeListener(QWidget* child, GlobalSpeechWakeListenerDependencies dependencies,
    QWidget* parent)
    : QWidget(parent)
    , conversationBound_(dependencies.start.conversationBound)
    , endConversationWith_(dependencies.start.endConversation)
    , start_(makeStart(std::move(dependencies.start), [this] { requestSync(); },
          // The card is the listener's: the start only says when the conversation is being opened.
          [this] {
              sync_->showPhase(GlobalSpeechPhase::transcribing,
                  tolvane::tr(QStringLiteral("llm.voice.status.transcribing"), QStringLiteral("正在识别语音")));
          },
          [this](std::exception_ptr error) { showFailure(error, false, FailureOrigin::user); }, this))
    , card_(new GlobalSpeechStatus(this))
    , publish_(std::move(dependencies.publishError))
    , openSettings_(std::move(dependencies.openSettings))
    , cancelRun_(std::move(dependencies.cancelRun))
    , stopPlayback_(std::move(dependencies.stopPlayback))
    , endConversation_(dependencies.sync.endConversation)
    , stopSpeech_(dependencies.sync.stopSpeech)
{
    setObjectName(QStringLiteral("global_speech_wake_listener"));
    // endConversation_ and stopSpeech_ were copied from this struct in the initializer list, so it
    // can be moved from now.
    GlobalSpeechWakeSyncDependencies syncDeps = std::move(dependencies.sync);
    // These callbacks read the current flags whenever they are called, so a later setWakeEnabled()
    // or a wake in progress is seen without passing it on.
    syncDeps.viewEnabled = [this] { return enabled_; };
    syncDeps.handlingWake = [this] { return start_->handling(); };
    syncDeps.onWakeDetected = [this] { start_->handleDetected(); };
    syncDeps.publishError = [this](std::exception_ptr error) { showFailure(error, false, FailureOrigin::pass); };
    sync_ = new GlobalSpeechWakeSync(std::move(syncDeps), this);

    // The strip above the child, which gives it room: it covers none of the child's controls, and
    // the layout follows its texts at once (a switch of language too). Nothing at all while hidden.
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 0);
    layout->addWidget(card_);
    if (child) {
        layout->addWidget(child, 1);
    }
    connect(sync_, &GlobalSpeechWakeSync::changed, this, [this] { refreshCard(); });
    connect(card_, &GlobalSpeechStatus::actionTriggered, this, [this](GlobalSpeechAction action) { trigger(action); });
    connect(card_, &GlobalSpeechStatus::dismissed, this, [this] { dismissFailure(); });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The signal reports only later changes, so the present state is read once by hand.
        lifecycle_ = appLifecycleFrom(QGuiApplication::applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setLifecycle(appLifecycleFrom(state)); });
    }
    if (auto* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { setLifecycle(AppLifecycle::detached); });
    }
    sync_->setForeground(inForeground(lifecycle_));
    // The first pass once the event loop has shown the first frame.
    QMetaObject::invokeMethod(this, [this] { requestSync(); }, Qt::QueuedConnection);
}

void GlobalSpeechWakeListener::setWakeEnabled(bool enabled)
{
    // Repeating the current value starts no pass.
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    requestSync();
}

void GlobalSpeechWakeListener::requestSync()
{
    sync_->requestSync();
}

void GlobalSpeechWakeListener::setLifecycle(AppLifecycle state)
{
    lifecycle_ = state;
    // The foreground flag is set before the request, so the pass it leads to already works with
    // the new state.
    sync_->setForeground(inForeground(state));
    requestSync();
}

void GlobalSpeechWakeListener::routingScopeChanged(bool differs)
{
    // What belongs to the old scope is ended before the pass is requested. A call with differs
    // false still requests one.
    if (differs) {
        invalidateAuthority(QStringLiteral("当前账户或 Space 范围已切换"));
    }
    requestSync();
}

void GlobalSpeechWakeListener::activationChanged(bool scopeDiffers, bool enabled)
{
    if (scopeDiffers || !enabled) {
        invalidateAuthority(QStringLiteral("语音助手已关闭或当前账户已切换"));
        sync_->cancelRetry();
    }
    requestSync();
}

void GlobalSpeechWakeListener::invalidateAuthority(const QString& reason)
{
    // The conversation is ended only while one is bound, but speech input is stopped either way.
    // The stop is launched without being awaited, so the caller goes on to its requestSync()
    // without waiting for it to finish.
    if (conversationBound_ && conversationBound_() && endConversationWith_) {
        endConversationWith_(std::make_exception_ptr(StateError(reason)));
    }
    if (stopSpeech_) {
        launchGuarded(stopSpeech_());
    }
}

void GlobalSpeechWakeListener::showFailure(std::exception_ptr error, bool answerGenerated, FailureOrigin origin)
{
    const QString cause = failureCause(error);
    // If a pass fails with cause A and its retry fails with A again, the second call ends here; a
    // retry failing with B goes on and replaces the text. The phase test lets A be shown anew once
    // the strip has left the error phase.
    if (origin == FailureOrigin::pass && sync_->phase() == GlobalSpeechPhase::error && cause == shownCause_) {
        // Said already, or closed by the user: the retries go on without a word.
        return;
    }
    needsConfiguration_ = isConfigurationError(error);
    QString message;
    // The order sets precedence: a missing configuration wins over an unspoken answer, and only a
    // pass's failure is wrapped in the wake-unavailable text.
    if (needsConfiguration_) {
        message = voiceLocalModelMessage();
    } else if (answerGenerated) {
        message = tolvane::tr(QStringLiteral("llm.voice.status.tts_failed"), QStringLiteral("回答已生成，但本轮未能播报"));
    } else if (origin == FailureOrigin::pass) {
        message = tolvane::tr(QStringLiteral("llm.voice.status.wake_unavailable"), QStringLiteral("语音唤醒暂不可用：{reason}"),
            {{QStringLiteral("reason"), publicErrorMessage(error)}});
    } else {
        message = publicErrorMessage(error);
    }
    shownCause_ = cause;
    // A failure the user set off shows even if its cause equals the one closed earlier, which
    // refreshCard() would otherwise keep hidden.
    if (origin == FailureOrigin::user) {
        dismissedCause_.reset();
    }
    // What the user set going keeps its failure shown over the passes that follow; a pass's own
    // failure gives way once a pass listens again.
    sync_->setErrorVisible(origin == FailureOrigin::user);
    sync_->showPhase(GlobalSpeechPhase::error, message);
    // Called directly because the configuration flag and both causes live here, so the strip picks
    // them up without depending on the sync object's signal.
    refreshCard();
    if (origin == FailureOrigin::user && publish_) {
        publish_(error, answerGenerated);
    }
}

// Closing leaves the sync object in its error phase. Only the cause is remembered, and
// refreshCard() presents the strip as hidden while it matches.
void GlobalSpeechWakeListener::dismissFailure()
{
    if (sync_->phase() != GlobalSpeechPhase::error) {
        return;
    }
    dismissedCause_ = shownCause_;
    refreshCard();
}

void GlobalSpeechWakeListener::refreshCard()
{
    GlobalSpeechCardFacts facts;
    facts.phase = sync_->phase();
    // needsConfiguration_ keeps its value after the error phase ends, so it counts only while an
    // error is the phase.
    facts.needsConfiguration = needsConfiguration_ && facts.phase == GlobalSpeechPhase::error;
    facts.controlPending = controlPending_;
    // A closed failure stays closed while it is the one shown; listening again, or the user's own
    // stop or resume, ends that.
    if (facts.phase != GlobalSpeechPhase::error && facts.phase != GlobalSpeechPhase::hidden) {
        dismissedCause_.reset();
    }
    // An empty optional equals no string, so nothing is closed until dismissFailure() stores a
    // cause. After closing A, a failure with cause B differs and is shown.
    const bool closed = facts.phase == GlobalSpeechPhase::error && dismissedCause_ == shownCause_;
    card_->present(closed ? GlobalSpeechPhase::hidden : facts.phase, globalSpeechCardMessage(facts, sync_->message()),
        globalSpeechCardActions(facts));
}

bool GlobalSpeechWakeListener::focusNextPrevChild(bool next)
{
    if (card_->holdsFocus()) {
        // With main_ and close_ as the stops, Tab on main_ goes from 0 to 1. Tab on close_ gives
        // 2, outside the list, so the window's own walk takes over, as it does for -1 with
        // Shift+Tab on main_. A focus that is not in the list has index -1, and the test on at
        // keeps Tab from treating 0 as its next stop.
        const QList<QWidget*> stops = tabStopsBySection({card_});
        const qsizetype at = stops.indexOf(KeptFocus::inWindowOf(this));
        const qsizetype to = at + (next ? 1 : -1);
        if (at >= 0 && to >= 0 && to < stops.size()) {
            stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        if (stepWindowTabWalk(window(), next)) {
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void GlobalSpeechWakeListener::trigger(GlobalSpeechAction action)
{
    switch (action) {
    case GlobalSpeechAction::stopByUser:
        // The stop is recorded first, so whatever ending the conversation or the speech sets off
        // already finds it.
        sync_->setStoppedByUser(true);
        sync_->setErrorVisible(false);
        if (endConversation_) {
            endConversation_();
        }
        if (stopSpeech_) {
            launchGuarded(stopSpeech_());
        }
        sync_->showPhase(GlobalSpeechPhase::stopped,
            tolvane::tr(QStringLiteral("llm.voice.status.stopped"), QStringLiteral("语音助手已停止")));
        break;
    case GlobalSpeechAction::resumeByUser:
        // The flag is cleared before the pass is requested; the restoring text stands until a
        // later phase replaces it.
        sync_->setStoppedByUser(false);
        sync_->setErrorVisible(false);
        sync_->showPhase(GlobalSpeechPhase::restoring,
            tolvane::tr(QStringLiteral("llm.voice.status.restoring"), QStringLiteral("正在恢复唤醒")));
        requestSync();
        break;
    case GlobalSpeechAction::openConfiguration:
        // Opening the settings also records a stop by the user, which resumeByUser clears again.
        sync_->setStoppedByUser(true);
        if (openSettings_) {
            openSettings_();
        }
        requestSync();
        break;
    case GlobalSpeechAction::cancelRun:
        // The flag picks the failure text: when stopping playback fails an answer already exists,
        // while a cancelled run may have none.
        runControl(cancelRun_, false);
        break;
    case GlobalSpeechAction::stopPlayback:
        runControl(stopPlayback_, true);
        break;
    case GlobalSpeechAction::resumeCloudListening:
        // Cloud conversations are not started from here yet.
        break;
    }
}

void GlobalSpeechWakeListener::runControl(std::function<QCoro::Task<void>()> call, bool answerGenerated)
{
    // One flag covers both controls, so a second click, on either of them, is dropped while a call
    // is running.
    if (controlPending_ || !call) {
        return;
    }
    launchGuarded(control(std::move(call), answerGenerated));
}

QCoro::Task<void> GlobalSpeechWakeListener::control(std::function<QCoro::Task<void>()> call, bool answerGenerated)
{
    // The widget can be destroyed during the wait, so members are touched afterwards only if this
    // pointer is still set.
    QPointer<GlobalSpeechWakeListener> self(this);
    controlPending_ = true;
    refreshCard();
    std::exception_ptr failure;
    try {
        // The function is a by-value parameter and so lives in the coroutine frame until the end,
        // keeping its captures alive for the task. Calling it inside the try also catches what it
        // throws before returning a task.
        auto running = call();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Cleared before either branch, because both refresh the strip and would otherwise present the
    // control as still pending.
    controlPending_ = false;
    if (failure) {
        showFailure(failure, answerGenerated, FailureOrigin::user);
    } else {
        refreshCard();
    }
}

} // namespace tolvane
