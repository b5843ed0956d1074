#pragma once

// A remote-control pairing about to be created: the request id and pairing code are chosen once,
// so a repeated creation sends the same ones.

#include <QString>

namespace tolvane {

struct RemotePairingDraft {
    QString requestId;
    QString projectId;
    QString threadId;
    QString runId;
    QString pairingCode;

    friend bool operator==(const RemotePairingDraft&, const RemotePairingDraft&) = default;
};

} // namespace tolvane
