#pragma once

// An area that takes files dragged in from the file manager: it reports when a drag carrying
// links enters and leaves (for a highlight) and hands on the local paths of a drop. What it holds
// is up to its owner; the tool file input is one, a page's whole list of inputs can be another.
//
//   auto* area = new FileDropTarget([this](bool over) { setDragging(over); },
//                                   [this](const QStringList& paths) { addFiles(paths); });

#include <QStringList>
#include <QWidget>

#include <functional>

namespace tolvane {

class FileDropTarget : public QWidget {
    Q_OBJECT
public:
    FileDropTarget(std::function<void(bool)> onDragging, std::function<void(const QStringList&)> onDropped,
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
