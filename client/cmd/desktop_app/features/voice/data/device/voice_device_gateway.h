#pragma once

// The calls of the audio router device service: the device event watch (one day), the topology
// report and the compare-and-set update (10 s each). Request ids are fresh version-4 UUIDs.

#include "features/speech/data/common/speech_stream.h"
#include "features/speech/data/common/speech_stream_handlers.h"

#include "brivanta/facade/speech/audio_router_device.pb.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <vector>

namespace tolvane {

class VoiceDeviceGateway {
public:
    virtual ~VoiceDeviceGateway() = default;

    virtual SpeechStreamPtr watch(SpeechStreamHandlers<brivanta::facade::speech::AudioRouterDeviceEvent> handlers) = 0;
    virtual QCoro::Task<brivanta::facade::speech::ReportRemoteAudioRouterTopologyResponse> reportTopology(
        std::int64_t deviceGeneration, std::vector<brivanta::facade::speech::AudioRouterDevice> devices) = 0;
    virtual QCoro::Task<brivanta::facade::speech::GetAudioRouterDeviceSettingsResponse> update(
        std::int64_t expectedRevision, brivanta::facade::speech::AudioRouterDeviceSelection input,
        brivanta::facade::speech::AudioRouterDeviceSelection output) = 0;
};

} // namespace tolvane
