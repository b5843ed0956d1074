#pragma once

// The frames of one attachment upload: a metadata frame, then the file's bytes from offset 0 up to
// the declared size, cut into chunks of at most 256 KiB. Frames are read one at a time so that a
// large file is never held in memory whole, and the file is read on a worker thread so that a
// slow disk never stalls the UI thread.
//
//   auto frames = std::make_shared<AttachmentUploadFrames>(source);  // throws for a bad source
//   auto reading = frames->next();                                 // keep `frames` alive meanwhile
//   std::optional<Frame> frame = co_await std::move(reading);

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct AttachmentUploadSource {
    std::string projectId;
    std::string name;
    llm::AttachmentKind kind = llm::ATTACHMENT_KIND_FILE;
    std::string mimeType;
    QString path;
    std::int64_t declaredSize = 0;
};

class AttachmentUploadFrames {
public:
    static constexpr std::int64_t kMaxChunkBytes = 262144;
    // How much is read from the file at once; each block is then cut into chunks.
    static constexpr std::int64_t kReadBlockBytes = 1024 * 1024;

    // Throws LlmRequestError for a blank project id, name or path, a size of 0 or less, or a file
    // that cannot be opened; nothing has been sent then.
    explicit AttachmentUploadFrames(AttachmentUploadSource source);

    // The next frame, or nothing after the last one; resumes on the calling thread. Throws
    // LlmRequestError when the file ends before the declared size. One call at a time, and the
    // object must outlive it.
    QCoro::Task<std::optional<llm::UploadRunAttachmentRequest>> next();

private:
    AttachmentUploadSource source_;
    // Shared with the worker that reads it, which may outlive this object.
    std::shared_ptr<QFile> file_ = std::make_shared<QFile>();
    bool metadataSent_ = false;
    std::int64_t sent_ = 0;
    QByteArray block_;
    qsizetype blockOffset_ = 0;
};

} // namespace tolvane
