#pragma once

// What the skill picker shows for a category, a dependency check and a dependency's reason: the
// glyph, the translation key and its default.

#include "brivanta/facade/llm/skills.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

struct SkillLabel {
    QString glyph;
    QString key;
    QString fallback;

    QString text() const;
};

// None for the unspecified category, which the list does not show.
std::optional<SkillLabel> skillCategoryLabel(brivanta::facade::llm::SkillCategory category);

enum class SkillBadgeTone { muted, error, tertiary, success };

struct SkillDependencyBadgeLook {
    SkillLabel label;
    SkillBadgeTone tone;
};

// The first that applies: no report, not selectable for want of input, not selectable, needs
// approval, ready.
SkillDependencyBadgeLook skillDependencyBadgeLook(
    const brivanta::facade::llm::SkillDependencyInspection* inspection, bool selectable);

QString skillDependencyReasonText(const brivanta::facade::llm::SkillDependencyStatus& status);

} // namespace tolvane
