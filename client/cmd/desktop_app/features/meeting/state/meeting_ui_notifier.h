#pragma once

// The meeting page's own toggles, kept for the whole run so the layout is the same when the user
// comes back: the side list, the summary panel of a meeting still recording, and the short window
// after a summary request in which a new summary panel starts generating by itself.
//
//   auto& ui = container.read(meetingUIProvider);
//   ui.requestSummary();   // panel shown; autoGenerateSummary for the next 500 ms

#include "core/async/timer.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

struct MeetingUIState {
    bool showList = true;
    bool showSummary = false;
    bool autoGenerateSummary = false;

    bool operator==(const MeetingUIState&) const = default;
};

class MeetingUINotifier : public Notifier<MeetingUIState> {
    Q_OBJECT
public:
    static constexpr int kAutoSummaryWindowMs = 500;

    MeetingUIState toggleList();
    MeetingUIState toggleSummary();
    void requestSummary();

private:
    Timer autoSummaryEnd_;
};

extern const NotifierProvider<MeetingUINotifier> meetingUIProvider;

} // namespace tolvane
