#pragma once

// The frame picture of the crop page: a black box of the video's aspect ratio with the crop
// rectangle drawn over it at the box's scale. It only shows the rectangle; the chips and the
// typed fields change it.

#include "features/video/domain/video_crop_parameters.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace tolvane {

class CropPreviewFrame : public QWidget {
    Q_OBJECT
public:
    CropPreviewFrame(int frameWidth, int frameHeight, video_tools::CropRect rect, QWidget* parent = nullptr);

    void setRect(const video_tools::CropRect& rect);
    // Another video's frame with its rectangle.
    void setFrame(int frameWidth, int frameHeight, const video_tools::CropRect& rect);
    // The crop box in widget pixels: the rectangle scaled by width / frame width on both axes.
    QRectF cropBox() const;
    static QColor boxColor();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int frameWidth_;
    int frameHeight_;
    video_tools::CropRect rect_;
};

}  // namespace tolvane
