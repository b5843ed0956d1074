/*
 * Classifies the events of one voice identity model download and refuses those that break its
 * rules. It remembers the last accepted stage and byte count, so one instance serves one download.
 */
#include "features/speech/data/identity/voice_identity_model_download_check.h"

#include "features/speech/data/common/speech_protocol_error.h"

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

[[noreturn]] void refuse(const char* rule)
{
    throw SpeechProtocolError(QStringLiteral("Voice identity model download event refused: ") + QLatin1String(rule));
}

} // namespace

DownloadStep VoiceIdentityModelDownloadCheck::accept(const sp::VoiceIdentityModelDownloadProgress& event)
{
    if (event.model_id() != modelId_) {
        refuse("another model");
    }
    if (QString::fromStdString(event.request_id()).trimmed().isEmpty()) {
        refuse("blank request id");
    }
    const int stage = event.stage();
    // Relies on the enum's numeric order, with unspecified as the lower bound and failed as the
    // highest known stage.
    if (stage <= sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_UNSPECIFIED || stage > sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_FAILED) {
        refuse("unknown stage");
    }
    if (event.downloaded_bytes() > event.total_bytes()) {
        refuse("more bytes than the total");
    }
    // Equal values pass: after 500 bytes, another 500 is accepted and 499 is refused.
    if (stage < previousStage_ || event.downloaded_bytes() < previousBytes_) {
        refuse("stage or byte count went down");
    }
    // Stored only once every rule has held, so a refused event leaves the state untouched.
    previousStage_ = stage;
    previousBytes_ = event.downloaded_bytes();
    if (stage == sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_COMPLETED) {
        return DownloadStep::completed;
    }
    if (stage == sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_FAILED) {
        return DownloadStep::failed;
    }
    return DownloadStep::progress;
}

} // namespace tolvane
