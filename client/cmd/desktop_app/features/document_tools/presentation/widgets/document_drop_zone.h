#pragma once

// The area a document tool shows while it has no input: a click asks the owner to pick a file;
// files dragged in from the file manager are filtered by extension (the text after the path's
// last dot, any case) and the accepted paths go to the owner. Rejected files are ignored quietly.
//
//   auto* zone = new DocumentDropZone({.title = ..., .subtitle = ..., .glyph = "call_split",
//       .accentColor = accent, .allowedExtensions = {"pdf"}, .onTap = pick, .onFilesDropped = load});

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tolvane::document_tools {

// The paths of a drop that pass `allowedExtensions` (every path when the list is empty), in order.
QStringList acceptDroppedPaths(const QStringList& paths, const QStringList& allowedExtensions);

class DocumentDropZone : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString subtitle;
        QString glyph;
        QColor accentColor;
        QStringList allowedExtensions;
        std::function<void()> onTap;
        std::function<void(const QStringList&)> onFilesDropped;
    };

    static constexpr int kMinimumHeight = 280;

    explicit DocumentDropZone(Params params, QWidget* parent = nullptr);

    // What a drop of these local paths does (the drop event calls it; tests too).
    void handleDroppedPaths(const QStringList& paths);
    bool isDragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Params params_;
    bool dragging_ = false;
};

}  // namespace tolvane::document_tools
