#pragma once

// The zone in which a page's single input file is picked (a tap) or dropped. Empty, it shows the
// icon, title, subtitle and the accepted extensions; with a file, its thumbnail (or a check mark),
// its name, "更换文件" and, when clearing is offered, a close button. A drop passes the first
// path on when its extension is accepted (an empty list accepts all), else warns
// "不支持的文件格式：.{extension}".

#include "features/convert/presentation/components/convert_card_frame.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;

struct FileDropZoneParams {
    std::optional<QString> filePath;
    QStringList acceptedExtensions;
    QString glyph;
    QString title;
    QString subtitle;
    std::function<void()> onTap;
    std::function<void()> onClear;
    std::function<void(const QString&)> onFileDropped;
    bool showImagePreview = false;
    QString key;
};

class FileDropZone : public ConvertCardFrame {
    Q_OBJECT
public:
    FileDropZone(FileDropZoneParams params, AppFeedbackNotifier& feedback, QWidget* parent = nullptr);

    // What a completed drop does with its paths (the drop event calls it; tests too).
    void handleDrop(const QStringList& paths);
    bool isDragging() const { return dragging_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDragging(bool dragging);

    FileDropZoneParams params_;
    AppFeedbackNotifier& feedback_;
    bool dragging_ = false;
};

// A square thumbnail of an image file cropped to fill, or a broken-image box when it does not
// decode. Decoding runs on a worker thread.
QWidget* imageThumbnail(const QString& path, int size);

}  // namespace tolvane
