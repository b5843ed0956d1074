#pragma once

// The rotate page's live preview: the editor's picture turned clockwise by the rotation and then
// mirrored as the file will be written.

#include "features/image_tools/presentation/pages/local_tools/common/one_image_preview.h"

namespace tolvane {

class RotatePreview : public OneImagePreview {
    Q_OBJECT
public:
    explicit RotatePreview(QWidget* parent = nullptr);

    void setTransform(int rotation, bool flipHorizontal, bool flipVertical);
    // The turned and mirrored picture at a size, as painted.
    static QImage rendered(const QImage& image, int rotation, bool flipHorizontal, bool flipVertical);

protected:
    QImage shownFrom(const QImage& image) const override;

private:
    int rotation_ = 0;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
};

}  // namespace tolvane
