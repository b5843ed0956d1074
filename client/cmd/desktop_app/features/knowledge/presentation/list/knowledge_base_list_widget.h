#pragma once

// The knowledge bases as a grid of cards, with a shimmering skeleton while the first load runs,
// an empty state that offers the first creation and a failure view with a retry. A reload after
// an invalidation keeps what was shown until its answer. Each state is built the first time it
// shows and kept; the grid keeps a card a knowledge base, set to the base as it is read again.
//
//   auto* list = new KnowledgeBaseListWidget(scope, [this] { startCreate(); });

#include <QWidget>

#include "features/knowledge/domain/knowledge_base.h"
#include "features/knowledge/presentation/list/knowledge_base_card.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <functional>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace tolvane {

class CenteredNotice;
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
    SquareCardGrid* grid() const { return shown_ == Shown::grid ? grid_ : nullptr; }

private:
    void sync();
    void present(Shown shown, QWidget* content);
    QWidget* skeleton();
    QWidget* failure();
    QWidget* empty();
    // The grid set to the listed bases.
    QWidget* showGrid();
    KnowledgeBaseCard* makeCard(const KnowledgeBase& base);

    ProviderContainer& scope_;
    std::function<void()> onCreate_;
    QStackedWidget* states_;
    QWidget* nothing_;
    QWidget* skeleton_ = nullptr;
    QScrollArea* failureView_ = nullptr;
    CenteredNotice* failure_ = nullptr;
    QWidget* empty_ = nullptr;
    QScrollArea* gridView_ = nullptr;
    SquareCardGrid* grid_ = nullptr;
    QLabel* cutShort_ = nullptr;
    KeyedWidgets<KnowledgeBase, KnowledgeBaseCard> cards_;   // by the base's id
    Shown shown_ = Shown::nothing;
    const KnowledgeBaseListNotifier* notifier_ = nullptr;
    Subscription watching_;
};

} // namespace tolvane
