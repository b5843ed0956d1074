#pragma once

#include "core/identity/persona_draft.h"
#include "core/identity/scope/profile_identity_scope.h"

#include <QByteArray>
#include <QDateTime>

namespace tolvane {

// The persona of one profile as the node agent last confirmed it. Two snapshots are the same
// when every field is: a same-revision snapshot that differs is a protocol violation.
struct PersonaSnapshot {
    ProfileIdentityScope scope;
    PersonaDraft draft;
    qint64 revision = 0;      // above 0
    QByteArray digestSha256;  // exactly 32 bytes, made by the node agent
    QDateTime updatedAt;

    bool operator==(const PersonaSnapshot&) const = default;
};

} // namespace tolvane
