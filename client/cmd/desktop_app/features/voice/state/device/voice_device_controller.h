#pragma once

// The desktop side of the node agent's audio router: reports the topology the audio endpoint
// sees, follows the router's device events (strictly sequenced, starting with a snapshot),
// validates every snapshot and publishes a VoiceDeviceState; changes the selection by
// compare-and-set on the settings revision and reconciles the answer with the event stream.
//
//   VoiceDeviceController devices(gateway, endpoint);
//   devices.start();                                  // first refresh, without waiting
//   VoiceDeviceState state = co_await devices.refresh();   // never throws; failures in state.error
//   co_await devices.updateSelection(input, output);        // throws the failure that stopped it

#include "features/voice/data/device/voice_device_gateway.h"
#include "core/async/one_shot.h"
#include "features/voice/domain/voice_device_state.h"
#include "features/voice/media/audio_endpoint.h"

#include "core/state/notifier.h"

#include <QPointer>

#include <memory>

namespace tolvane {

class VoiceDeviceController : public Notifier<VoiceDeviceState> {
public:
    static constexpr qint64 kFirstSnapshotWaitMs = 10'000;

    VoiceDeviceController(std::shared_ptr<VoiceDeviceGateway> gateway, std::shared_ptr<AudioEndpoint> endpoint);
    ~VoiceDeviceController() override;

    // Follows the endpoint's topology changes and starts the first refresh.
    void start();
    QCoro::Task<VoiceDeviceState> refresh();
    QCoro::Task<void> updateSelection(brivanta::facade::speech::AudioRouterDeviceSelection input,
        brivanta::facade::speech::AudioRouterDeviceSelection output);
    void dispose();

private:
    bool current(int token) const { return !disposed_ && token == token_; }
    VoiceDeviceState answerAfterFailure() const;
    void acceptEvent(int token, const brivanta::facade::speech::AudioRouterDeviceEvent& event);
    void acceptEnd(int token, std::exception_ptr failure);
    void applyEvent(const brivanta::facade::speech::AudioRouterDeviceEvent& event);
    void fail(const QString& message);
    void settlePending();

    std::shared_ptr<VoiceDeviceGateway> gateway_;
    std::shared_ptr<AudioEndpoint> endpoint_;
    int token_ = 0;
    bool disposed_ = false;
    std::int64_t lastGeneration_ = 0;
    SpeechStreamPtr watch_;
    std::shared_ptr<OneShot<VoiceDeviceState>> pending_;
    QMetaObject::Connection topologyChanged_;
    QMetaObject::Connection topologyFailed_;
};

} // namespace tolvane
