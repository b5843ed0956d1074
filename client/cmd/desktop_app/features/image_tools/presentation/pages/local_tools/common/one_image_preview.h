#pragma once

// The picture a one-image editor works on, as its work area shows it: the image (within the
// editor's preview bounds) scaled to fit a share of the space and centred, on a near-black ground,
// with a ring while it is not decoded yet. An editor derives from it for what is its own: the
// picture as it will be written (a turn), the box it stands in (the output's proportions), what
// is drawn over it (a crop window and its handles, a size pill) or another ground.
//
//   class RotatePreview : public OneImagePreview {
//       RotatePreview() : OneImagePreview({.key = "image_rotate_preview", .minimumHeight = 240}) {}
//       QImage shownFrom(const QImage& image) const override { return rendered(image, rotation_, ...); }
//   };
//   preview_->setImage(source_.image());   // and reshow() when the turn changes

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace tolvane {

class OneImagePreview : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString key;
        int minimumHeight = 240;
        // The share of the space the fitted picture may take each way.
        double share = 0.9;
        // The space inside the preview the picture is fitted to.
        QMarginsF inset;
    };

    // The decoded image; the preview keeps a copy within the editor's bounds.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // The picture as drawn, made from image() by shownFrom().
    const QImage& shown() const { return shown_; }
    // Where the picture stands now; empty before it is decoded or while there is no room.
    virtual QRectF pictureBox() const;

protected:
    explicit OneImagePreview(Look look, QWidget* parent = nullptr);

    // Makes shown() again from image() (the editor's transform changed).
    void reshow();
    // The picture drawn from the image as it stands; the image itself unless turned.
    virtual QImage shownFrom(const QImage& image) const { return image; }
    // The proportions the box follows; the shown picture's unless the editor knows better (the
    // file's own size, the output's).
    virtual QSizeF pictureSize() const { return QSizeF(shown_.size()); }
    virtual void paintGround(QPainter& painter);
    // While nothing can be shown: the ring.
    virtual void paintMissing(QPainter& painter, const QRectF& box);
    virtual void paintPicture(QPainter& painter, const QRectF& box);
    // Over the picture, once it is drawn (and, for an editor that says so, without it too).
    virtual void paintOver(QPainter& painter, const QRectF& box);

    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QImage image_;
    QImage shown_;
};

}  // namespace tolvane
