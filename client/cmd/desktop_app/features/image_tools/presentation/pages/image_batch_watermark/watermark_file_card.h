#pragma once

// One tile of the batch watermark grid: the image cropped to fill, the name and "w x h" (warning
// colour when the size differs from the reference), a border by state, a veil with a spinner while
// processing, a check or cross badge when done and, outside a run, a remove button.

#include "features/image_tools/presentation/pages/image_batch_watermark/batch_watermark_file.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;
class QToolButton;

namespace tolvane {

class WatermarkFileCard : public QWidget {
    Q_OBJECT
public:
    WatermarkFileCard(BatchWatermarkFile file, int index, std::optional<int> referenceWidth,
                      std::optional<int> referenceHeight, bool isProcessing, std::function<void(int)> onRemove,
                      QWidget* parent = nullptr);

    // The file's place in the list, its status, the reference size and whether a run is on, set
    // in place; the thumbnail stays the one of its path.
    void setFile(BatchWatermarkFile file, int index, std::optional<int> referenceWidth, std::optional<int> referenceHeight,
                 bool isProcessing);

    bool isMismatched() const;
    QColor borderColor() const;
    double borderWidth() const;
    QString sizeText() const;
    QToolButton* removeButton() const { return remove_; }
    bool hasThumbnail() const { return !thumbnail_.isNull(); }
    const QImage& thumbnail() const { return thumbnail_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showSpinner();

    BatchWatermarkFile file_;
    int index_ = 0;
    std::optional<int> referenceWidth_, referenceHeight_;
    QToolButton* remove_ = nullptr;  // shown outside a run
    QTimer* spinner_ = nullptr;      // turns the veil's arc while the file is processed
    QImage thumbnail_;
    bool thumbnailFailed_ = false;
    int spin_ = 0;
};

}  // namespace tolvane
