#pragma once

#include "features/speech/data/common/model_download_stream.h"

#include "brivanta/facade/speech/speech_asr.pb.h"

namespace tolvane {

// The stage of one ASR model download event: an `error` record or the failed stage fails the download;
// an unspecified stage is refused.
class AsrModelDownloadCheck {
public:
    DownloadStep accept(const brivanta::facade::speech::ASRModelDownloadProgress& event) const;
};

} // namespace tolvane
