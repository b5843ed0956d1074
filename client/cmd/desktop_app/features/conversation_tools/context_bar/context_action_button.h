#pragma once

// One button of the composer's context bar: an icon-only square (at least 34 by 34) when compact,
// else a chip with a small icon and the label (at most 180 wide, cut with an ellipsis). The label
// is the tooltip in both forms; `active` shows the primary colour on a tinted background.
//
//   auto* skills = new ContextActionButton(QStringLiteral("auto_awesome"), compact);
//   skills->setLabel(tr("chat.input.skill_count", {}, {{"count", 2}}));
//   skills->setActive(true);

#include <QPushButton>

namespace tolvane {

class ContextActionButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kCompactSize = 34;
    static constexpr int kChipMaxWidth = 180;

    ContextActionButton(QString glyph, bool compact, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setActive(bool active);
    void setCompact(bool compact);

    const QString& label() const { return label_; }
    bool isActive() const { return active_; }
    bool isCompact() const { return compact_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void apply();

    QString glyph_;
    QString label_;
    bool active_ = false;
    bool compact_ = false;
};

} // namespace tolvane
