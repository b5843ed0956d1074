/*
 * Runs a voice session over one GStreamer pipeline built around webrtcbin: the microphone goes out
 * as Opus and remote audio is played. A session either answers a remote offer through open(), or
 * makes its own offer through createCloudOffer(), takes the answer in applyCloudAnswer() and lets
 * sound out with enableCloudCapture(). Both ways share openEndpoint() and end in teardown().
 * Teardown raises generation_, and the session coroutines compare their own number with it after
 * they suspend, so one that wakes late stops instead of touching a newer session. Results from
 * GStreamer's threads come back through one-shots completed on the endpoint's thread.
 */
#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "features/voice/media/webrtc/app_webrtc_audio_endpoint_state.h"

#include "features/voice/domain/voice_failure.h"
#include "features/voice/media/webrtc/ice_server_url.h"

#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <atomic>

namespace tolvane {

namespace {

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("WebRtcAudioEndpoint"));
    return logger;
}

[[noreturn]] void fail(AudioEndpointFailureKind kind, const char* message)
{
    throw AudioEndpointException(kind, QString::fromUtf8(message));
}

// Called by initializeWebRtcAudio() and by the constructor, so either may come first. gst_init is
// skipped when GStreamer is already running, while the debug thresholds are set again on each
// call.
void ensureGstreamer()
{
    if (!gst_is_initialized()) {
        gst_init(nullptr, nullptr);
    }
    // The WebRTC elements print SDP, ICE credentials and keys at their debug levels: whatever
    // GST_DEBUG asks, they stay silent.
    for (const char* pattern : {"webrtc*", "sdp*", "nice*", "dtls*", "srtp*", "ice*", "rtpopus*"}) {
        gst_debug_set_threshold_for_name(pattern, GST_LEVEL_NONE);
    }
}

// The plug-ins of the endpoint's pipeline; loading one reads and maps its library.
const char* const kPipelineElements[] = {"webrtcbin", "audiotestsrc", "audiomixer", "audioconvert", "audioresample",
    "webrtcechoprobe", "webrtcdsp", "volume", "pulsesink", "pulsesrc", "valve", "opusenc", "rtpopuspay",
    "rtpopusdepay", "opusdec"};

// A value that a GStreamer thread produces and a coroutine on the UI thread awaits.
template <class T>
std::shared_ptr<OneShot<T>> uiShot()
{
    return std::make_shared<OneShot<T>>();
}

// The payload type of the endpoint's own offer.
constexpr int kCloudOpusPayloadType = 111;
// Counted in QString units, for the offer made here and for the answer received: a text of 262,144
// passes and one of 262,145 is refused.
constexpr qsizetype kMaximumCloudSdpLength = 262'144;

// Identity and negotiation state mismatches share this one error, so a caller cannot tell from it
// which check failed.
[[noreturn]] void failCloud()
{
    fail(AudioEndpointFailureKind::negotiationMismatch, "云端音频端点身份或协商状态不匹配");
}

} // namespace

// Loads the plug-ins ahead of time, so that buildPipeline() does not have to read libraries while
// a session opens. A name without a factory is passed over here without an error.
void initializeWebRtcAudio()
{
    ensureGstreamer();
    for (const char* name : kPipelineElements) {
        if (GstElementFactory* factory = gst_element_factory_find(name)) {
            // The load returns a reference of its own, separate from the one that the find gave,
            // so both are released.
            if (GstPluginFeature* loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory))) {
                gst_object_unref(loaded);
            }
            gst_object_unref(factory);
        }
    }
}

namespace {

// Awaits a webrtcbin promise on the UI thread.
QCoro::Task<GstWebRTCSessionDescription*> describe(AppWebRtcAudioEndpoint* owner, GstElement* webrtc, const char* action,
    const char* field)
{
    // The promise's change function runs on whichever thread replies, usually one of webrtcbin's.
    // It takes the description out of the reply and queues the completion to the owner's thread,
    // where the coroutine is waiting.
    auto shot = uiShot<GstWebRTCSessionDescription*>();
    struct Context {
        QPointer<AppWebRtcAudioEndpoint> owner;
        std::shared_ptr<OneShot<GstWebRTCSessionDescription*>> shot;
        const char* field;
    };
    // Ownership passes to the promise: its destroy callback deletes the context when the last
    // reference to the promise goes.
    auto* context = new Context{owner, shot, field};
    GstPromise* promise = gst_promise_new_with_change_func(
        [](GstPromise* promise, gpointer data) {
            auto* context = static_cast<Context*>(data);
            GstWebRTCSessionDescription* description = nullptr;
            // Does not block here, because the change function runs once the promise has left its
            // pending state. An interrupted or expired promise leaves description null, which
            // turns into a negotiationMismatch failure below.
            if (gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED) {
                if (const GstStructure* reply = gst_promise_get_reply(promise)) {
                    // The structure hands out a copy of the boxed description, so it outlives the
                    // promise. Whoever awaits describe() owns it and frees it.
                    gst_structure_get(reply, context->field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
                }
            }
            // Copied out because the context may be deleted together with the promise before the
            // queued call runs.
            auto shot = context->shot;
            QMetaObject::invokeMethod(
                context->owner.data(),
                [shot, description] {
                    if (description) {
                        shot->complete(description);
                    } else {
                        shot->fail(std::make_exception_ptr(AudioEndpointException(
                            AudioEndpointFailureKind::negotiationMismatch, QStringLiteral("WebRTC 协商未返回会话描述"))));
                    }
                },
                Qt::QueuedConnection);
        },
        context, [](gpointer data) { delete static_cast<Context*>(data); });
    g_signal_emit_by_name(webrtc, action, nullptr, promise);
    // Drops this function's reference; webrtcbin holds its own for as long as it needs the
    // promise.
    gst_promise_unref(promise);
    co_return co_await shot->wait();
}

QCoro::Task<void> applyDescription(AppWebRtcAudioEndpoint* owner, GstElement* webrtc, const char* action,
    GstWebRTCSessionDescription* description)
{
    // Waits in the same way as describe(), but carries no value: the completion only marks that
    // the promise is finished. The description stays the caller's, who frees it after this wait,
    // so it must remain valid until then.
    auto shot = uiShot<Unit>();
    struct Context {
        QPointer<AppWebRtcAudioEndpoint> owner;
        std::shared_ptr<OneShot<Unit>> shot;
    };
    auto* context = new Context{owner, shot};
    GstPromise* promise = gst_promise_new_with_change_func(
        [](GstPromise*, gpointer data) {
            auto* context = static_cast<Context*>(data);
            auto shot = context->shot;
            QMetaObject::invokeMethod(context->owner.data(), [shot] { shot->complete(Unit{}); }, Qt::QueuedConnection);
        },
        context, [](gpointer data) { delete static_cast<Context*>(data); });
    g_signal_emit_by_name(webrtc, action, description, promise);
    gst_promise_unref(promise);
    co_await shot->wait();
}

// The answer's Opus line asks for in-band FEC and DTX, which the encoder produces.
void preferOpusOptions(GstElement* webrtc, int payloadType, bool offering)
{
    GArray* transceivers = nullptr;
    g_signal_emit_by_name(webrtc, "get-transceivers", &transceivers);
    if (!transceivers) {
        return;
    }
    // Codec preferences are matched against the payload type, so it has to be the number that the
    // pipeline's payloader uses. The clock rate is 48000 because RTP fixes that clock for Opus.
    GstCaps* caps = gst_caps_new_simple("application/x-rtp", "media", G_TYPE_STRING, "audio", "encoding-name",
        G_TYPE_STRING, "OPUS", "clock-rate", G_TYPE_INT, 48000, "payload", G_TYPE_INT, payloadType, "useinbandfec",
        G_TYPE_STRING, "1", "usedtx", G_TYPE_STRING, "1", nullptr);
    if (offering) {
        // An offer is described from these caps alone, before any audio has flowed.
        gst_caps_set_simple(caps, "encoding-params", G_TYPE_STRING, "2", nullptr);
    }
    for (guint i = 0; i < transceivers->len; ++i) {
        g_object_set(g_array_index(transceivers, GstWebRTCRTPTransceiver*, i), "codec-preferences", caps, nullptr);
    }
    // The transceivers hold their own references to the caps by now, so the local one can go.
    gst_caps_unref(caps);
    g_array_unref(transceivers);
}

QString sdpText(const GstWebRTCSessionDescription* description)
{
    gchar* text = gst_sdp_message_as_text(description->sdp);
    QString sdp = QString::fromUtf8(text);
    g_free(text);
    return sdp;
}

// Returns null for text that does not parse, and the callers turn that into their own errors. On
// success the description owns the parsed message, so freeing the description frees both.
GstWebRTCSessionDescription* parseDescription(GstWebRTCSDPType type, const QString& sdp)
{
    GstSDPMessage* message = nullptr;
    const QByteArray bytes = sdp.toUtf8();
    if (gst_sdp_message_new_from_text(bytes.constData(), &message) != GST_SDP_OK || !message) {
        return nullptr;
    }
    return gst_webrtc_session_description_new(type, message);
}

} // namespace

AppWebRtcAudioEndpoint::AppWebRtcAudioEndpoint(std::shared_ptr<PlatformAudio> platform,
    std::shared_ptr<AudioDeviceChangeHub> hub, AppWebRtcAudioEndpointOptions options)
    : platform_(std::move(platform)), hub_(std::move(hub)), options_(std::move(options))
{
    ensureGstreamer();
    if (hub_) {
        // The hub may call after the endpoint is gone, so the callback holds a guarded pointer
        // that turns null instead of a plain this. dispose() also ends the subscription.
        QPointer<AppWebRtcAudioEndpoint> self(this);
        unsubscribeDeviceChange_ = hub_->subscribe([self]() -> QCoro::Task<void> {
            if (self) {
                auto changed = self->devicesChanged();
                co_await std::move(changed);
            }
        });
    }
}

AppWebRtcAudioEndpoint::~AppWebRtcAudioEndpoint()
{
    dispose();
}

// This and the next two accessors lend out the pipeline's element without adding a reference. They
// give null while no session is open, and the pointer is valid until the next teardown().
GstElement* AppWebRtcAudioEndpoint::webrtcElement() const
{
    return pipeline_ ? pipeline_->webrtc : nullptr;
}

GstElement* AppWebRtcAudioEndpoint::volumeElement() const
{
    return pipeline_ ? pipeline_->volume : nullptr;
}

GstElement* AppWebRtcAudioEndpoint::valveElement() const
{
    return pipeline_ ? pipeline_->valve : nullptr;
}

// Called after a suspension with the number the coroutine noted at its start. If open() noted 5
// and a later close() raised generation_ to 6, the first one fails here when it wakes. A disposed
// endpoint fails whatever the number.
void AppWebRtcAudioEndpoint::requireGeneration(int generation) const
{
    if (generation != generation_ || disposed_) {
        fail(AudioEndpointFailureKind::internal, "WebRTC 音频端点已关闭或被替换");
    }
}

QCoro::Task<AudioEndpointConnection> AppWebRtcAudioEndpoint::open(AudioEndpointOpenRequest request,
    AudioEndpointCallbacks callbacks)
{
    // A QCoro task starts running when it is called, so teardown() has already raised generation_
    // when the next line reads it: from 4 to 5, and this session is 5. Reading the number before
    // close() would make the session fail its own check. On a disposed endpoint the check after
    // the wait refuses the open.
    auto closing = close();
    const int generation = generation_;
    co_await std::move(closing);
    requireGeneration(generation);
    callbacks_ = std::move(callbacks);
    auto opening = openEndpoint(generation, std::move(request), false);
    AudioEndpointConnection connection = co_await std::move(opening);
    // A failure held back while the session was opening is thrown to the caller of open(), who has
    // not yet received the ready one-shot. The exchange clears it, so it is reported once.
    if (heldReadyFailure_) {
        std::rethrow_exception(std::exchange(heldReadyFailure_, nullptr));
    }
    // From here the caller holds ready_, so teardown() has to fail it if it is still pending.
    readyExposed_ = true;
    co_return connection;
}

QCoro::Task<AudioEndpointConnection> AppWebRtcAudioEndpoint::openEndpoint(int generation, AudioEndpointOpenRequest request,
    bool cloud)
{
    try {
        // State left from the previous session is reset before the first suspension. ready_ in
        // particular is a new one-shot, since the old one may already be finished.
        inputDeviceId_ = request.inputDeviceId.value_or(QString()).trimmed();
        outputDeviceId_ = request.outputDeviceId.value_or(QString()).trimmed();
        endMarkerSent_ = false;
        connected_ = false;
        remoteTrack_ = false;
        playback_.invalidate();
        readyExposed_ = false;
        heldReadyFailure_ = nullptr;
        ready_ = std::make_shared<OneShot<AudioEndpointEvidence>>();
        remoteSdp_ = request.remoteOffer;

        const AudioEndpointTopology topology = co_await observeTopology();
        requireGeneration(generation);
        if (topology.generation < 1) {
            throwVoiceStateError("WebRTC 设备拓扑代次溢出");
        }
        // An empty id asks for the system default. When no such device is found the id stays
        // empty, and the check below reports the device as unavailable.
        if (inputDeviceId_.isEmpty()) {
            if (auto device = uniqueSystemDefaultAudioDevice(devices_, AudioEndpointDeviceKind::input)) {
                inputDeviceId_ = device->deviceId;
            }
        }
        if (outputDeviceId_.isEmpty()) {
            if (auto device = uniqueSystemDefaultAudioDevice(devices_, AudioEndpointDeviceKind::output)) {
                outputDeviceId_ = device->deviceId;
            }
        }
        if (inputDeviceId_.isEmpty() || outputDeviceId_.isEmpty()) {
            fail(AudioEndpointFailureKind::deviceUnavailable, "WebRTC 输入或输出设备不可用");
        }
        // Exactly one match of the right kind is required. An id that has gone, or that is listed
        // only as an output when an input is wanted, counts 0; a duplicate counts 2. Both are
        // refused.
        const auto count = [this](const QString& id, AudioEndpointDeviceKind kind) {
            return std::count_if(devices_.begin(), devices_.end(),
                [&](const AudioEndpointDevice& d) { return d.deviceId == id && d.kind == kind; });
        };
        if (count(inputDeviceId_, AudioEndpointDeviceKind::input) != 1
            || count(outputDeviceId_, AudioEndpointDeviceKind::output) != 1) {
            fail(AudioEndpointFailureKind::deviceUnavailable, "固定音频设备已不存在或类型不匹配");
        }
        auto selectingInput = platform_->selectAudioInput(inputDeviceId_);
        co_await std::move(selectingInput);
        requireGeneration(generation);

        // The side that offers chooses the number, so a cloud session uses 111. Otherwise it is
        // read from the remote offer: if that maps Opus to 96, the payloader is built with 96. An
        // offer without usable Opus ends the open.
        const auto payloadType = cloud ? std::optional<int>(kCloudOpusPayloadType) : sdpOpusPayloadType(remoteSdp_);
        if (!payloadType) {
            fail(AudioEndpointFailureKind::negotiationMismatch, "WebRTC answer 未协商 opus/48000/2");
        }
        // A cloud connection sends nothing until capture is enabled: the valve is closed from the start.
        buildPipeline(generation, request, *payloadType, cloud);

        // The capture track's settings: what the constraints asked and the device really opened.
        captureSettings_ = {};
        // These values repeat what buildPipeline() writes into its description: the three
        // webrtcdsp switches and the 48000 Hz mono caps. Change them together, because
        // observeAudioProcessing() reports from here.
        captureSettings_.echoCancellation = true;
        captureSettings_.noiseSuppression = true;
        captureSettings_.autoGainControl = true;
        captureSettings_.sampleRate = 48000;
        captureSettings_.channelCount = 1;
        captureSettings_.deviceId = platform_->resolveDevice(inputDeviceId_, QStringLiteral("audioinput")).trimmed();
        // An empty result means that the platform could not name the device, and the requested id
        // stands. Otherwise "default" is replaced by the real id, say "mic-2". A request for
        // "mic-1" that resolves to "mic-2" fails, because the user would be heard through another
        // device than the chosen one.
        if (!captureSettings_.deviceId.isEmpty()) {
            if (inputDeviceId_ != QStringLiteral("default") && inputDeviceId_ != captureSettings_.deviceId) {
                fail(AudioEndpointFailureKind::trackMismatch, "WebRTC 实际输入轨与选择的设备不一致");
            }
            inputDeviceId_ = captureSettings_.deviceId;
        }
        applyTrackSettings(inputDeviceId_, AudioEndpointDeviceKind::input, captureSettings_.sampleRate,
            captureSettings_.channelCount);

        auto selectingOutput = selectAudioOutput(outputDeviceId_);
        co_await std::move(selectingOutput);
        requireGeneration(generation);

        if (cloud) {
            auto askEnabled = platform_->voiceProcessingEnabled();
            voiceProcessingEnabled_ = co_await std::move(askEnabled);
            auto askBypassed = platform_->voiceProcessingBypassed();
            voiceProcessingBypassed_ = co_await std::move(askBypassed);
            requireGeneration(generation);
            // The cloud way stops at the offer. The processing result stays empty and the evidence
            // open, because both need the remote answer; applyCloudAnswer() completes them with
            // the two flags saved above.
            auto offering = makeCloudOffer(generation, cloud_.get());
            localSdp_ = co_await std::move(offering);
            co_return AudioEndpointConnection{localSdp_, ready_, {}};
        }
        auto* webrtc = pipeline_->webrtc;
        GstWebRTCSessionDescription* offer = parseDescription(GST_WEBRTC_SDP_TYPE_OFFER, remoteSdp_);
        if (!offer) {
            fail(AudioEndpointFailureKind::negotiationMismatch, "WebRTC answer 未协商 opus/48000/2");
        }
        auto setRemote = applyDescription(this, webrtc, "set-remote-description", offer);
        co_await std::move(setRemote);
        gst_webrtc_session_description_free(offer);
        requireGeneration(generation);
        // Has to stand between setting the remote offer and creating the answer, since the answer
        // is written from these preferences.
        preferOpusOptions(webrtc, *payloadType, false);
        auto answering = describe(this, webrtc, "create-answer", "answer");
        GstWebRTCSessionDescription* answer = co_await std::move(answering);
        requireGeneration(generation);
        auto setLocal = applyDescription(this, webrtc, "set-local-description", answer);
        co_await std::move(setLocal);
        // Taken from the answer as created, without waiting for ICE gathering, unlike the cloud
        // offer, which has to contain its candidates.
        localSdp_ = sdpText(answer).trimmed();
        gst_webrtc_session_description_free(answer);
        requireGeneration(generation);
        if (localSdp_.isEmpty() || !sdpNegotiatesOpusStereo(localSdp_)) {
            fail(AudioEndpointFailureKind::negotiationMismatch, "WebRTC answer 未协商 opus/48000/2");
        }
        auto askEnabled = platform_->voiceProcessingEnabled();
        voiceProcessingEnabled_ = co_await std::move(askEnabled);
        auto askBypassed = platform_->voiceProcessingBypassed();
        voiceProcessingBypassed_ = co_await std::move(askBypassed);
        requireGeneration(generation);
        const auto processing =
            observeAudioProcessing(captureSettings_, localSdp_, voiceProcessingEnabled_, voiceProcessingBypassed_);
        completeEvidence(generation);
        co_return AudioEndpointConnection{localSdp_, ready_, processing};
    } catch (...) {
        const auto failure = std::current_exception();
        // Cleans up just its own session. If this open was number 5 and generation_ is now 6, a
        // teardown has already removed its pipeline, and another one would destroy whatever opened
        // since.
        if (generation == generation_) {
            teardown();
        }
        std::rethrow_exception(failure);
    }
}

QCoro::Task<AudioEndpointCloudOffer> AppWebRtcAudioEndpoint::createCloudOffer(AudioEndpointCloudOpenRequest request,
    AudioEndpointCallbacks callbacks)
{
    // Checked before close(), so a request with an incomplete binding leaves the running session
    // as it is.
    if (!request.binding.complete()) {
        failCloud();
    }
    auto closing = close();
    const int generation = generation_;
    co_await std::move(closing);
    requireGeneration(generation);
    // The candidates travel inside the offer; none is trickled.
    callbacks.onLocalCandidate = nullptr;
    callbacks_ = std::move(callbacks);
    // Made after close(), because teardown() drops cloud_. The state records both the binding and
    // the generation, and requireCloud() compares the two with the session at hand.
    cloud_ = std::make_shared<CloudState>();
    cloud_->binding = request.binding;
    cloud_->generation = generation;
    auto opening = openEndpoint(
        generation, AudioEndpointOpenRequest{{}, {}, request.inputDeviceId, request.outputDeviceId}, true);
    const AudioEndpointConnection connection = co_await std::move(opening);
    co_return AudioEndpointCloudOffer{connection.answerSdp};
}

QCoro::Task<QString> AppWebRtcAudioEndpoint::makeCloudOffer(int generation, const CloudState* expected)
{
    // The binding and the gathering one-shot are copied before the first suspension. A teardown
    // during a wait drops cloud_, and expected must then serve for comparing addresses, not for
    // reading.
    const AudioEndpointCloudBinding binding = expected->binding;
    auto gathered = cloud_->gatheringComplete;
    auto* webrtc = pipeline_->webrtc;
    preferOpusOptions(webrtc, kCloudOpusPayloadType, true);
    auto offering = describe(this, webrtc, "create-offer", "offer");
    GstWebRTCSessionDescription* offer = co_await std::move(offering);
    requireGeneration(generation);
    requireCloud(expected, binding);
    auto setLocal = applyDescription(this, webrtc, "set-local-description", offer);
    co_await std::move(setLocal);
    gst_webrtc_session_description_free(offer);
    requireGeneration(generation);
    requireCloud(expected, binding);
    // Gathering starts once the local description is set and may have finished by now. The state
    // is therefore read first, and the wait is entered only when there is still something to wait
    // for.
    GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    if (state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE) {
        // Puts a limit of 10 seconds on gathering, so an ICE agent that does not finish makes the
        // offer fail instead of leaving the caller waiting.
        QTimer::singleShot(10'000, this, [gathered] {
            gathered->fail(std::make_exception_ptr(AudioEndpointException(
                AudioEndpointFailureKind::negotiationMismatch, QStringLiteral("WebRTC 云端 offer 未协商有界 Opus 音频"))));
        });
        co_await gathered->wait();
    }
    requireGeneration(generation);
    requireCloud(expected, binding);
    // The local description now carries every gathered candidate.
    GstWebRTCSessionDescription* local = nullptr;
    // Reading the property gives a copy that belongs to this function, hence the free below. It is
    // null if no local description is set, which becomes an empty text and is refused.
    g_object_get(webrtc, "local-description", &local, nullptr);
    const QString sdp = local ? sdpText(local).trimmed() : QString();
    if (local) {
        gst_webrtc_session_description_free(local);
    }
    if (sdp.isEmpty() || sdp.size() > kMaximumCloudSdpLength || !isCloudAudioSdp(sdp)) {
        fail(AudioEndpointFailureKind::negotiationMismatch, "WebRTC 云端 offer 未协商有界 Opus 音频");
    }
    co_return sdp;
}

// Coroutines that resume pass the state they began with, so a replacement session with an equal
// binding is still refused. Calls from outside pass null for expected, and the binding alone has
// to match. Passing also guarantees that pipeline_ exists, which the callers rely on.
void AppWebRtcAudioEndpoint::requireCloud(const CloudState* expected, const AudioEndpointCloudBinding& binding) const
{
    if (!cloud_ || cloud_->invalidated || (expected && cloud_.get() != expected) || cloud_->generation != generation_
        || disposed_ || !cloud_->binding.matches(binding) || !pipeline_) {
        failCloud();
    }
}

QCoro::Task<AudioEndpointConnection> AppWebRtcAudioEndpoint::applyCloudAnswer(AudioEndpointCloudBinding binding,
    QString answerSdp)
{
    requireCloud(nullptr, binding);
    // A shared copy, so the flags can still be written after a teardown has emptied cloud_.
    const auto cloud = cloud_;
    const int generation = generation_;
    // A session takes one answer. A second one, whether the first is applied or still being
    // applied, is refused here, before the try block, and so does not disturb the session.
    if (cloud->answerApplied || cloud->answerInFlight || answerSdp.isEmpty() || answerSdp.size() > kMaximumCloudSdpLength
        || !isCloudAudioSdp(answerSdp)) {
        failCloud();
    }
    // Set before the wait below, during which another call could enter.
    cloud->answerInFlight = true;
    try {
        GstWebRTCSessionDescription* answer = parseDescription(GST_WEBRTC_SDP_TYPE_ANSWER, answerSdp);
        if (!answer) {
            failCloud();
        }
        auto setRemote = applyDescription(this, pipeline_->webrtc, "set-remote-description", answer);
        co_await std::move(setRemote);
        gst_webrtc_session_description_free(answer);
        requireGeneration(generation);
        requireCloud(cloud.get(), binding);
        cloud->answerApplied = true;
        cloud->appliedAnswer = answerSdp;
        remoteSdp_ = answerSdp;
        const auto processing =
            observeAudioProcessing(captureSettings_, answerSdp, voiceProcessingEnabled_, voiceProcessingBypassed_);
        cloud->answerInFlight = false;
        // Comes after the answer is recorded and the in-flight mark cleared. enableCloudCapture()
        // demands both the applied answer and the completed evidence.
        completeEvidence(generation);
        if (heldReadyFailure_) {
            std::rethrow_exception(std::exchange(heldReadyFailure_, nullptr));
        }
        readyExposed_ = true;
        co_return AudioEndpointConnection{answerSdp, ready_, processing};
    } catch (...) {
        const auto failure = std::current_exception();
        cloud->answerInFlight = false;
        // An answer that fails ends its session, so the caller has to begin again with
        // createCloudOffer(). If cloud_ is already another state, that newer session is left
        // alone.
        if (cloud_ == cloud) {
            teardown();
        }
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> AppWebRtcAudioEndpoint::enableCloudCapture(AudioEndpointCloudReady ready)
{
    requireCloud(nullptr, ready.binding);
    // Revisions start at 1 because a captureRevision of 0 means that capture has not been enabled
    // yet.
    if (ready.revision < 1) {
        failCloud();
    }
    // Everything below runs on the UI thread without a suspension, so capture changes keep their order.
    if (!cloud_->answerApplied || !cloud_->evidenceComplete) {
        failCloud();
    }
    // The first revision opens the valve and is remembered. After revision 3, another 3 changes
    // nothing, not even a valve that setCloudCaptureEnabled() has closed since, and a 4 is
    // refused.
    if (cloud_->captureRevision == 0) {
        g_object_set(pipeline_->valve, "drop", FALSE, nullptr);
        cloud_->captureRevision = ready.revision;
    } else if (cloud_->captureRevision != ready.revision) {
        failCloud();
    }
    co_return;
}

QCoro::Task<void> AppWebRtcAudioEndpoint::setCloudCaptureEnabled(AudioEndpointCloudBinding binding, bool enabled)
{
    requireCloud(nullptr, binding);
    // Works only after enableCloudCapture() has stored a revision, so this switch cannot be the
    // first to let sound out.
    if (cloud_->captureRevision <= 0 || !cloud_->evidenceComplete) {
        failCloud();
    }
    // The valve's property says what to discard, so it is the opposite of enabled. The pipeline
    // keeps running while the valve is closed.
    g_object_set(pipeline_->valve, "drop", enabled ? FALSE : TRUE, nullptr);
    co_return;
}

void AppWebRtcAudioEndpoint::buildPipeline(int generation, const AudioEndpointOpenRequest& request, int opusPayloadType,
    bool captureClosed)
{
    auto pipeline = std::make_unique<Pipeline>();
    pipeline->owner = this;
    pipeline->generation = generation;
    // webrtcdsp finds its echo probe by name, so the name carries the generation: session 5 uses
    // tolvane_echo_probe_5 in both places and cannot be paired with the probe of another session.
    const QString probe = QStringLiteral("tolvane_echo_probe_%1").arg(generation);
    const QString capture = platform_->resolveDevice(inputDeviceId_, QStringLiteral("audioinput"));
    const QString playback = platform_->resolveDevice(outputDeviceId_, QStringLiteral("audiooutput"));
    // The playback chain exists from the start: webrtcdsp needs its echo probe when capture starts.
    const QString description = QStringLiteral(
        "webrtcbin name=webrtc bundle-policy=max-bundle "
        "audiotestsrc is-live=true wave=silence ! audio/x-raw,rate=48000,channels=1 ! audiomixer name=mixer ! "
        "audioconvert ! audioresample ! webrtcechoprobe name=%1 ! volume name=volume ! pulsesink name=playback "
        "pulsesrc name=capture ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=1 ! "
        "webrtcdsp name=dsp probe=%1 echo-cancel=true noise-suppression=true gain-control=true ! "
        "valve name=valve drop=%3 ! opusenc dtx=true inband-fec=true ! rtpopuspay pt=%2 ! "
        "application/x-rtp,media=audio,encoding-name=OPUS,payload=%2 ! webrtc.")
                                    .arg(probe)
                                    .arg(opusPayloadType)
                                    .arg(captureClosed ? QStringLiteral("true") : QStringLiteral("false"));
    // The text describes two chains in one pipeline. Live silence feeds the mixer, so the echo
    // probe and the output run before remote audio arrives. The microphone chain passes through
    // the voice processing and then the valve, so a closed valve stops the sound before it is
    // encoded.
    GError* error = nullptr;
    pipeline->pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!pipeline->pipeline) {
        g_clear_error(&error);
        fail(AudioEndpointFailureKind::internal, "WebRTC 音频管线无法建立");
    }
    g_clear_error(&error);
    auto* bin = GST_BIN(pipeline->pipeline);
    // Each lookup adds a reference to the element, which the Pipeline object holds from here on.
    pipeline->webrtc = gst_bin_get_by_name(bin, "webrtc");
    pipeline->capture = gst_bin_get_by_name(bin, "capture");
    pipeline->dsp = gst_bin_get_by_name(bin, "dsp");
    pipeline->valve = gst_bin_get_by_name(bin, "valve");
    pipeline->mixer = gst_bin_get_by_name(bin, "mixer");
    pipeline->volume = gst_bin_get_by_name(bin, "volume");
    pipeline->playback = gst_bin_get_by_name(bin, "playback");
    // With an empty name the property is left alone, and the PulseAudio element uses the server's
    // default device.
    if (!capture.isEmpty()) {
        g_object_set(pipeline->capture, "device", capture.toUtf8().constData(), nullptr);
    }
    if (!playback.isEmpty()) {
        g_object_set(pipeline->playback, "device", playback.toUtf8().constData(), nullptr);
    }
    g_object_set(pipeline->volume, "volume", 1.0, nullptr);

    GstWebRTCICE* ice = nullptr;
    g_object_get(pipeline->webrtc, "ice-agent", &ice, nullptr);
    if (ice) {
        for (const QString& address : options_.iceLocalAddresses) {
            gboolean added = FALSE;
            g_signal_emit_by_name(ice, "add-local-ip-address", address.toUtf8().constData(), &added);
        }
        gst_object_unref(ice);
    }
    // The servers are handed over before the pipeline starts. A STUN server is a single property,
    // so with several the last one stands, while TURN servers add up. A URL that cannot be parsed
    // is skipped with a warning that leaves out the URL itself, and the open goes on.
    for (const auto& server : request.iceServers) {
        for (const QString& url : server.urls) {
            const auto address = parseIceServerUrl(url);
            if (!address) {
                log().w(QStringLiteral("An ICE server URL that is not of the stun, turn or turns form was skipped"));
                continue;
            }
            if (address->scheme == IceServerScheme::stun) {
                g_object_set(pipeline->webrtc, "stun-server", webRtcBinStunServer(*address).toUtf8().constData(), nullptr);
                continue;
            }
            const QString turn = webRtcBinTurnServer(*address, server.username, server.credential);
            gboolean added = FALSE;
            g_signal_emit_by_name(pipeline->webrtc, "add-turn-server", turn.toUtf8().constData(), &added);
            if (!added) {
                log().w(QStringLiteral("webrtcbin refused a TURN server"));
            }
        }
    }
    // The callbacks receive this plain pointer. It stays valid after the move into pipeline_
    // below, because the move passes on ownership without moving the object. The handler ids are
    // kept with the pipeline they belong to.
    auto* raw = pipeline.get();
    raw->handlers.push_back(g_signal_connect(raw->webrtc, "on-ice-candidate", G_CALLBACK(&Pipeline::iceCandidate), raw));
    raw->handlers.push_back(
        g_signal_connect(raw->webrtc, "notify::ice-gathering-state", G_CALLBACK(&Pipeline::gatheringState), raw));
    raw->handlers.push_back(
        g_signal_connect(raw->webrtc, "notify::connection-state", G_CALLBACK(&Pipeline::connectionState), raw));
    raw->handlers.push_back(g_signal_connect(raw->webrtc, "pad-added", G_CALLBACK(&Pipeline::padAdded), raw));
    GstBus* bus = gst_element_get_bus(raw->pipeline);
    // A sync handler runs on the thread that posts the message, not on the UI thread.
    gst_bus_set_sync_handler(bus, reinterpret_cast<GstBusSyncHandler>(&Pipeline::busMessage), raw, nullptr);
    gst_object_unref(bus);
    // Stored before the state change, because callbacks can arrive as soon as the pipeline starts.
    // If the start fails, the catch block in openEndpoint() finds the pipeline here and tears it
    // down.
    pipeline_ = std::move(pipeline);
    if (gst_element_set_state(raw->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        fail(AudioEndpointFailureKind::deviceUnavailable, "WebRTC 输入或输出设备不可用");
    }
}

void AppWebRtcAudioEndpoint::teardown()
{
    // Raised first, so whatever runs during the rest of the teardown already sees the session as
    // ended. With no session open the other steps find nothing to do, and the number still goes
    // up.
    ++generation_;
    if (auto cloud = std::exchange(cloud_, nullptr)) {
        cloud->invalidate();
    }
    callbacks_ = {};
    // Failed only when a caller has received it. Before that, the opening coroutine reports the
    // failure by throwing, and nobody would be waiting on the one-shot.
    if (auto ready = std::exchange(ready_, nullptr); ready && readyExposed_ && !ready->isDone()) {
        ready->fail(std::make_exception_ptr(StateError(QStringLiteral("WebRTC endpoint 已关闭"))));
    }
    readyExposed_ = false;
    heldReadyFailure_ = nullptr;
    inputDeviceId_.clear();
    outputDeviceId_.clear();
    remoteTrack_ = false;
    playback_.invalidate();
    connected_ = false;
    pipeline_.reset();
}

QCoro::Task<void> AppWebRtcAudioEndpoint::close()
{
    teardown();
    co_return;
}

void AppWebRtcAudioEndpoint::dispose()
{
    // The destructor calls this too, so a second call has to do nothing. After it, open() and
    // createCloudOffer() fail in requireGeneration() because disposed_ is set.
    if (disposed_) {
        return;
    }
    teardown();
    disposed_ = true;
    if (unsubscribeDeviceChange_) {
        // The member is emptied before the call, so the subscription is ended once.
        std::exchange(unsubscribeDeviceChange_, nullptr)();
    }
}

QCoro::Task<void> AppWebRtcAudioEndpoint::addRemoteCandidate(AudioEndpointIceCandidate candidate)
{
    if (!pipeline_) {
        throwVoiceStateError("WebRTC endpoint 尚未建立");
    }
    if (candidate.endOfCandidates) {
        // webrtcbin takes a null candidate as the end of the remote candidates.
        g_signal_emit_by_name(pipeline_->webrtc, "add-ice-candidate", 0u, nullptr);
    } else {
        // The named byte array keeps the text alive during the emission. The index is cast because
        // the signal's arguments are variadic and are not converted to guint for it.
        const QByteArray line = candidate.candidate.toUtf8();
        g_signal_emit_by_name(pipeline_->webrtc, "add-ice-candidate", static_cast<guint>(candidate.sdpMLineIndex),
            line.constData());
    }
    co_return;
}

QCoro::Task<void> AppWebRtcAudioEndpoint::setPlaybackMuted(bool muted)
{
    // Needs no open pipeline at this point: the request goes to playback_, which belongs to the
    // endpoint and not to one session.
    auto muting = playback_.setMuted(muted);
    co_await std::move(muting);
}

} // namespace tolvane
