#pragma once

// Role names completed in a role field: the known roles containing what was typed (case ignored),
// then an option to add the typed text as a new role unless it is exactly one of them. Choosing
// that option opens the add-role dialog with the name; the role it creates goes into the field,
// and a cancel leaves the typed text.
//
//   attachRoleAutocomplete(scope, projectId, field, [this] { return existingRoles(lines_); }, kNewRolePrefix,
//       [](const QString& name) { return kNewRolePrefix + name; });

#include "features/voice_production/domain/models/dialogue_line.h"

#include <QStringList>

#include <functional>
#include <vector>

class QLineEdit;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

inline const QString kNewRolePrefix = QStringLiteral("新增角色: ");

// The roles containing the input (case ignored), then `newOption(input)` unless the input is empty
// or exactly one of them.
QStringList roleOptions(const QStringList& roles, const QString& input,
    const std::function<QString(const QString&)>& newOption = [](const QString& name) { return kNewRolePrefix + name; });

// The roles of the lines, each once, sorted by code units.
QStringList existingRoles(const std::vector<DialogueLine>& lines);

void attachRoleAutocomplete(ProviderContainer& scope, QString projectId, QLineEdit* field, std::function<QStringList()> roles,
    QString newPrefix, std::function<QString(const QString&)> newOption);

} // namespace tolvane::voice_production
