/*
 * Keeps the order of one download's steps: record() stores the first terminal step and refuses
 * whatever follows, and finish() turns the stored step into success or a thrown failure.
 */
#include "features/speech/data/common/model_download_stream.h"

#include "features/speech/data/common/speech_protocol_error.h"

namespace tolvane {

void ModelDownloadStream::record(DownloadStep step)
{
    // A repeated terminal step is refused too: completed followed by completed throws.
    if (terminal_) {
        throw SpeechProtocolError(QStringLiteral("Model download event after its terminal stage"));
    }
    if (step != DownloadStep::progress) {
        terminal_ = step;
    }
}

void ModelDownloadStream::finish() const
{
    // Must come first, since the tests below dereference the optional.
    if (!terminal_) {
        throw SpeechProtocolError(endedEarlyText_.isEmpty()
                ? QStringLiteral("Model download stream ended before its terminal stage")
                : endedEarlyText_);
    }
    if (*terminal_ == DownloadStep::cancelled) {
        throw SpeechProtocolError(QStringLiteral("Model download was cancelled"));
    }
    if (*terminal_ == DownloadStep::failed) {
        throw SpeechProtocolError(QStringLiteral("Model download failed"));
    }
}

} // namespace tolvane
