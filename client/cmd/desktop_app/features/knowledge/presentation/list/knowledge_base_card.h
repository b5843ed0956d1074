#pragma once

// One knowledge base in the grid: its folder, name, default and index marks, description, label
// chips and stats, and a menu to edit or delete it. A click anywhere but the menu opens it.
//
//   auto* card = new KnowledgeBaseCard(base, {.open = ..., .edit = ..., .remove = ...});

#include "features/knowledge/domain/knowledge_base.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

class QMenu;
class QToolButton;

namespace tolvane {

struct KnowledgeBaseCardActions {
    std::function<void()> open;
    std::function<void()> edit;
    std::function<void()> remove;
};

class KnowledgeBaseCard : public TappableCard {
    Q_OBJECT
public:
    static constexpr int kIconBox = 48;
    static constexpr double kRadius = 12;
    static constexpr int kPadding = 16;
    static constexpr int kMenuEntryHeight = 48;

    KnowledgeBaseCard(const KnowledgeBase& base, KnowledgeBaseCardActions actions, QWidget* parent = nullptr);

    const KnowledgeBase& base() const { return base_; }
    QToolButton* menuButton() const { return menuButton_; }
    QMenu* menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KnowledgeBase base_;
    KnowledgeBaseCardActions actions_;
    QToolButton* menuButton_;
    QMenu* menu_;
};

} // namespace tolvane
