#pragma once

// A square thumbnail of a local image file with rounded corners, cropped to fill; decoded off the
// UI thread, an image placeholder icon until then and when the file does not decode. A part its
// card draws (painted_parts.h): a card of thousands holds no widget for what nobody acts on.

#include "core/widgets/text/painted_parts.h"

#include <QImage>
#include <QObject>

#include <memory>

namespace tolvane {

class ImageThumbnailSquare : public QObject, public PaintedPart {
    Q_OBJECT
public:
    ImageThumbnailSquare(const QString& path, int side, QWidget* card);

    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }

protected:
    void paintInside(QPainter& painter) const override;

private:
    int side_;
    QImage image_;
    // Lives as long as the square: a decode that finds it gone does not start.
    std::shared_ptr<const int> wanted_ = std::make_shared<const int>(0);
};

}  // namespace tolvane
