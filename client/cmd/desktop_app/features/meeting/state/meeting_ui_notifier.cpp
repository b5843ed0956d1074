/*
 * Changes the meeting page's layout flags by copying the state, altering the copy and publishing
 * it whole, with a timer that ends the automatic summary window.
 */
#include "features/meeting/state/meeting_ui_notifier.h"

#include "core/async/clock.h"

namespace tolvane {

MeetingUIState MeetingUINotifier::toggleList()
{
    MeetingUIState next = state();
    next.showList = !next.showList;
    setState(next);
    return state();
}

MeetingUIState MeetingUINotifier::toggleSummary()
{
    MeetingUIState next = state();
    next.showSummary = !next.showSummary;
    setState(next);
    return state();
}

void MeetingUINotifier::requestSummary()
{
    MeetingUIState next = state();
    next.showSummary = true;
    next.autoGenerateSummary = true;
    setState(next);
    autoSummaryEnd_ = clock().singleShot(kAutoSummaryWindowMs, this, [this] {
        // Reads the state afresh: if the user hides the list 200 ms into the window, the end at
        // 500 ms clears only `autoGenerateSummary` and the list stays hidden.
        MeetingUIState later = state();
        later.autoGenerateSummary = false;
        setState(later);
    });
}

const NotifierProvider<MeetingUINotifier> meetingUIProvider{"meetingUIProvider",
    [](Ref&) { return std::make_unique<MeetingUINotifier>(); }};

} // namespace tolvane
