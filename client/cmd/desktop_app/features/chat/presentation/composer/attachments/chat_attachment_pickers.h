#pragma once

// The composer's pickers: files (any type) and images, several at once, and one folder, through
// the platform's open panel. A cancel is an empty result, never an error. The chosen files are
// measured off the UI thread. Tests override chatFilePickerProvider with a scripted picker.
//
//   PendingChatAttachments files = co_await pickChatFiles(scope.read(chatFilePickerProvider), this);

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace tolvane {

// The platform's open panel.
class ChatFilePicker {
public:
    virtual ~ChatFilePicker() = default;
    // Absolute paths; empty when cancelled.
    virtual QCoro::Task<QStringList> pickFiles(bool imagesOnly, QWidget* parent) = 0;
    virtual QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent) = 0;
};

// The Qt file dialog (the native one where the platform has it).
class QtChatFilePicker : public ChatFilePicker {
public:
    QCoro::Task<QStringList> pickFiles(bool imagesOnly, QWidget* parent) override;
    QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent) override;
};

extern const Provider<std::shared_ptr<ChatFilePicker>> chatFilePickerProvider;

QCoro::Task<PendingChatAttachments> pickChatFiles(std::shared_ptr<ChatFilePicker> picker, QWidget* parent);
QCoro::Task<PendingChatAttachments> pickChatImages(std::shared_ptr<ChatFilePicker> picker, QWidget* parent);
QCoro::Task<std::optional<PendingChatAttachment>> pickChatFolder(std::shared_ptr<ChatFilePicker> picker, QWidget* parent);

// The attachments of picked paths, sizes read from disk on a worker thread.
QCoro::Task<PendingChatAttachments> describePickedFiles(QStringList paths, bool isImage);

} // namespace tolvane
