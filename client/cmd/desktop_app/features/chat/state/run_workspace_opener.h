#pragma once

// Whether the run workspace is out of sight and opens on request (a sheet over a narrow
// conversation), and the request itself, so that a view inside the conversation can lead the user
// to it. The chat page keeps the state with each layout and answers the request.
//
//   RunWorkspaceOpener& opener = scope.read(runWorkspaceOpenerProvider);
//   if (opener.canOpen()) opener.open();

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

class RunWorkspaceOpener : public Notifier<bool> {
    Q_OBJECT
public:
    RunWorkspaceOpener() : Notifier<bool>(false) {}

    bool canOpen() const { return state(); }
    void setCanOpen(bool canOpen) { setState(canOpen); }
    // Asks for the workspace; nothing happens while it cannot be opened.
    void open();

signals:
    void openRequested();
};

extern const NotifierProvider<RunWorkspaceOpener> runWorkspaceOpenerProvider;

} // namespace tolvane
