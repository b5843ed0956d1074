#pragma once

// The rotate page's live preview on a near-black ground: the image fitted, turned clockwise by
// the rotation and then mirrored as the file will be written; a spinner until it is decoded.

#include <QImage>
#include <QWidget>

namespace tolvane {

class RotatePreview : public QWidget {
    Q_OBJECT
public:
    explicit RotatePreview(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    void setTransform(int rotation, bool flipHorizontal, bool flipVertical);
    // The turned and mirrored picture at a size, as painted.
    static QImage rendered(const QImage& image, int rotation, bool flipHorizontal, bool flipVertical);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QImage shown_;
    int rotation_ = 0;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
};

}  // namespace tolvane
