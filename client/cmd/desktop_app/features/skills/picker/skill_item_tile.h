#pragma once

// One skill in the picker: a check box (disabled when the skill cannot be selected), its
// category icon, title, metadata line and one-line summary. On a compact width the title may
// take four lines above the metadata; otherwise two lines beside it.

#include "brivanta/facade/llm/skills.pb.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace tolvane {

struct SkillItemTileSettings {
    bool ticked = false;
    bool selectable = true;
    bool compact = false;
    const brivanta::facade::llm::SkillDependencyInspection* inspection = nullptr;
    std::function<void(bool)> onToggle;
    std::function<void()> onOpenInspection;
};

class SkillItemTile : public QWidget {
public:
    static constexpr double kIconSize = 20;
    static constexpr int kGap = 10;
    static constexpr int kPadding = 6;

    SkillItemTile(const brivanta::facade::llm::Skill& skill, SkillItemTileSettings settings, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return check_; }

private:
    QCheckBox* check_;
};

} // namespace tolvane
