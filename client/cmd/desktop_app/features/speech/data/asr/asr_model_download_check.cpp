/*
 * Maps one model download event to the step it stands for, without keeping anything between
 * events.
 */
#include "features/speech/data/asr/asr_model_download_check.h"

#include "features/speech/data/common/speech_protocol_error.h"


namespace tolvane {

namespace sp = brivanta::facade::speech;

DownloadStep AsrModelDownloadCheck::accept(const sp::ASRModelDownloadProgress& event) const
{
    // Tested before the stage, so an event marked completed that also carries an error still
    // fails.
    if (event.has_error()) {
        return DownloadStep::failed;
    }
    switch (event.stage()) {
    case sp::SPEECH_MODEL_DOWNLOAD_STAGE_DOWNLOADING:
        return DownloadStep::progress;
    case sp::SPEECH_MODEL_DOWNLOAD_STAGE_COMPLETED:
        return DownloadStep::completed;
    case sp::SPEECH_MODEL_DOWNLOAD_STAGE_FAILED:
        return DownloadStep::failed;
    default:
        // Throwing keeps an unlisted stage from passing as progress.
        throw SpeechProtocolError(QStringLiteral("ASR model download event without a known stage"));
    }
}

} // namespace tolvane
