#pragma once

// A detection tile's picture: the image file decoded on a worker at a width of 200 pixels and
// drawn to cover the whole space (cut to its shape, centred). The file's category icon stands in
// until the picture is ready and stays when the file cannot be decoded; its glyph and colour follow
// the file's category as detection tells it, in the theme in force where the icon is painted.
//
//   column->addWidget(new DetectionThumbnail(file.path, categoryGlyph(category), colourOf(category)), 1);

#include "core/widgets/text/themed_text.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace tolvane {

class DetectionThumbnail : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDecodeWidth = 200;

    DetectionThumbnail(const QString& path, QString glyph, ColorFn colour, QWidget* parent = nullptr);

    // Another stand-in icon, in place (the category detection found).
    void setGlyph(QString glyph, ColorFn colour);

    // Null until decoded, and for good when decoding failed.
    const QImage& image() const { return image_; }
    bool decodeFailed() const { return failed_; }

    // The part of an image of `size` that covers `target`'s shape, centred.
    static QRectF coverSource(QSizeF size, QSizeF target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    ColorFn colour_;
    QImage image_;
    bool failed_ = false;
};

// Decodes `path` at `width` pixels wide, the height in proportion: a picture taller than twice its
// width keeps the middle of it, as much as a tile of any shape up to 1:2 covers. Null when it cannot.
QImage decodeThumbnailAtWidth(const QString& path, int width);

} // namespace tolvane
