#pragma once

// The resize page's preview: on a 20-pixel checkerboard, the input drawn into a box of the
// output's proportions (covered and cut for "fill", stretched otherwise), and at the bottom a dark
// pill with the output size and the scale badge.

#include "features/image_tools/presentation/pages/local_tools/common/one_image_preview.h"

#include "core/widgets/text/themed_text.h"

#include <QSize>

namespace tolvane {

class ResizePreviewBox : public OneImagePreview {
    Q_OBJECT
public:
    explicit ResizePreviewBox(QWidget* parent = nullptr);

    // The badge is drawn in `scaleColor` of the theme in force.
    void setOutput(QSize output, bool fill, const QString& scaleLabel, ColorFn scaleColor);

protected:
    QSizeF pictureSize() const override { return QSizeF(output_); }
    void paintGround(QPainter& painter) override;
    void paintMissing(QPainter& painter, const QRectF& box) override;
    void paintPicture(QPainter& painter, const QRectF& box) override;
    void paintOver(QPainter& painter, const QRectF& box) override;

private:
    QSize output_;
    bool fill_ = false;
    QString scaleLabel_;
    ColorFn scaleColor_;
};

}  // namespace tolvane
