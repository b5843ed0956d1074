#pragma once

// The knowledge bases as a grid of cards, with a shimmering skeleton while the first load runs,
// an empty state that offers the first creation and a failure view with a retry. A reload after
// an invalidation keeps what was shown until its answer.
//
//   auto* list = new KnowledgeBaseListWidget(scope, [this] { startCreate(); });

#include <QWidget>

#include "core/state/subscription.h"

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class KnowledgeBaseListNotifier;
class ProviderContainer;
class SquareCardGrid;

class KnowledgeBaseListWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSkeletonCards = 6;

    enum class Shown { nothing, skeleton, failure, empty, grid };

    KnowledgeBaseListWidget(ProviderContainer& scope, std::function<void()> onCreate, QWidget* parent = nullptr);

    Shown shown() const { return shown_; }
    // The card grid while shown, else null.
    SquareCardGrid* grid() const { return grid_; }

private:
    void sync();
    void present(Shown shown, QWidget* content);
    QWidget* buildGrid();

    ProviderContainer& scope_;
    std::function<void()> onCreate_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    SquareCardGrid* grid_ = nullptr;
    Shown shown_ = Shown::nothing;
    const KnowledgeBaseListNotifier* notifier_ = nullptr;
    Subscription watching_;
};

} // namespace tolvane
