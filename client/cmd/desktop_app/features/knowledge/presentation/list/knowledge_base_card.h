#pragma once

// One knowledge base in the grid: its folder, name, default and index marks, description, label
// chips and stats, and a menu to edit or delete it. A click anywhere but the menu opens it.
//
//   auto* card = new KnowledgeBaseCard(base, {.open = ..., .edit = ..., .remove = ...});

#include "features/knowledge/domain/knowledge_base.h"

#include "core/widgets/cards/tappable_card.h"

#include <functional>

class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;

// Each is given the knowledge base as the card shows it when the user acts.
struct KnowledgeBaseCardActions {
    std::function<void(const KnowledgeBase&)> open;
    std::function<void(const KnowledgeBase&)> edit;
    std::function<void(const KnowledgeBase&)> remove;
};

class KnowledgeBaseCard : public TappableCard {
    Q_OBJECT
public:
    static constexpr int kIconBox = 48;
    static constexpr double kRadius = 12;
    static constexpr int kPadding = 16;
    static constexpr int kMenuEntryHeight = 48;

    KnowledgeBaseCard(const KnowledgeBase& base, KnowledgeBaseCardActions actions, QWidget* parent = nullptr);

    // The same knowledge base read again: each part set to it, none built again (but the label
    // chips when the labels differ).
    void setBase(const KnowledgeBase& base);
    const KnowledgeBase& base() const { return base_; }
    QToolButton* menuButton() const { return menuButton_; }
    QMenu* menu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showLabels();

    KnowledgeBase base_;
    KnowledgeBaseCardActions actions_;
    QWidget* folder_;
    ElidedLabel* name_;
    QWidget* defaultChip_;
    QWidget* indexRow_;
    ElidedLabel* description_;
    QVBoxLayout* column_;
    QWidget* labels_ = nullptr;
    QStringList labelsShown_;
    QWidget* documents_;
    QLabel* documentsText_;
    QWidget* size_;
    QLabel* sizeText_;
    QWidget* created_;
    QLabel* createdText_;
    QWidget* shared_;
    QToolButton* menuButton_;
    QMenu* menu_;
};

} // namespace tolvane
