#pragma once

// Each thread's collaboration mode (carry out, only plan, or review), as the composer set it. A
// thread seen for the first time is `execute`; the empty id stands for "no thread yet".
//
//   modes.setMode(threadId, RunCollaborationMode::plan);
//   start.collaborationMode = project.isAgent ? modes.modeOf(threadId) : RunCollaborationMode::execute;

#include "core/state/notifier.h"
#include "features/chat/engine/run_start.h"

#include <QHash>
#include <QString>

namespace tolvane {

class RunCollaborationModes : public Notifier<QHash<QString, RunCollaborationMode>> {
    Q_OBJECT
public:
    using Notifier::Notifier;

    RunCollaborationMode modeOf(const QString& threadId) const
    {
        return state().value(threadId, RunCollaborationMode::execute);
    }

    void setMode(const QString& threadId, RunCollaborationMode mode)
    {
        auto next = state();
        next.insert(threadId, mode);
        setState(next);
    }
};

} // namespace tolvane
