#pragma once

// The file tile of the format detection page and the names of its filters. A tile is made once
// for its file and set to the file's new status, result and selection in place; what a press on
// it does goes back by callback. The summary card and the detail panel stand beside it
// (detection_summary_card.h, detection_detail_panel.h).

#include "features/convert/domain/format_detection/detection_records.h"
#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/text/themed_text.h"

#include <functional>

class QLabel;
class QToolButton;

namespace tolvane {

class DetectionThumbnail;
class ElidedLabel;

QString detectionFilterLabel(DetectionFilterType filter);
// The glyph and the colour of a file's category (image, video, audio, ...), in the theme in force.
QString detectionCategoryGlyph(const QString& category);
ColorFn detectionCategoryColor(const QString& category);

class DetectionFileGridItem : public ConvertCardFrame {
    Q_OBJECT
public:
    // `onRemove` is offered while the file is pending.
    DetectionFileGridItem(const DetectionFile& file, bool selected, std::function<void()> onTap,
                          std::function<void()> onRemove, QWidget* parent = nullptr);

    // The file's status, result and selection, in place.
    void setFile(const DetectionFile& file, bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    DetectionFile file_;
    bool selected_ = false;
    DetectionThumbnail* thumbnail_ = nullptr;  // a picture's, else the category icon
    QLabel* icon_ = nullptr;
    ElidedLabel* name_ = nullptr;
    ElidedLabel* line_ = nullptr;
    QLabel* busy_ = nullptr;
    QToolButton* remove_ = nullptr;
};

}  // namespace tolvane
