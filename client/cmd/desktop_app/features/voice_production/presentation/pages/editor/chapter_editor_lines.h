#pragma once

// What the chapter editor derives from its lines: the ones the role filter lets through, the
// roles in the order they first speak, the check box over the visible lines, and whether anything
// can be played.

#include "features/voice_production/domain/models/dialogue_line.h"
#include "features/voice_production/domain/models/role_info.h"

#include <QStringList>

#include <vector>

namespace tolvane::voice_production {

std::vector<DialogueLine> visibleLines(const std::vector<DialogueLine>& lines, const QString& roleFilter);
QStringList rolesInOrder(const std::vector<DialogueLine>& lines);
// A line with a file and completed synthesis.
bool isPlayable(const DialogueLine& line);
bool anyPlayable(const std::vector<DialogueLine>& lines);
int countWithStatus(const std::vector<DialogueLine>& lines, LineStatus status);

// Ticked when there are visible lines and all of them are selected.
bool allVisibleSelected(const std::vector<DialogueLine>& visible, const QStringList& selection);
// Ticking empties the whole selection when all visible lines are selected, else adds them.
QStringList toggleVisible(const std::vector<DialogueLine>& visible, QStringList selection);

} // namespace tolvane::voice_production
