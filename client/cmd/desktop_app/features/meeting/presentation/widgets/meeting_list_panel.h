#pragma once

// The meeting list of the meeting page: placeholders while the first page loads, the error with
// a retry, the empty text, or the rows with a progress row while more pages exist. Scrolling to
// within 120 px of the end asks for the next page; a tap selects, the row menu deletes after a
// confirmation (never the meeting being recorded). Each view is built once and the one the list's
// state calls for is shown; the rows are kept by meeting, set to a refresh and a choice in place.

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;
class MeetingListTile;
class ProviderContainer;
struct MeetingInfo;

class MeetingListPanel : public QWidget {
    Q_OBJECT
public:
    explicit MeetingListPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~MeetingListPanel() override;

private:
    void showState();
    bool isSelected(const MeetingInfo& meeting) const;
    void onScroll();
    void confirmDelete(const MeetingInfo& meeting);

    ProviderContainer& scope_;
    QWidget* skeleton_;
    QWidget* failure_;
    ElidedLabel* failureDetail_;
    QWidget* empty_;
    QScrollArea* scroll_;
    QVBoxLayout* rows_;
    QWidget* more_;
    std::unique_ptr<KeyedWidgets<MeetingInfo, MeetingListTile>> tiles_;
    Subscription listWatch_;
    Subscription selectionWatch_;
};

} // namespace tolvane
