#pragma once

// The OCR debug page's grid of queued images: square tiles in ⌈width ÷ 140⌉ equal columns, 8
// apart, each the picture scaled to cover it (a broken-image sign when its bytes are no picture),
// the status badge, the name over a dark fade and, outside a run, a remove button. Pictures come
// from an OcrThumbnailCache, so drawing the grid again decodes nothing.

#include "features/plugin_settings/state/image/ocr_recognition_service.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class OcrThumbnailCache;

class OcrImageTile : public QWidget {
    Q_OBJECT
public:
    struct Params {
        ImageItemPtr item;
        bool selected = false;
        bool processing = false;
        std::function<void()> onSelect;
        std::function<void()> onRemove;
    };

    OcrImageTile(Params params, OcrThumbnailCache& cache, QWidget* parent = nullptr);

    bool isSelected() const { return params_.selected; }
    // What the tile shows in its picture area: nothing yet, the picture, or the broken sign.
    bool showsBrokenImage() const;
    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Params params_;
    OcrThumbnailCache& cache_;
    QWidget* badge_;
    QWidget* remove_ = nullptr;
};

class OcrImageGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileStep = 140;  // the tile maximum of 132 and the spacing
    static constexpr int kSpacing = 8;

    OcrImageGrid(const QList<ImageItemPtr>& items, int selectedIndex, bool processing, OcrThumbnailCache& cache,
                 std::function<void(int)> onSelect, std::function<void(int)> onRemove, QWidget* parent = nullptr);

    static int columnsFor(int width);
    QList<OcrImageTile*> tiles() const { return tiles_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int width);

    QList<OcrImageTile*> tiles_;
};

} // namespace tolvane
