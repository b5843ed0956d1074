/*
 * Fills one left-aligned line from the skill, adding a badge only when its condition holds, so an
 * absent badge leaves no gap.
 */
#include "features/skills/picker/skill_metadata_row.h"

#include "features/skills/picker/builtin_badge.h"
#include "features/skills/picker/skill_dependency_badge.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>

namespace tolvane {

SkillMetadataRow::SkillMetadataRow(const brivanta::facade::llm::Skill& skill,
    const brivanta::facade::llm::SkillDependencyInspection* inspection, bool selectable,
    std::function<void()> onOpenInspection, QWidget* parent)
    : QWidget(parent)
{
    auto* line = rowLayout(this, {0, 0, 0, 0}, kGap);
    // The skill's own dependency count decides, not the report: with a null inspection the badge
    // still appears, but cannot be clicked.
    if (skill.dependencies_size() > 0)
        line->addWidget(new SkillDependencyBadge(inspection, selectable, std::move(onOpenInspection)));
    if (skill.is_builtin())
        line->addWidget(new BuiltinBadge);
    line->addWidget(themedLabel(QStringLiteral("~%1 tokens").arg(skill.token_estimate()),
        styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    line->addStretch(1);
}

} // namespace tolvane
