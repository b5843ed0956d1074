#include "features/speech/data/kws/kws_model_download_check.h"

#include "features/speech/data/common/speech_protocol_error.h"

#include <cstdint>
#include <limits>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

[[noreturn]] void refuse(const char* rule)
{
    throw SpeechProtocolError(QStringLiteral("Wake-word model download event refused: ") + QLatin1String(rule));
}

bool blank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

DownloadStep KwsModelDownloadCheck::accept(const sp::KWSModelDownloadProgress& event)
{
    if (blank(event.operation_id())) {
        refuse("blank operation id");
    }
    if (!operationId_.empty() && event.operation_id() != operationId_) {
        refuse("another operation");
    }
    if (event.model_id() != modelId_) {
        refuse("another model");
    }
    if (event.source() != sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE) {
        refuse("source is not the official release");
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (event.downloaded_bytes() > kMax || event.total_bytes() > kMax) {
        refuse("byte count out of range");
    }
    if (event.total_bytes() > 0 && event.downloaded_bytes() > event.total_bytes()) {
        refuse("more bytes than the total");
    }
    const bool failedStage = event.stage() == sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED;
    if (event.has_error() != failedStage) {
        refuse("error record and failed stage disagree");
    }
    DownloadStep step = DownloadStep::progress;
    switch (event.stage()) {
    case sp::KWS_MODEL_DOWNLOAD_STAGE_DOWNLOADING:
    case sp::KWS_MODEL_DOWNLOAD_STAGE_VERIFYING:
    case sp::KWS_MODEL_DOWNLOAD_STAGE_INSTALLING:
        break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED:
        step = DownloadStep::completed;
        break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED:
        step = DownloadStep::cancelled;
        break;
    case sp::KWS_MODEL_DOWNLOAD_STAGE_FAILED:
        step = DownloadStep::failed;
        break;
    default:
        refuse("unknown stage");
    }
    operationId_ = event.operation_id();
    return step;
}

} // namespace tolvane
