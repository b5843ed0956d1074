#pragma once

// A section that folds: a header row (icon, title, one-line subtitle, the fold arrow) that toggles
// the body below it. The whole header is the toggle, as its arrow is.
//
//   auto* section = new CollapsibleSection("link", title, subtitle, true, "connector-action-audit-section");
//   section->bodyLayout()->addWidget(card);

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;

class CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double kIconSize = 20;
    static constexpr int kGap = 8;

    // `glyph` is an icon font glyph name; the key names the section, its toggle gets "<key>-toggle".
    CollapsibleSection(const QString& glyph, const QString& title, const QString& subtitle, bool expanded,
        const QString& key, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // Only for a section made with a subtitle.
    void setSubtitle(const QString& subtitle);
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    QToolButton* toggleButton() const { return toggle_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* header_ = nullptr;
    ElidedLabel* subtitle_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QToolButton* toggle_ = nullptr;
    bool expanded_ = false;
};

} // namespace tolvane
