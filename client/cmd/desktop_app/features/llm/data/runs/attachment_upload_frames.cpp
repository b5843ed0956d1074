/*
 * Yields an upload as a metadata frame followed by file chunks, one per call to next(). The
 * constructor checks the source and opens the file. After that, next() refills a block from a
 * worker thread when the last one is used up and cuts chunks from it. The progress counters live
 * in the object, which is why calls must not overlap.
 */
#include "features/llm/data/runs/attachment_upload_frames.h"

#include "core/async/run_on_worker.h"
#include "features/llm/data/common/llm_request_error.h"

#include <algorithm>

namespace tolvane {

namespace {

bool isBlankFrameText(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

AttachmentUploadFrames::AttachmentUploadFrames(AttachmentUploadSource source)
    : source_(std::move(source))
{
    if (isBlankFrameText(source_.projectId))
        throw LlmRequestError("attachment project id is empty");
    if (isBlankFrameText(source_.name))
        throw LlmRequestError("attachment name is empty");
    if (source_.path.trimmed().isEmpty())
        throw LlmRequestError("attachment path is empty");
    if (source_.declaredSize <= 0)
        throw LlmRequestError("attachment is empty");
    file_->setFileName(source_.path);
    if (!file_->open(QIODevice::ReadOnly))
        throw LlmRequestError("attachment cannot be read");
}

QCoro::Task<std::optional<llm::UploadRunAttachmentRequest>> AttachmentUploadFrames::next()
{
    llm::UploadRunAttachmentRequest frame;
    if (!metadataSent_) {
        metadataSent_ = true;
        auto* metadata = frame.mutable_metadata();
        metadata->set_project_id(source_.projectId);
        metadata->set_name(source_.name);
        metadata->set_kind(source_.kind);
        metadata->set_mime_type(source_.mimeType);
        metadata->set_declared_size(source_.declaredSize);
        co_return frame;
    }
    // Bytes beyond the declared size are never sent, even if the file has grown.
    if (sent_ >= source_.declaredSize)
        co_return std::nullopt;
    if (blockOffset_ >= block_.size()) {
        // A refill happens only once the block is fully sent, so sent_ is also the file position.
        // With 600000 bytes declared, one full read yields chunks of 262144, 262144 and 75712.
        const auto wanted = std::min(kReadBlockBytes, source_.declaredSize - sent_);
        auto reading = runOnWorker([file = file_, wanted] { return file->read(wanted); });
        block_ = co_await std::move(reading);
        blockOffset_ = 0;
        // A failed read also gives an empty array and ends here; a merely short read is sent and
        // the rest is asked for next time.
        if (block_.isEmpty())
            throw LlmRequestError("attachment ended before its declared size");
    }
    const auto length = std::min<qsizetype>(kMaxChunkBytes, block_.size() - blockOffset_);
    frame.set_chunk(block_.constData() + blockOffset_, static_cast<std::size_t>(length));
    blockOffset_ += length;
    sent_ += length;
    co_return frame;
}

} // namespace tolvane
