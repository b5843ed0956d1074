/*
 * Checks download messages one at a time and turns each accepted one into a DownloadStep. The
 * checks run from identity through source and byte counts to stage and error record, so a message
 * with several faults is refused for the first in that order. The operation id is the only state
 * carried from one event to the next.
 */
#include "features/speech/data/kws/kws_model_download_check.h"

#include "features/speech/data/common/speech_protocol_error.h"

#include <cstdint>
#include <limits>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// The three refusals the rules name; the log and the caller tell them apart by these texts.
[[noreturn]] void refuseIdentity()
{
    throw SpeechProtocolError(QStringLiteral("Node returned an invalid KWS download identity"));
}

[[noreturn]] void refuseProgress()
{
    throw SpeechProtocolError(QStringLiteral("Node returned an invalid KWS download progress"));
}

[[noreturn]] void refuseTerminal()
{
    throw SpeechProtocolError(QStringLiteral("Node returned an invalid KWS download terminal"));
}

bool blank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

DownloadStep KwsModelDownloadCheck::accept(const sp::KWSModelDownloadProgress& event)
{
    if (blank(event.operation_id())) {
        refuseIdentity();
    }
    // Skipped until an event has been accepted, because the operation is not known before that.
    if (!operationId_.empty() && event.operation_id() != operationId_) {
        refuseIdentity();
    }
    if (event.model_id() != modelId_) {
        refuseIdentity();
    }
    if (event.source() != sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE) {
        refuseProgress();
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (event.downloaded_bytes() > kMax || event.total_bytes() > kMax) {
        refuseProgress();
    }
    // A total of 0 sets no upper bound: 500 of 0 passes, 400 of 500 passes, 500 of 400 is refused.
    if (event.total_bytes() > 0 && event.downloaded_bytes() > event.total_bytes()) {
        refuseProgress();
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
        refuseProgress();
    }
    // Only the failed stage carries an error record, and it always does.
    if (event.has_error() != (step == DownloadStep::failed)) {
        refuseTerminal();
    }
    // Stored last, so a refused event never fixes the operation.
    operationId_ = event.operation_id();
    return step;
}

} // namespace tolvane
