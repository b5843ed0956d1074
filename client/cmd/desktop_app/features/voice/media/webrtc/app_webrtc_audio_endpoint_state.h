/*
 * Carries webrtcbin's signals and the pipeline's errors from GStreamer's threads to the endpoint's
 * handlers, and keeps what a cloud handshake must remember between its steps. The static callbacks
 * copy what they need from their arguments, and post queues a call with the generation for the
 * handler to compare. Remote audio is partly handled in place: padAdded links the decoder on the
 * streaming thread and then posts. The pipeline's destructor silences the callbacks before it
 * stops and releases the elements.
 */
#pragma once

// What the endpoint's two source files share of an open: the GStreamer pipeline and the state of
// a cloud handshake. Private to the endpoint.

#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/webrtc/webrtc.h>

#include <QPointer>

namespace tolvane {

// The GStreamer side of one open. Its callbacks run on GStreamer's threads and only post to the
// endpoint (the QPointer drops posts to a destroyed endpoint; the generation drops stale ones).
struct AppWebRtcAudioEndpoint::Pipeline {
    QPointer<AppWebRtcAudioEndpoint> owner;
    int generation = 0;
    // Null means nothing was built, and the destructor then returns at once. Each element pointer
    // below stands for a reference of its own, released in addition to the pipeline's, so code
    // that fills one must hold that reference.
    GstElement* pipeline = nullptr;
    GstElement* webrtc = nullptr;
    GstElement* capture = nullptr;
    GstElement* dsp = nullptr;
    GstElement* valve = nullptr;
    GstElement* mixer = nullptr;
    GstElement* volume = nullptr;
    GstElement* playback = nullptr;
    // IDs of handlers connected to webrtc; the destructor disconnects them from that element, so
    // handlers on other objects do not belong here.
    std::vector<gulong> handlers;

    template <class Function>
    void post(Function function)
    {
        // Owner and generation are copied into the queued call, which therefore never reads this
        // Pipeline; it may be destroyed before the call runs.
        QPointer<AppWebRtcAudioEndpoint> target = owner;
        const int forGeneration = generation;
        // Queued even when the caller is already on the UI thread, so a signal raised during a
        // state change cannot re-enter the endpoint in the middle of a method.
        QMetaObject::invokeMethod(
            target.data(),
            [target, forGeneration, function]() {
                if (target) {
                    function(target.data(), forGeneration);
                }
            },
            Qt::QueuedConnection);
    }

    static void iceCandidate(GstElement*, guint mline, gchar* candidate, Pipeline* self)
    {
        // The string belongs to the signal emission, so it is copied. A null candidate becomes
        // empty text, which onLocalCandidate treats as the end of the candidates.
        const QString text = QString::fromUtf8(candidate ? candidate : "");
        self->post([mline, text](AppWebRtcAudioEndpoint* endpoint, int g) { endpoint->onLocalCandidate(g, mline, text); });
    }
    static void gatheringState(GObject* webrtc, GParamSpec*, Pipeline* self)
    {
        GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
        // A property notification carries no value, so the state is read back here;
        // connectionState does the same.
        g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
        if (state == GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE) {
            self->post([](AppWebRtcAudioEndpoint* endpoint, int g) { endpoint->onGatheringComplete(g); });
        }
    }
    static void connectionState(GObject* webrtc, GParamSpec*, Pipeline* self)
    {
        GstWebRTCPeerConnectionState state = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
        g_object_get(webrtc, "connection-state", &state, nullptr);
        const int value = static_cast<int>(state);
        self->post([value](AppWebRtcAudioEndpoint* endpoint, int g) { endpoint->onConnectionState(g, value); });
    }
    static void padAdded(GstElement*, GstPad* pad, Pipeline* self)
    {
        // webrtcbin also announces the sink pads that take the outgoing audio; only source pads
        // carry a remote track.
        if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) {
            return;
        }
        // Decode into the playback mixer here, on the streaming thread, so no packet is lost.
        GstElement* bin = gst_parse_bin_from_description(
            "rtpopusdepay ! opusdec ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=1", TRUE, nullptr);
        if (!bin) {
            return;
        }
        gst_bin_add(GST_BIN(self->pipeline), bin);
        // A bin added to a running pipeline does not start by itself. It is brought to the
        // pipeline's state before the link, so that it can accept the first packets.
        gst_element_sync_state_with_parent(bin);
        GstPad* sink = gst_element_get_static_pad(bin, "sink");
        gst_pad_link(pad, sink);
        gst_object_unref(sink);
        gst_element_link(bin, self->mixer);
        self->post([](AppWebRtcAudioEndpoint* endpoint, int g) { endpoint->onRemoteTrack(g); });
    }
    static GstBusSyncReply busMessage(GstBus*, GstMessage* message, Pipeline* self)
    {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            const QString domain = QString::fromUtf8(g_quark_to_string(error->domain));
            const int code = error->code;
            g_clear_error(&error);
            self->post([domain, code](AppWebRtcAudioEndpoint* endpoint, int g) { endpoint->onPipelineError(g, domain, code); });
        }
        // A sync handler that drops a message keeps the duty to release it. Dropping every message
        // also means none pile up on a bus that no one reads.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    ~Pipeline()
    {
        if (!pipeline) {
            return;
        }
        // The handlers hold a raw pointer to this object, so they and the bus handler are detached
        // before the state change below can raise more signals.
        for (gulong handler : handlers) {
            g_signal_handler_disconnect(webrtc, handler);
        }
        GstBus* bus = gst_element_get_bus(pipeline);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        // Elements must be in the NULL state before their last reference goes; this also stops the
        // streaming threads.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        for (GstElement* element : {webrtc, capture, dsp, valve, mixer, volume, playback}) {
            if (element) {
                gst_object_unref(element);
            }
        }
        gst_object_unref(pipeline);
    }
};

// One cloud open: its binding, the generation it was made for and how far the handshake got.
struct AppWebRtcAudioEndpoint::CloudState {
    AudioEndpointCloudBinding binding;
    int generation = 0;
    std::shared_ptr<OneShot<Unit>> gatheringComplete = std::make_shared<OneShot<Unit>>();
    // completeEvidence holds the readiness back until this is set, even if connection and track
    // are already there.
    bool answerApplied = false;
    bool answerInFlight = false;
    bool evidenceComplete = false;
    bool invalidated = false;
    QString appliedAnswer;
    std::int64_t captureRevision = 0;

    void invalidate()
    {
        // Set before the wait is released: gatheringComplete also completes when gathering really
        // ends, so this flag is how a resumed waiter tells the two apart.
        invalidated = true;
        gatheringComplete->complete(Unit{});
    }
};


} // namespace tolvane
