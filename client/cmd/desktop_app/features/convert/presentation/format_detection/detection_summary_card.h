#pragma once

// The summary card of a finished format check: its counts by filter, each a button choosing that
// filter (the chosen one tonal), the files by category, and the repair of every fixable file.
// Made once, it is set to each new summary and filter in place.
//
//   auto* card = new DetectionSummaryCard(fix, [this](DetectionFilterType f) { setFilter(f); });
//   card->setSummary(DetectionSummary::fromFiles(files_), filter_);

#include "features/convert/domain/format_detection/detection_records.h"
#include "features/convert/presentation/components/convert_card_frame.h"

#include <QList>

#include <functional>

class QLabel;
class QPushButton;

namespace tolvane {

class FlowLayout;

class DetectionSummaryCard : public ConvertCardFrame {
    Q_OBJECT
public:
    DetectionSummaryCard(std::function<void()> onFix, std::function<void(DetectionFilterType)> onFilter,
                         QWidget* parent = nullptr);

    // The repair is offered while the summary counts a fixable file.
    void setSummary(const DetectionSummary& summary, DetectionFilterType filter);

private:
    struct Count {
        DetectionFilterType type;
        QPushButton* button;
    };

    QPushButton* clearFilter_ = nullptr;
    QList<Count> counts_;
    QLabel* categoriesTitle_ = nullptr;
    QWidget* categories_ = nullptr;
    FlowLayout* categoryFlow_ = nullptr;
    QList<QLabel*> categoryChips_;  // one for each category shown so far, the extra ones hidden
    QPushButton* fix_ = nullptr;
};

}  // namespace tolvane
