/*
 * Pure helpers that filter, count and select over the lines they are given. They keep no state of
 * their own, so the caller holds the lines, the role filter and the selection and passes them in
 * on each call.
 */
#include "features/voice_production/presentation/pages/editor/chapter_editor_lines.h"

#include <algorithm>

namespace tolvane::voice_production {

// The filter matches the role exactly; an empty filter copies all the lines.
std::vector<DialogueLine> visibleLines(const std::vector<DialogueLine>& lines, const QString& roleFilter)
{
    if (roleFilter.isEmpty()) {
        return lines;
    }
    std::vector<DialogueLine> shown;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(shown), [&](const DialogueLine& l) { return l.role == roleFilter; });
    return shown;
}

QStringList rolesInOrder(const std::vector<DialogueLine>& lines)
{
    QStringList roles;
    for (const auto& line : lines) {
        if (!roles.contains(line.role)) {
            roles << line.role;
        }
    }
    return roles;
}

bool isPlayable(const DialogueLine& line) { return !line.audioFilePath.isEmpty() && line.synthStatus == LineStatus::completed; }

bool anyPlayable(const std::vector<DialogueLine>& lines) { return std::any_of(lines.begin(), lines.end(), &isPlayable); }

int countWithStatus(const std::vector<DialogueLine>& lines, LineStatus status)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const DialogueLine& l) { return l.synthStatus == status; }));
}

bool allVisibleSelected(const std::vector<DialogueLine>& visible, const QStringList& selection)
{
    // all_of is true for an empty range, so without the first test a list with no visible lines
    // would count as selected.
    return !visible.empty()
        && std::all_of(visible.begin(), visible.end(), [&](const DialogueLine& l) { return selection.contains(l.lineId); });
}

// With a and b visible, selection b, c becomes b, c, a, while a, b, c becomes empty, dropping the
// hidden c too.
QStringList toggleVisible(const std::vector<DialogueLine>& visible, QStringList selection)
{
    if (allVisibleSelected(visible, selection)) {
        return {};
    }
    for (const auto& line : visible) {
        if (!selection.contains(line.lineId)) {
            selection << line.lineId;
        }
    }
    return selection;
}

} // namespace tolvane::voice_production
