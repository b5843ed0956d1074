#pragma once

// The views of the format detection page: a file tile, the summary card with its clickable
// counts, and the detail panel of one file. They hold no state; actions go back by callback.

#include "features/convert/domain/format_detection/detection_records.h"
#include "features/convert/presentation/components/convert_card_frame.h"

#include <functional>

namespace tolvane {

QString detectionFilterLabel(DetectionFilterType filter);

class DetectionFileGridItem : public ConvertCardFrame {
    Q_OBJECT
public:
    DetectionFileGridItem(const DetectionFile& file, bool selected, std::function<void()> onTap,
                          std::function<void()> onRemove, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

QWidget* detectionSummaryCard(const DetectionSummary& summary, std::function<void()> onFix, DetectionFilterType filter,
                              std::function<void(DetectionFilterType)> onFilter);

QWidget* detectionDetailPanel(const DetectionFile& file, std::function<void()> onClose);

}  // namespace tolvane
