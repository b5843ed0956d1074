#pragma once

// The user's choice of an expanded or collapsed sidebar: absent until the first toggle, then it
// wins over the window width for the rest of the application's life (never stored).

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <optional>

namespace tolvane {

class NavExpandedNotifier : public Notifier<std::optional<bool>> {
    Q_OBJECT
public:
    // `currentlyExpanded` is what the sidebar shows now, however it was decided.
    void toggle(bool currentlyExpanded) { setState(!currentlyExpanded); }
};

inline const NotifierProvider<NavExpandedNotifier> navExpandedProvider{
    "navExpandedProvider", [](Ref&) { return std::make_unique<NavExpandedNotifier>(); }};

}  // namespace tolvane
