#pragma once

// The rotate page's before/after frames: the untouched frame ("原始", a 2:3 box) and the frame as
// the chosen turn and mirrors will leave it ("变换后", 3:2 for a quarter turn, in the accent
// colour). From 600 logical pixels they stand side by side with an arrow between them, narrower
// one above the other.

#include "features/video/presentation/widgets/video_preview_boxes.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace tolvane {

class VideoTransformPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 600;

    VideoTransformPreview(ColorFn accent, int rotation, bool flipHorizontal, bool flipVertical, QWidget* parent = nullptr);

    // Another turn or mirror, drawn in place.
    void setTransform(int rotation, bool flipHorizontal, bool flipVertical);

    VideoFrameBox* original() const { return original_; }
    VideoFrameBox* transformed() const { return transformed_; }
    bool sideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ColorFn accent_;
    void arrange(int width);
    static VideoFrameBox::Params transformedParams(const ColorFn& accent, int rotation, bool flipHorizontal, bool flipVertical);

    QBoxLayout* layout_;
    QWidget* arrow_;
    QLabel* arrowRight_;
    QLabel* arrowDown_;
    VideoFrameBox* original_;
    VideoFrameBox* transformed_;
};

}  // namespace tolvane
