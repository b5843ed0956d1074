#pragma once

// An area of a composition page that takes dropped files and folders: it reports when a drag
// enters and leaves (for the page's highlight) and hands the dropped local paths on.

#include <QStringList>
#include <QWidget>

#include <functional>

namespace tolvane {

class FileDropArea : public QWidget {
    Q_OBJECT
public:
    FileDropArea(std::function<void(bool)> onDragging, std::function<void(const QStringList&)> onDropped,
                 QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::function<void(bool)> onDragging_;
    std::function<void(const QStringList&)> onDropped_;
};

}  // namespace tolvane
