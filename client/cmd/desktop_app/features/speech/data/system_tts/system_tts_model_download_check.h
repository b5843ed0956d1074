#pragma once

#include "features/speech/data/common/model_download_stream.h"

#include "brivanta/facade/speech/system_tts.pb.h"

namespace tolvane {

// The stage of one system speech model download event: an `error` or the failed stage fails the
// download; an unspecified stage is refused.
class SystemTtsModelDownloadCheck {
public:
    DownloadStep accept(const brivanta::facade::speech::SystemTTSModelDownloadProgress& event) const;
};

} // namespace tolvane
