#pragma once

// A square thumbnail of a local image file with rounded corners, cropped to fill; decoded off the
// UI thread, an image placeholder icon until then and when the file does not decode.

#include <QImage>
#include <QWidget>

namespace tolvane {

class ImageThumbnailSquare : public QWidget {
    Q_OBJECT
public:
    ImageThumbnailSquare(const QString& path, int side, QWidget* parent = nullptr);

    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace tolvane
