#pragma once

// The resize page's preview: a 20-pixel checkerboard, the input drawn into a box of the output's
// proportions scaled to the space (covered and cut for "fill", stretched otherwise), and at the
// bottom a dark pill with the output size and the scale badge.

#include "core/widgets/text/themed_text.h"

#include <QImage>
#include <QSize>
#include <QWidget>

namespace tolvane {

class ResizePreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit ResizePreviewBox(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    // The badge is drawn in `scaleColor` of the theme in force.
    void setOutput(QSize output, bool fill, const QString& scaleLabel, ColorFn scaleColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QSize output_;
    bool fill_ = false;
    QString scaleLabel_;
    ColorFn scaleColor_;
};

}  // namespace tolvane
