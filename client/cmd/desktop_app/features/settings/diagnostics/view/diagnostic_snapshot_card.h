#pragma once

// The result of one diagnostic check: headline, the runtime rows, the diagnostic code with its
// copy button and, when unhealthy, the three guidance blocks. The unexpected-failure card stands
// in its place when the check itself failed.

#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"
#include "core/connection/system_info/system_info.h"

#include <QFrame>

#include <functional>

namespace tolvane {

// What the card shows in place of the snapshot's ids: the signed-in profile's name (for that
// profile id only) and the listed spaces' names. An id without a name shows as it is.
struct DiagnosticNames {
    QString profileId;
    QString profileName;
    QList<WorkspaceItem> spaces;
};

QFrame* diagnosticSnapshotCard(const NodeAgentDiagnosticSnapshot& snapshot, std::function<void()> copyCode,
    const DiagnosticNames& names = {});
QFrame* unexpectedDiagnosticCard();

// The first guidance text of an unhealthy result: a code's specific error text, else the text of
// its failure key.
QString diagnosticFailureMessage(brivanta::client::common::ErrorCode code);

} // namespace tolvane
