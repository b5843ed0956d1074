#pragma once

// The crop view: over the editor's picture (fitted in the file's own proportions), everything
// outside the crop rectangle dimmed (black at 54 %), the window framed in white with a
// rule-of-thirds grid and eight handles. Presses and drags go through the crop geometry; every
// update starts again from the rectangle at the press. From the keyboard, the arrow keys move the
// rectangle by a hundredth of the image and, with Shift, move its right or bottom edge by as much.

#include "features/image_tools/local_tools/transform/crop_geometry.h"
#include "features/image_tools/presentation/pages/local_tools/common/one_image_preview.h"

#include <QImage>

#include <functional>
#include <optional>

namespace tolvane {

class CropArea : public OneImagePreview {
    Q_OBJECT
public:
    explicit CropArea(std::function<void(const CropRect&)> onRectChanged, QWidget* parent = nullptr);

    void setImage(const QImage& image, int imageWidth, int imageHeight);
    void setRect(const CropRect& rect);
    void setAspectRatio(std::optional<double> ratio) { aspectRatio_ = ratio; }
    const CropRect& rect() const { return rect_; }
    // Where the image is drawn inside the widget.
    QRectF pictureBox() const override;

    void panStart(QPointF local);
    void panUpdate(QPointF local);
    void panEnd();

protected:
    void paintOver(QPainter& painter, const QRectF& box) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateCursor(QPointF local);
    void changeRect(const CropRect& rect);

    std::function<void(const CropRect&)> onRectChanged_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    CropRect rect_;
    std::optional<double> aspectRatio_;
    std::optional<CropDragHandle> activeHandle_;
    std::optional<QPointF> dragStart_;
    std::optional<CropRect> dragStartRect_;
};

}  // namespace tolvane
