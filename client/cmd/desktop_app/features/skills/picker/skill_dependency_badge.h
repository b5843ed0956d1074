#pragma once

// A skill's dependency check at a glance (checking, needs input, missing, needs approval, ready).
// With a report it can be clicked to open the details.

#include "features/skills/picker/skill_picker_labels.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class SkillDependencyBadge : public QWidget {
public:
    static constexpr double kIconSize = 12;
    static constexpr double kFontSize = 10;
    static constexpr int kGap = 3;

    // `onOpen` is called on a click when there is a report.
    SkillDependencyBadge(const brivanta::facade::llm::SkillDependencyInspection* inspection, bool selectable,
        std::function<void()> onOpen, QWidget* parent = nullptr);

    const SkillDependencyBadgeLook& look() const { return look_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont badgeFont() const;
    QColor toneColor() const;

    SkillDependencyBadgeLook look_;
    QString text_;
    std::function<void()> onOpen_;
};

} // namespace tolvane
