#pragma once

// The active space of the signed-in profile as plain values:
//
//   const QString& spaceId = ref.watch(activeSpaceIdProvider);       // "" for nobody signed in
//   qint64 revision = ref.watch(activeSpaceRevisionProvider);        // 0 unless known for this profile
//
// Both follow profileIdentityScopeProvider and the profile's profileSpaceProvider; they are
// rebuilt when the scope changes or the active space of the profile changes.

#include "core/state/provider.h"

#include <QString>

namespace tolvane {

// The active space id, or "" without a profile scope or a loaded snapshot.
extern const Provider<QString> activeSpaceIdProvider;
// The revision of the active-space choice, or 0 without a profile scope or when the snapshot
// belongs to another profile scope.
extern const Provider<qint64> activeSpaceRevisionProvider;

} // namespace tolvane
