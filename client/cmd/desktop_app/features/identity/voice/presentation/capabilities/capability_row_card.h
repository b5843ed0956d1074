#pragma once

// The cards of the capability permission page: one row with its three-way decision control
// (radio rows when compact, a segmented choice otherwise), and one grant that no row can express.

#include "features/identity/voice/presentation/capabilities/capability_entries.h"

#include <QWidget>

#include <functional>

namespace tolvane {

struct CapabilityRowSettings {
    CapabilityEntry entry;
    GrantChoice shown = GrantChoice::none;
    bool enabled = false;
    bool compact = false;
    QString key;   // of the decision control
    std::function<void(GrantChoice)> choose;
};

QWidget* capabilityRowCard(const CapabilityRowSettings& settings);

// `revoke` runs the orphan's revocation; the button is off while `enabled` is false.
QWidget* orphanGrantCard(const QString& revokeKey, bool enabled, std::function<void()> revoke);

// A key's text, or a resource's name as it stands.
QString capabilityText(const QString& text, bool isKey);

} // namespace tolvane
