#pragma once

// The stitch page's previews. They show the image files themselves, scaled by the layout; they
// never compose pixels.
//
// `StitchPreviewWidget` is the live strip in the preview bar: a row of items as tall as the bar
// (three quarters as wide), a column of items up to 560 wide, or a grid of 80 × 80 cells, with
// half the spacing between items. `StitchFullscreenPreviewDialog` shows the selected images
// larger, with the size modes applied (targets clamped to 50..600) and the full spacing.

#include "features/image_tools/presentation/pages/image_stitch/stitch_state.h"

#include <QList>
#include <QRectF>
#include <QScrollArea>

#include <optional>

class QLabel;

namespace tolvane {

class ThumbnailCache;

struct StitchPreviewItem {
    QString path;
    QRectF box;
    bool cover = true;
};

// Item boxes of the live strip for an available size.
QList<StitchPreviewItem> inlinePreviewLayout(const QList<StitchImageItem>& images, const QString& direction,
                                             int columns, int spacing, QSizeF available);
// Item boxes of the large preview for an available size W × H.
QList<StitchPreviewItem> fullscreenPreviewLayout(const QList<StitchImageItem>& images, const QString& direction,
                                                 int columns, int spacing, const QString& widthMode,
                                                 const QString& heightMode, QSizeF available);

// The scrolling view both previews draw their items in.
class StitchCanvasView : public QScrollArea {
    Q_OBJECT
public:
    using Layout = std::function<QList<StitchPreviewItem>(QSizeF available)>;
    StitchCanvasView(ThumbnailCache& cache, Layout layout, QWidget* parent = nullptr);
    QList<StitchPreviewItem> items() const;
    // Lays the items out again by `layout` from now on.
    void setItemLayout(Layout layout);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    ThumbnailCache& cache_;
    Layout layout_;
    class Canvas* canvas_;
};

// Built once with its message and its strip; `showImages` sets the images and settings in force.
class StitchPreviewWidget : public QWidget {
    Q_OBJECT
public:
    StitchPreviewWidget(ThumbnailCache& cache, const QList<StitchImageItem>& allImages, const StitchSettings& settings,
                        QWidget* parent = nullptr);
    void showImages(const QList<StitchImageItem>& allImages, const StitchSettings& settings);
    // The centred message when nothing is selected; none otherwise.
    std::optional<QString> message() const { return message_; }

private:
    std::optional<QString> message_;
    QLabel* messageLabel_;
    StitchCanvasView* canvas_;
};

// The title of the large preview: "拼接预览 - 横向", "拼接预览 - 网格(3列)".
QString stitchFullscreenTitle(const QString& direction, int columns);

// Opens the modal large preview of the selected images.
QWidget* openStitchFullscreenPreview(QWidget* parent, ThumbnailCache& cache, const QList<StitchImageItem>& selected,
                                     const StitchSettings& settings);

}  // namespace tolvane
