#pragma once

// The rules of one voice identity model download: every event names the requested model and a
// non-blank request, has a known stage, never more bytes than the total (a total of 0 allows
// none), and neither its stage nor its byte count goes down. The stage alone decides failure; the
// event's `error` only describes it.

#include "features/speech/data/common/model_download_stream.h"

#include "brivanta/facade/speech/voice_identity.pb.h"

#include <cstdint>
#include <string>

namespace tolvane {

class VoiceIdentityModelDownloadCheck {
public:
    explicit VoiceIdentityModelDownloadCheck(std::string requestedModelId) : modelId_(std::move(requestedModelId)) {}

    // Throws SpeechProtocolError for an event that breaks a rule.
    DownloadStep accept(const brivanta::facade::speech::VoiceIdentityModelDownloadProgress& event);

private:
    std::string modelId_;
    int previousStage_ = 0;
    std::uint64_t previousBytes_ = 0;
};

} // namespace tolvane
