#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "features/voice/state/cloud/voice_llm_resolver.h"
#include "features/voice/presentation/wake/global_speech_status.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"
#include "core/widgets/layout/box_layout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

GlobalSpeechWakeStart* makeStart(GlobalSpeechWakeStartDependencies deps, std::function<void()> finished,
    std::function<void()> showTranscribing, std::function<void(std::exception_ptr)> publish, QObject* parent)
{
    deps.finished = std::move(finished);
    deps.showTranscribing = std::move(showTranscribing);
    deps.publishError = std::move(publish);
    return new GlobalSpeechWakeStart(std::move(deps), parent);
}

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

constexpr int kCardInset = 16;

} // namespace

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
          [this](std::exception_ptr error) { showFailure(error); }, this))
    , card_(new GlobalSpeechStatus(this))
    , publish_(std::move(dependencies.publishError))
    , openSettings_(std::move(dependencies.openSettings))
    , cancelRun_(std::move(dependencies.cancelRun))
    , stopPlayback_(std::move(dependencies.stopPlayback))
    , endConversation_(dependencies.sync.endConversation)
    , stopSpeech_(dependencies.sync.stopSpeech)
{
    setObjectName(QStringLiteral("global_speech_wake_listener"));
    GlobalSpeechWakeSyncDependencies syncDeps = std::move(dependencies.sync);
    syncDeps.viewEnabled = [this] { return enabled_; };
    syncDeps.handlingWake = [this] { return start_->handling(); };
    syncDeps.onWakeDetected = [this] { start_->handleDetected(); };
    syncDeps.publishError = [this](std::exception_ptr error) { showFailure(error); };
    sync_ = new GlobalSpeechWakeSync(std::move(syncDeps), this);

    auto* layout = columnLayout(this, {0, 0, 0, 0});
    if (child) {
        layout->addWidget(child);
    }
    // The card floats over the child without changing its layout.
    connect(sync_, &GlobalSpeechWakeSync::changed, this, [this] { refreshCard(); });
    connect(card_, &GlobalSpeechStatus::actionTriggered, this, [this](GlobalSpeechAction action) { trigger(action); });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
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
    sync_->setForeground(inForeground(state));
    requestSync();
}

void GlobalSpeechWakeListener::routingScopeChanged(bool differs)
{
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
    if (conversationBound_ && conversationBound_() && endConversationWith_) {
        endConversationWith_(std::make_exception_ptr(StateError(reason)));
    }
    if (stopSpeech_) {
        launchGuarded(stopSpeech_());
    }
}

void GlobalSpeechWakeListener::showFailure(std::exception_ptr error, bool answerGenerated)
{
    needsConfiguration_ = isConfigurationError(error);
    const QString message = needsConfiguration_
        ? voiceLocalModelMessage()
        : answerGenerated ? tolvane::tr(QStringLiteral("llm.voice.status.tts_failed"), QStringLiteral("回答已生成，但本轮未能播报"))
                          : publicErrorMessage(error);
    sync_->setErrorVisible(true);
    sync_->showPhase(GlobalSpeechPhase::error, message);
    refreshCard();
    QMetaObject::invokeMethod(this, [card = QPointer<GlobalSpeechStatus>(card_)] {
        if (card && card->mainButton()->isVisible()) {
            card->mainButton()->setFocus(Qt::OtherFocusReason);
        }
    }, Qt::QueuedConnection);
    if (publish_) {
        publish_(error, answerGenerated);
    }
}

void GlobalSpeechWakeListener::refreshCard()
{
    GlobalSpeechCardFacts facts;
    facts.phase = sync_->phase();
    facts.needsConfiguration = needsConfiguration_ && facts.phase == GlobalSpeechPhase::error;
    facts.controlPending = controlPending_;
    card_->present(facts.phase, globalSpeechCardMessage(facts, sync_->message()), globalSpeechCardActions(facts));
    placeCard();
}

void GlobalSpeechWakeListener::placeCard()
{
    if (!card_->isVisible()) {
        return;
    }
    const int width = std::min(GlobalSpeechStatus::kMaxWidth, std::max(0, this->width() - 2 * kCardInset));
    const int height = card_->heightForWidth(width) > 0 ? card_->heightForWidth(width) : card_->sizeHint().height();
    card_->setGeometry(this->width() - kCardInset - width, kCardInset, width, height);
    card_->raise();
}

void GlobalSpeechWakeListener::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void GlobalSpeechWakeListener::trigger(GlobalSpeechAction action)
{
    switch (action) {
    case GlobalSpeechAction::stopByUser:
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
        sync_->setStoppedByUser(false);
        sync_->setErrorVisible(false);
        sync_->showPhase(GlobalSpeechPhase::restoring,
            tolvane::tr(QStringLiteral("llm.voice.status.restoring"), QStringLiteral("正在恢复唤醒")));
        requestSync();
        break;
    case GlobalSpeechAction::openConfiguration:
        sync_->setStoppedByUser(true);
        if (openSettings_) {
            openSettings_();
        }
        requestSync();
        break;
    case GlobalSpeechAction::cancelRun:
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
    if (controlPending_ || !call) {
        return;
    }
    launchGuarded(control(std::move(call), answerGenerated));
}

QCoro::Task<void> GlobalSpeechWakeListener::control(std::function<QCoro::Task<void>()> call, bool answerGenerated)
{
    QPointer<GlobalSpeechWakeListener> self(this);
    controlPending_ = true;
    refreshCard();
    std::exception_ptr failure;
    try {
        auto running = call();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    controlPending_ = false;
    if (failure) {
        showFailure(failure, answerGenerated);
    } else {
        refreshCard();
    }
}

} // namespace tolvane
