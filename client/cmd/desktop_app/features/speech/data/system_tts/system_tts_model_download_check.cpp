/*
 * Maps one model download event to progress, completed or failed, with the error record tested
 * before the stage; it keeps no state, so the order of the stages is not checked.
 */
#include "features/speech/data/system_tts/system_tts_model_download_check.h"

#include "features/speech/data/common/speech_protocol_error.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

DownloadStep SystemTtsModelDownloadCheck::accept(const sp::SystemTTSModelDownloadProgress& event) const
{
    // Any error record fails the download, whatever its code says.
    if (event.has_error()) {
        return DownloadStep::failed;
    }
    switch (event.stage()) {
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING:
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_VERIFYING:
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_INSTALLING:
        // Verifying and installing are still progress, so the download ends well only with the
        // completed stage.
        return DownloadStep::progress;
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED:
        return DownloadStep::completed;
    case sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED:
        return DownloadStep::failed;
    default:
        throw SpeechProtocolError(QStringLiteral("System speech model download event without a known stage"));
    }
}

} // namespace tolvane
