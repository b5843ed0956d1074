#pragma once

// One image of the stitch grid: the picture covering a square, its position among the selected
// images (or a dark veil when not selected), its size, and a remove button. A tap toggles the
// selection; the tile can be dragged onto another to move it there, through the grid's reorder
// drag, which the window owns. The grid keeps a tile for each image and sets its params in place
// (its index, selection and position change as images are moved, selected and removed).

#include "features/image_tools/presentation/pages/composition_common/thumbnail_cache.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class ReorderDrag;

class StitchImageTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString path;
        int index = 0;
        int width = 0;
        int height = 0;
        bool selected = true;
        int selectedPosition = 0;  // 1-based among the selected
        std::function<void()> onToggle;
        std::function<void()> onRemove;
        // The grid's, which reports a tile dropped on another as a move from its index to theirs.
        ReorderDrag* reorder = nullptr;
    };

    StitchImageTile(ThumbnailCache& cache, Params params, QWidget* parent = nullptr);
    // Shows `params` in place; the path stays the one the tile was made for.
    void setParams(Params params);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QString badgeText() const;
    QString sizeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QRectF removeRect() const;
    // How the tile draws its picture, for the copy it asks for.
    ThumbnailCache::Drawn drawnCopy() const;

    ThumbnailCache& cache_;
    Params params_;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool targeted_ = false;
};

}  // namespace tolvane
