#pragma once

// The merge page's list: one card per input in merge order, dragged to reorder. A card shows its
// position above a drag handle, the file name, its duration and size chips and a delete button;
// the card being dragged travels lifted, and a line marks where it will land.

#include "features/video/presentation/pages/video_merge/merge_video_item.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QVBoxLayout;

namespace tolvane {

class MergeFileList : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/x-tolvane-merge-index";

    struct Params {
        QList<MergeVideoItem> items;
        // `newIndex` counts positions before the item is taken out.
        std::function<void(int oldIndex, int newIndex)> onReorder;
        std::function<void(int index)> onRemove;
        std::function<QString(std::chrono::microseconds)> formatDuration;
    };

    explicit MergeFileList(Params params, QWidget* parent = nullptr);

    // Where a card dropped at `y` (in this widget) lands, counted before it is taken out.
    int dropIndexAt(int y) const;
    QList<QWidget*> cards() const { return cards_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void runDrag(int index, const QPixmap& picture, QPoint hotSpot);

    Params params_;
    QList<QWidget*> cards_;
    int markedIndex_ = -1;
    bool dragging_ = false;
    std::optional<std::pair<int, int>> pendingMove_;
};

}  // namespace tolvane
