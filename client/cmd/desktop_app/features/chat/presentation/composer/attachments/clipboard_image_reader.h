#pragma once

// Reads an image from the clipboard through the host's clipboard channel: the host writes it to
// a file (or names the copied image file) and answers its description. A host without the
// channel, or one that reports a platform failure, gives none; a reply of the wrong shape is an
// error.
//
//   PlatformClipboardImageReader reader(MethodChannel(registry, kClipboardImageChannel));
//   if (auto image = co_await reader.readImage()) append(*image);

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "core/platform/method_channel.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

class PlatformClipboardImageReader {
public:
    explicit PlatformClipboardImageReader(std::optional<MethodChannel> channel);

    QCoro::Task<std::optional<PendingChatAttachment>> readImage() const;

private:
    std::optional<MethodChannel> channel_;
};

} // namespace tolvane
