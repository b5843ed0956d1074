#pragma once

// The permission profiles the connector settings can show: the three built-in ones, then the
// configured ones in the order the node agent lists them.

#include "brivanta/facade/llm/permissions.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

struct ProfileChoice {
    // "built-in:restricted", "built-in:standard", "built-in:autonomous" or "configured:<id>".
    QString key;
    brivanta::facade::llm::AgentPermissionProfileRef reference;
    // Configured profiles only: the display name, or the id when that is empty.
    std::optional<QString> label;
};

namespace ConnectorProfileChoices {

inline const QString kStandardKey = QStringLiteral("built-in:standard");

std::vector<ProfileChoice> choices(const std::vector<brivanta::facade::llm::AgentConfiguredPermissionProfile>& profiles);
// The choice under `key`, or the built-in standard one when that key is gone.
const ProfileChoice& select(const std::vector<ProfileChoice>& choices, const QString& key);
QString label(const ProfileChoice& choice);

} // namespace ConnectorProfileChoices

} // namespace tolvane
