/*
 * Carries a meeting recording from start to stop. A start checks consent, clears the old
 * transport, builds the session config from the ports and negotiates; only then do the state,
 * meeting id and elapsed time go out through the ports. Pause, resume, the interpretation toggle
 * and the finish each send a control and hand its response to acceptResponse. busy_ keeps starts,
 * pauses, resumes and toggles from overlapping, while terminating_ guards the stop separately, so
 * a stop can run while one of those is waiting. The controller may be destroyed during a co_await,
 * so a QPointer to it is checked before members are used again.
 */
#include "features/meeting/state/recording/recording_controller.h"

#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/recording_failure.h"

#include "features/translation/domain/models/translation_failure.h"
#include "features/voice/domain/voice_endpoint_report.h"

#include "core/async/clock.h"
#include "core/i18n/tr.h"
#include "core/i18n/translated_texts.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QUuid>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("MeetingRecording"));
    return log;
}

// A listing that finds no usable device says so in the words of the tables it was given, which the
// page shows; any other failure of the listing (the voice module's own words among them) shows its
// public text.
QString deviceListingFailureText(std::exception_ptr failure)
{
    try {
        // Rethrowing is the way to learn the type held by an exception_ptr. A device failure
        // without table text and a failure of another type both leave the try block and get the
        // public message below.
        std::rethrow_exception(failure);
    } catch (const AudioEndpointException& endpointFailure) {
        if (endpointFailure.kind() == AudioEndpointFailureKind::deviceUnavailable
            && !TranslatedTexts::keysOf(endpointFailure.detail()).isEmpty())
            return endpointFailure.detail();
    } catch (...) {
    }
    return publicErrorMessage(failure);
}

} // namespace

RecordingController::RecordingController(const MeetingGrpcService& gateway, std::shared_ptr<AudioEndpoint> endpoint,
    RecordingPorts ports)
    : gateway_(gateway), endpoint_(std::move(endpoint)), ports_(std::move(ports))
{
}

RecordingController::~RecordingController()
{
    // Set before the streams are dropped, so that anything still running finds the flag and leaves
    // the ports alone. A destructor cannot wait, so the awaited release of the endpoint belongs to
    // dispose().
    disposed_ = true;
    watch_.reset();
    postprocessWatch_.reset();
}

QCoro::Task<std::optional<QString>> RecordingController::startRecording(QString meetingId)
{
    // Both checks are needed: the state stays idle until negotiation has finished, so during a
    // start only busy_ refuses a second one, and afterwards only the state does. A refusal changes
    // nothing.
    if (busy_ || ports_.state() != RecordingState::idle)
        co_return tolvane::tr(QStringLiteral("meeting.recording.busy"), QStringLiteral("录制操作正在进行中，请稍候"));
    QPointer self(this);
    busy_ = true;
    terminating_ = false;
    // The exception is carried out of the handler because co_await is not allowed inside a catch
    // block and the clean-up has to wait for resetTransport.
    std::exception_ptr failure;
    try {
        const bool consented = co_await ports_.consentAccepted();
        if (!self)
            co_return std::nullopt;
        if (!consented) {
            busy_ = false;
            co_return tolvane::tr(QStringLiteral("privacy.audio.meeting.required"), QStringLiteral("请先同意会议音频处理授权说明"));
        }
        // Disposal during the consent wait ends the start without a text and before any transport
        // work.
        if (disposed_) {
            busy_ = false;
            co_return std::nullopt;
        }
        co_await resetTransport();
        if (!self)
            co_return std::nullopt;
        // Numbered after the reset, so this start holds the newest transport number. It is handed
        // to requireGeneration after the plan wait and to negotiate, which lets work of an older
        // transport be told apart; a stop that has something to finish raises the counter as well.
        const std::uint64_t generation = ++transportGeneration_;
        ports_.setLastError(std::nullopt);
        // This also raises the post-processing number, so a loadPostprocess still waiting for its
        // answer drops it instead of filling the panel during the recording.
        cancelPostprocessWatch();
        showPostprocess(nullptr);
        const MeetingAudioSettings settings = ports_.audioSettings ? ports_.audioSettings() : MeetingAudioSettings{};
        const QString language = ports_.recordingLanguage(meetingId);
        std::optional<MeetingTranslationPlans::OwnedPlan> plan;
        if (ports_.translation) {
            plan = co_await ports_.translation->prepareLive(meetingId, settings.bilingualSubtitles, language);
            if (!self)
                co_return std::nullopt;
        } else if (settings.bilingualSubtitles) {
            // Without translation plans a bilingual start fails here, before anything is
            // negotiated; a start without subtitles simply goes on with no plan.
            throw TranslationFailure(TranslationFailureKind::selection);
        }
        requireGeneration(generation);
        // Preparing the plan involved a wait in which the scope may have changed, so it is checked
        // again before the plan goes into the config. A plan exists only if ports_.translation
        // does, which makes the dereference valid.
        if (plan && !ports_.translation->isCurrentScope(**plan))
            throw TranslationFailure(TranslationFailureKind::scope);

        mt::MeetingLiveConfig config;
        config.set_meeting_id(meetingId.toStdString());
        config.set_language_code(language.toStdString());
        config.set_enable_interim_results(true);
        config.set_end_of_speech_silence_ms(kEndOfSpeechSilenceMs);
        *config.mutable_audio_processing() = voiceProcessingRequest();
        // ports_.translation needs no null check here, because bilingual subtitles without it have
        // already thrown above.
        if (settings.bilingualSubtitles) {
            config.mutable_translation()->set_mode(mt::MEETING_TRANSLATION_MODE_BILINGUAL);
            config.mutable_translation()->set_target_language(ports_.translation->liveTargetLanguage());
        } else {
            config.mutable_translation()->set_mode(mt::MEETING_TRANSLATION_MODE_DISABLED);
            config.mutable_translation()->set_target_language(std::string());
        }
        if (plan)
            *config.mutable_translation()->mutable_plan() = **plan;
        config.mutable_interpretation()->set_enabled(settings.headphoneTranslation);

        co_await negotiate(meetingId, generation, std::move(config));
        if (!self)
            co_return std::nullopt;
        // Published only after negotiation succeeded, so a failed start never shows as recording
        // and leaves no meeting id behind.
        ports_.setState(RecordingState::recording);
        ports_.setMeetingId(meetingId);
        ports_.setElapsed(0);
        runningSinceMs_ = clock().nowMs();
        accumulatedElapsedMs_ = 0;
        startElapsedTimer();
        logger().i(QStringLiteral("WebRTC 会议录制已开始: meeting=") + meetingId + QStringLiteral(" language=") + language);
        busy_ = false;
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    logger().e(QStringLiteral("启动 WebRTC 会议录制失败"), {.error = LogError(failure)});
    if (!self)
        co_return std::nullopt;
    // Built before the clean-up, so the caller still gets the original reason if the reset fails
    // or the controller is destroyed during it.
    const QString text = tolvane::tr(QStringLiteral("meeting.recording.start_failed_with_error"), QStringLiteral("启动录制失败：{error}"),
        {{QStringLiteral("error"), translationFailureMessage(failure)}});
    // `busy` is cleared even when this clean-up fails.
    try {
        // busy_ is still set during this wait, which keeps a new start from running into a
        // transport that is being torn down.
        co_await resetTransport();
    } catch (...) {
        logger().e(QStringLiteral("会议录制启动失败后的清理失败"), {.error = LogError(std::current_exception())});
    }
    if (!self)
        co_return text;
    if (!disposed_)
        ports_.setLastError(text);
    busy_ = false;
    co_return text;
}

QCoro::Task<bool> RecordingController::stopRecording(bool startPostprocess)
{
    // A second stop does not wait for the first: it returns false at once and leaves the work to
    // the one under way.
    if (terminating_)
        co_return false;
    QPointer self(this);
    // The state alone is not enough, since it is idle until a start has completed; a held snapshot
    // means there is a session to finish. With neither, the endpoint is closed all the same and
    // the stop counts as successful.
    if (!liveSnapshot_ && ports_.state() == RecordingState::idle) {
        co_await endpoint_->close();
        co_return true;
    }
    terminating_ = true;
    ++transportGeneration_;
    // Copied before the waits, because setIdle clears the port's value and post-processing needs
    // the id after the FINISH.
    const std::optional<QString> meetingId = ports_.meetingId();
    bool stopped = true;
    try {
        // The order is FINISH, transport reset, then post-processing. A throw from any of them
        // skips the rest, shows its message and makes the result false, but the recording still
        // goes to idle below.
        const mt::MeetingLiveSessionResponse response = co_await control(mt::MEETING_LIVE_CONTROL_TYPE_FINISH);
        if (self)
            acceptResponse(response);
        if (self)
            co_await resetTransport();
        if (self && startPostprocess && meetingId)
            co_await this->startPostprocess(*meetingId);
    } catch (...) {
        if (self)
            setVisibleError(std::current_exception());
        stopped = false;
    }
    if (!self)
        co_return stopped;
    try {
        // Needed for the failure path, where the reset above may not have been reached. A failure
        // here is only logged, so it cannot keep the state from becoming idle.
        co_await resetTransport();
    } catch (...) {
        logger().e(QStringLiteral("停止会议录制时关闭音频端点失败"), {.error = LogError(std::current_exception())});
    }
    if (!self)
        co_return stopped;
    elapsedTimer_.cancel();
    setIdle();
    if (!disposed_ && ports_.reloadAfterStop)
        ports_.reloadAfterStop();
    // Cleared last, so a further stop is turned away until idle is published and the reload has
    // been requested.
    terminating_ = false;
    co_return stopped;
}

QCoro::Task<void> RecordingController::pauseRecording()
{
    co_await changeRecordingState(true);
}

QCoro::Task<void> RecordingController::resumeRecording()
{
    co_await changeRecordingState(false);
}

QCoro::Task<void> RecordingController::changeRecordingState(bool pause)
{
    // The state the change must start from: pausing needs recording and resuming needs paused. A
    // repeated pause therefore returns without sending a control.
    const RecordingState from = pause ? RecordingState::recording : RecordingState::paused;
    if (busy_ || ports_.state() != from)
        co_return;
    QPointer self(this);
    busy_ = true;
    std::exception_ptr failure;
    try {
        const mt::MeetingLiveSessionResponse response =
            co_await control(pause ? mt::MEETING_LIVE_CONTROL_TYPE_PAUSE : mt::MEETING_LIVE_CONTROL_TYPE_RESUME);
        if (!self)
            co_return;
        acceptResponse(response);
        if (pause) {
            elapsedTimer_.cancel();
            // Keeps the figure last published, so a resume continues from what the user saw. With
            // the last tick at 12000 ms and a pause 700 ms later, counting goes on from 12000.
            accumulatedElapsedMs_ = ports_.elapsed();
            runningSinceMs_.reset();
        } else {
            runningSinceMs_ = clock().nowMs();
            startElapsedTimer();
        }
        ports_.setState(pause ? RecordingState::paused : RecordingState::recording);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed pause or resume ends the recording: the message is shown, the transport is reset
    // and the state becomes idle. An error of that reset is swallowed, as the first failure is the
    // one to show.
    if (failure && self) {
        setVisibleError(failure);
        try {
            co_await resetTransport();
        } catch (...) {
        }
        if (self)
            setIdle();
    }
    if (self)
        busy_ = false;
}

QCoro::Task<void> RecordingController::toggleInterpretation()
{
    // The snapshot is tested first because the next check dereferences it. The direction of the
    // toggle is also read from it: enabled sends DISABLE, otherwise ENABLE.
    if (!liveSnapshot_ || !liveSnapshot_->interpretation_available() || busy_)
        co_return;
    QPointer self(this);
    busy_ = true;
    try {
        const mt::MeetingLiveSessionResponse response = co_await control(liveSnapshot_->interpretation_enabled()
                ? mt::MEETING_LIVE_CONTROL_TYPE_DISABLE_INTERPRETATION
                : mt::MEETING_LIVE_CONTROL_TYPE_ENABLE_INTERPRETATION);
        if (self)
            acceptResponse(response);
    } catch (...) {
        // The recording goes on; only the toggle failed.
        if (self)
            setVisibleError(std::current_exception());
    }
    if (self)
        busy_ = false;
}

QCoro::Task<void> RecordingController::refreshInputDevices()
{
    QPointer self(this);
    try {
        const std::vector<AudioEndpointDevice> devices = co_await endpoint_->enumerateDevices();
        if (!self)
            co_return;
        QList<MeetingAudioDevice> inputs;
        QList<MeetingAudioDevice> outputs;
        for (const auto& device : devices)
            (device.kind == AudioEndpointDeviceKind::input ? inputs : outputs).append({device.deviceId, device.label});
        // A meeting needs both directions, so one empty list counts as a failure of the whole
        // listing. Two microphones and no speaker end in the catch below, which publishes both
        // lists as empty.
        if (inputs.isEmpty() || outputs.isEmpty())
            throw AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable,
                tolvane::tr(QStringLiteral("meeting.recording.no_devices"), QStringLiteral("没有可用的会议输入或输出设备")));
        if (disposed_)
            co_return;
        if (ports_.setDevices)
            ports_.setDevices(inputs, outputs);
        // A chosen device that is gone falls back to the system default, and the user is told.
        const auto clearMissing = [this](const QList<MeetingAudioDevice>& listed, const std::optional<QString>& chosen,
                                      const std::function<void(std::optional<QString>)>& reset, const QString& message) {
            if (!chosen || !reset)
                return;
            for (const auto& device : listed) {
                if (device.id == *chosen)
                    return;
            }
            reset(std::nullopt);
            ports_.setLastError(message);
        };
        clearMissing(inputs, ports_.inputDeviceId(), ports_.setInputDeviceId,
            tolvane::tr(QStringLiteral("meeting.recording.input_removed"), QStringLiteral("所选麦克风已移除，已恢复为系统默认设备")));
        // Runs after the microphone check, so when both chosen devices are gone both are reset and
        // the speaker text is the one set last.
        clearMissing(outputs, ports_.outputDeviceId(), ports_.setOutputDeviceId,
            tolvane::tr(QStringLiteral("meeting.recording.output_removed"), QStringLiteral("所选扬声器已移除，已恢复为系统默认设备")));
    } catch (...) {
        logger().e(QStringLiteral("枚举 WebRTC 输入设备失败"), {.error = LogError(std::current_exception())});
        if (self && !disposed_) {
            if (ports_.setDevices)
                ports_.setDevices({}, {});
            ports_.setLastError(deviceListingFailureText(std::current_exception()));
        }
    }
}

QCoro::Task<void> RecordingController::emergencyStop()
{
    // Same path as a normal stop, but no post-processing is started for the meeting.
    co_await stopRecording(false);
}

QCoro::Task<void> RecordingController::dispose()
{
    if (disposed_)
        co_return;
    // Set before the wait, so errors, ticks and state changes that arrive during the teardown no
    // longer reach the ports. It also makes a second call return at once.
    disposed_ = true;
    elapsedTimer_.cancel();
    cancelPostprocessWatch();
    co_await resetTransport(true);
}

void RecordingController::startElapsedTimer()
{
    elapsedTimer_ = clock().periodic(1000, this, [this] {
        // Computed from the clock rather than by counting ticks, so a late tick causes no drift.
        // With 12000 ms accumulated, running since 50000 and now 53000, it publishes 15000.
        if (runningSinceMs_ && !disposed_)
            ports_.setElapsed(accumulatedElapsedMs_ + (clock().nowMs() - *runningSinceMs_));
    });
}

void RecordingController::setVisibleError(std::exception_ptr error)
{
    if (!disposed_)
        ports_.setLastError(publicErrorMessage(error));
}

void RecordingController::setIdle()
{
    // After disposal the state holders are left as they are, because they may be going away too.
    if (disposed_)
        return;
    ports_.setState(RecordingState::idle);
    ports_.setMeetingId(std::nullopt);
}

} // namespace tolvane
