/*
 * Keeps the system voice's state current and publishes it to listeners. The first inspection
 * starts the polling and, if speech is enabled and a target is set, a playback watch; later
 * inspections and the answers to commands replace the published state through take(). The watch
 * checks that events arrive in sequence and turns a gap into an error state. Each new or stopped
 * watch raises a generation number, by which callbacks of an earlier stream are recognised and
 * dropped. Coroutines hold a QPointer to the notifier and test it and disposed_ after a wait,
 * before they touch members.
 */
#include "features/voice/state/system_tts/system_tts_notifier.h"

#include "features/voice/state/speech/release_later.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/async/one_shot.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QPointer>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("SystemTTS"));
    return logger;
}

// The fixed failure texts, kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
StateError notInstalled() { return StateError(QStringLiteral("System TTS model is not installed")); }
StateError downloadActive() { return StateError(QStringLiteral("System TTS model download is already active")); }
StateError notDownloadable() { return StateError(QStringLiteral("System TTS model is not downloadable")); }
StateError downloadFailed() { return StateError(QStringLiteral("System TTS model download failed")); }
void logDownloadFailure() { log().w(QStringLiteral("A speech model download ended without success")); }

// Other stages, an unspecified one included, count as still running.
bool finishedStage(sp::SystemTTSModelDownloadStage stage)
{
    return stage == sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED || stage == sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED;
}

} // namespace

// Two empty targets are the same; an empty and a set one are not. The media session's generation
// counts too, so a session renewed under the same id is a new target and gets a new watch.
bool samePlaybackTarget(const std::optional<SystemTtsPlaybackTarget>& a, const std::optional<SystemTtsPlaybackTarget>& b)
{
    if (!a || !b) {
        return !a && !b;
    }
    return a->spaceId == b->spaceId && a->threadId == b->threadId && a->mediaSessionId == b->mediaSessionId
        && a->mediaSessionGeneration == b->mediaSessionGeneration;
}

SystemTTSNotifier::SystemTTSNotifier(std::shared_ptr<SystemTTSGateway> gateway) : gateway_(std::move(gateway)) {}

SystemTTSNotifier::~SystemTTSNotifier()
{
    dispose();
}

void SystemTTSNotifier::dispose()
{
    // Set first, so that coroutines still waiting on the gateway find it when they resume and
    // publish nothing. The raised generation does the same for callbacks of the playback stream.
    disposed_ = true;
    poll_.cancel();
    ++watchGeneration_;
    releaseLater(std::exchange(watch_, nullptr));
}

// Null while loading or without a value; the held pointer is tested as well, since the value may
// exist and still be empty.
const SystemTTSNotifier::State* SystemTTSNotifier::current() const
{
    const auto* value = state().valueOrNull();
    return value && *value ? value->get() : nullptr;
}

// With `mirror`, enabledMirror_ follows the answer; without it, the flag that decides on watching
// stays as it was. The answer is copied into a new immutable object, so a listener still holding
// the previous state keeps it unchanged.
void SystemTTSNotifier::take(const State& answer, bool mirror)
{
    if (mirror) {
        enabledMirror_ = answer.configuration().enabled();
    }
    setState(SystemTTSStateValue::data(std::make_shared<const State>(answer)));
}

void SystemTTSNotifier::build()
{
    launchGuarded(firstLoad());
}

QCoro::Task<void> SystemTTSNotifier::firstLoad()
{
    QPointer<SystemTTSNotifier> self(this);
    try {
        auto inspecting = gateway_->inspect();
        const State answer = co_await std::move(inspecting);
        if (!self || disposed_) {
            co_return;
        }
        // The flag has to be set before restartWatch(), which returns at once while it is false.
        // That is also why take() below need not mirror again. A failed inspection skips all of
        // this, polling included, and publishes the error.
        enabledMirror_ = answer.configuration().enabled();
        schedulePolling();
        if (enabledMirror_) {
            restartWatch();
        }
        take(answer, false);
    } catch (...) {
        if (self && !disposed_) {
            setState(SystemTTSStateValue::error(std::current_exception()));
        }
    }
}

void SystemTTSNotifier::schedulePolling()
{
    poll_ = clock().periodic(kPollIntervalMs, this, [this] { launchGuarded(pollOnce()); });
}

QCoro::Task<void> SystemTTSNotifier::pollOnce()
{
    QPointer<SystemTTSNotifier> self(this);
    try {
        auto inspecting = gateway_->inspect();
        const State answer = co_await std::move(inspecting);
        if (self && !disposed_) {
            take(answer, true);
        }
    } catch (...) {
        // A missed inspection leaves the last state; the next tick tries again.
    }
}

QCoro::Task<void> SystemTTSNotifier::setTarget(std::optional<SystemTtsPlaybackTarget> target)
{
    // An unchanged target keeps its running stream and its sequence counters.
    if (samePlaybackTarget(target, target_)) {
        co_return;
    }
    target_ = std::move(target);
    // The old target's stream goes even when no new one follows, as when the target is cleared or
    // speech is disabled.
    stopWatch();
    if (enabledMirror_ && target_) {
        restartWatch();
    }
}

void SystemTTSNotifier::stopWatch()
{
    // Raised before the release, because the release comes later and the stream may still call
    // back until then.
    ++watchGeneration_;
    releaseLater(std::exchange(watch_, nullptr));
}

void SystemTTSNotifier::restartWatch()
{
    if (!enabledMirror_ || !target_ || disposed_) {
        return;
    }
    stopWatch();
    // stopWatch() has already raised the number once, so from 4 it goes to 5 and here to 6; the
    // handlers below carry 6, and callbacks with an older number are dropped.
    const std::uint64_t generation = ++watchGeneration_;
    // Both counters restart with the stream: acceptEvent() expects the last number plus one, so
    // the first event and the first utterance must carry 1.
    lastEventSequence_ = 0;
    lastUtteranceSequence_ = 0;
    SpeechStreamHandlers<sp::SystemTTSPlaybackEvent> handlers;
    QPointer<SystemTTSNotifier> self(this);
    handlers.onEvent = [self, generation](const sp::SystemTTSPlaybackEvent& event) {
        if (self) {
            self->acceptEvent(generation, event);
        }
    };
    handlers.onEnd = [self, generation](std::exception_ptr failure) {
        // The end of a replaced stream must not get past here, or it would release the new stream
        // now held in watch_.
        if (!self || self->watchGeneration_ != generation) {
            return;
        }
        // The stream is over either way; it stays down until a new start.
        releaseLater(std::exchange(self->watch_, nullptr));
        // A clean end leaves the published state alone; a failure is laid over the current state
        // as an error.
        if (failure) {
            self->setState(self->state().toError(failure));
        }
    };
    watch_ = gateway_->watchPlayback(*target_, std::move(handlers));
}

void SystemTTSNotifier::acceptEvent(std::uint64_t generation, const sp::SystemTTSPlaybackEvent& event)
{
    if (watchGeneration_ != generation) {
        return;
    }
    // Event numbers must rise by exactly one: after 2, a 3 is accepted, while a 4 or a repeated 2
    // ends the watch, as does an event without a payload.
    if (event.sequence() != lastEventSequence_ + 1 || event.payload_case() == sp::SystemTTSPlaybackEvent::PAYLOAD_NOT_SET) {
        failWatch(QStringLiteral("System TTS playback event is out of order"));
        return;
    }
    lastEventSequence_ = event.sequence();
    if (event.has_terminal()) {
        const auto& terminal = event.terminal();
        // Utterances have their own count, moved by terminals alone. Events 1 (boundary), 2
        // (terminal of utterance 1), 3 (boundary) and 4 (terminal of utterance 2) are in order;
        // utterance 3 at event 4 would fail the watch.
        if (terminal.utterance_sequence() != lastUtteranceSequence_ + 1
            || terminal.status() == sp::SYSTEM_TTS_UTTERANCE_STATUS_UNSPECIFIED) {
            failWatch(QStringLiteral("System TTS utterance terminal is out of order"));
            return;
        }
        lastUtteranceSequence_ = terminal.utterance_sequence();
    } else if (event.boundary().reason() == sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_UNSPECIFIED) {
        failWatch(QStringLiteral("System TTS boundary reason is unspecified"));
    }
}

// Publishes the reason as an error, then drops the stream. It is called while an event is being
// handled, so the release must not happen on the spot; stopWatch() defers it. Watching resumes
// with the next restartWatch().
void SystemTTSNotifier::failWatch(const QString& reason)
{
    log().w(QStringLiteral("Playback watch stopped: %1").arg(reason));
    setState(state().toError(std::make_exception_ptr(StateError(reason))));
    stopWatch();
}

QCoro::Task<void> SystemTTSNotifier::setEnabled(bool enabled)
{
    const State* now = current();
    // Without a loaded state, or when system speech is unavailable, the request is dropped
    // silently.
    if (!now || !now->available()) {
        co_return;
    }
    // Starts from the full current configuration, so that changing one field sends the others back
    // as they were.
    sp::SystemTTSConfiguration configuration = now->configuration();
    configuration.set_enabled(enabled);
    QPointer<SystemTTSNotifier> self(this);
    auto configuring = gateway_->configure(std::move(configuration));
    const State answer = co_await std::move(configuring);
    if (!self || disposed_) {
        co_return;
    }
    take(answer, true);
    // Goes by the state in the answer, not by the value asked for: if enabling was requested but
    // the answer says disabled, the watch stops.
    if (enabledMirror_) {
        restartWatch();
    } else {
        stopWatch();
    }
}

QCoro::Task<void> SystemTTSNotifier::selectModel(QString modelId)
{
    const State* now = current();
    const std::string id = modelId.toStdString();
    // A state that has not loaded counts as not installed, so the call throws then too.
    const bool installed = now && std::any_of(now->models().begin(), now->models().end(),
        [&](const sp::SystemTTSModel& model) { return model.model_id() == id && model.installed(); });
    if (!installed) {
        throw notInstalled();
    }
    // Copied before the wait: `now` points into the published state, which a poll may replace
    // meanwhile.
    sp::SystemTTSConfiguration configuration = now->configuration();
    configuration.set_model_id(id);
    QPointer<SystemTTSNotifier> self(this);
    auto configuring = gateway_->configure(std::move(configuration));
    const State answer = co_await std::move(configuring);
    if (self && !disposed_) {
        take(answer, true);
    }
}

QCoro::Task<void> SystemTTSNotifier::testModel()
{
    QPointer<SystemTTSNotifier> self(this);
    auto testing = gateway_->test();
    const State answer = co_await std::move(testing);
    if (self && !disposed_) {
        take(answer, true);
    }
}

QCoro::Task<void> SystemTTSNotifier::controlWith(sp::SystemTTSControlAction action)
{
    QPointer<SystemTTSNotifier> self(this);
    auto controlling = gateway_->control(action);
    const State answer = co_await std::move(controlling);
    if (self && !disposed_) {
        // Does not mirror: pausing, resuming or stopping leaves enabledMirror_ and the watch
        // untouched.
        take(answer, false);
    }
}

QCoro::Task<void> SystemTTSNotifier::pause()
{
    return controlWith(sp::SYSTEM_TTS_CONTROL_ACTION_PAUSE);
}

QCoro::Task<void> SystemTTSNotifier::resume()
{
    return controlWith(sp::SYSTEM_TTS_CONTROL_ACTION_RESUME);
}

QCoro::Task<void> SystemTTSNotifier::stop()
{
    return controlWith(sp::SYSTEM_TTS_CONTROL_ACTION_STOP);
}

bool SystemTTSNotifier::modelDownloading() const
{
    return modelDownloadProgress_ && !finishedStage(modelDownloadProgress_->stage());
}

// Clears progress that stopped short of a finished stage, so modelDownloading() cannot stay true
// after the stream is gone. If the last event said DOWNLOADING, the progress is dropped; a
// COMPLETED or FAILED one stays until clearModelDownloadProgress().
void SystemTTSNotifier::settleDownloadProgress()
{
    if (modelDownloadProgress_ && !finishedStage(modelDownloadProgress_->stage())) {
        modelDownloadProgress_.reset();
        if (const State* now = current()) {
            // Progress is held outside the state value, so the same state is published again to
            // make listeners look at it.
            setState(SystemTTSStateValue::data(std::make_shared<const State>(*now)));
        }
    }
}

QCoro::Task<void> SystemTTSNotifier::downloadModel(QString modelId)
{
    if (modelDownloading()) {
        throw downloadActive();
    }
    const State* now = current();
    const std::string id = modelId.toStdString();
    const bool downloadable = now && std::any_of(now->models().begin(), now->models().end(),
        [&](const sp::SystemTTSModel& model) { return model.model_id() == id && !model.installed(); });
    if (!downloadable) {
        throw notDownloadable();
    }
    // Copied because `now` may not outlive the first new state; progress events publish copies of
    // it to announce themselves.
    const auto snapshot = std::make_shared<const State>(*now);
    QPointer<SystemTTSNotifier> self(this);
    auto done = std::make_shared<OneShot<Unit>>();
    SpeechStreamHandlers<sp::SystemTTSModelDownloadProgress> handlers;
    handlers.onEvent = [self, snapshot, done](const sp::SystemTTSModelDownloadProgress& progress) {
        // After a failure has settled the wait, later events must not overwrite the failed
        // progress.
        if (!self || self->disposed_ || done->isDone()) {
            return;
        }
        self->modelDownloadProgress_ = progress;
        self->setState(SystemTTSStateValue::data(std::make_shared<const State>(*snapshot)));
        // Ends the wait at once, without waiting for the stream to close; the catch block then
        // releases the stream.
        if (progress.has_error() || progress.stage() == sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED) {
            done->fail(std::make_exception_ptr(downloadFailed()));
        }
    };
    handlers.onEnd = [done](std::exception_ptr failure) {
        if (failure) {
            done->fail(failure);
        } else {
            done->complete(Unit{});
        }
    };
    std::shared_ptr<void> stream = gateway_->downloadModel(id, std::move(handlers));
    std::exception_ptr failure;
    try {
        co_await done->wait();
        releaseLater(std::move(stream));
        if (!self || self->disposed_) {
            // The notifier went while the download ran: nothing of it is left to refresh, and
            // its gateway may already be gone with it.
            co_return;
        }
        // Inspects again so that the published models show the new installation. If this read
        // fails, the whole call counts as failed.
        auto inspecting = gateway_->inspect();
        const State answer = co_await std::move(inspecting);
        if (self && !self->disposed_) {
            take(answer, true);
        }
    } catch (...) {
        // Held until the progress is settled, which success and failure share, and then rethrown
        // to the caller.
        failure = std::current_exception();
        releaseLater(std::move(stream));
    }
    if (self && !self->disposed_) {
        settleDownloadProgress();
    }
    if (failure) {
        logDownloadFailure();
        std::rethrow_exception(failure);
    }
}

void SystemTTSNotifier::clearModelDownloadProgress()
{
    // A running download keeps its progress, because modelDownloading() relies on it to refuse a
    // second one.
    if (modelDownloading()) {
        return;
    }
    modelDownloadProgress_.reset();
    if (const State* now = current()) {
        setState(SystemTTSStateValue::data(std::make_shared<const State>(*now)));
    }
}

} // namespace tolvane
