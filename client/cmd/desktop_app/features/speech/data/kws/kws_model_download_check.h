#pragma once

// The rules of one wake-word model download: every event of the stream, and the reply of a cancel,
// names the same non-blank operation and the requested model, comes from the official release,
// has a known stage, byte counts that fit a signed 64-bit number with `downloadedBytes` within a
// `totalBytes` above 0, and an `error` exactly at the failed stage. A refusal names what broke:
// the identity, the progress or the terminal record.

#include "features/speech/data/common/model_download_stream.h"

#include "brivanta/facade/speech/speech_kws.pb.h"

#include <string>

namespace tolvane {

class KwsModelDownloadCheck {
public:
    explicit KwsModelDownloadCheck(std::string requestedModelId) : modelId_(std::move(requestedModelId)) {}

    // Throws SpeechProtocolError for an event that breaks a rule; the first event fixes the operation.
    DownloadStep accept(const brivanta::facade::speech::KWSModelDownloadProgress& event);

    const std::string& operationId() const { return operationId_; }
    // A stream that closes before the completed stage.
    static QString endedEarlyText() { return QStringLiteral("KWS model download ended before completion"); }

private:
    std::string modelId_;
    std::string operationId_;
};

} // namespace tolvane
