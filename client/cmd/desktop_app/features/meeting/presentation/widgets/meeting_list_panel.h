#pragma once

// The meeting list of the meeting page: placeholders while the first page loads, the error with
// a retry, the empty text, or the rows with a progress row while more pages exist. Scrolling to
// within 120 px of the end asks for the next page; a tap selects, the row menu deletes after a
// confirmation (never the meeting being recorded).

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
struct MeetingInfo;

class MeetingListPanel : public QWidget {
    Q_OBJECT
public:
    explicit MeetingListPanel(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();
    void onScroll();
    void confirmDelete(const MeetingInfo& meeting);

    ProviderContainer& scope_;
    QVBoxLayout* body_;
    QPointer<QScrollArea> scroll_;
    Subscription listWatch_;
    Subscription selectionWatch_;
};

} // namespace tolvane
