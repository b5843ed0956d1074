#pragma once

// A skill's metadata line: its dependency badge (when it has dependencies), the built-in badge
// (when built in) and its token estimate.

#include "brivanta/facade/llm/skills.pb.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class SkillMetadataRow : public QWidget {
public:
    static constexpr int kGap = 6;

    SkillMetadataRow(const brivanta::facade::llm::Skill& skill,
        const brivanta::facade::llm::SkillDependencyInspection* inspection, bool selectable,
        std::function<void()> onOpenInspection, QWidget* parent = nullptr);
};

} // namespace tolvane
