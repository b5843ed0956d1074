#pragma once

// One verified receipt as an expandable card: the route's icon and label, a wrapping line of its
// state, revision, credits and charge; expanded, the facts of cleanup, failure, budgets and audit.
// Starts collapsed; a click on the header toggles it.

#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"
#include "features/run_workspace/routes/presentation/execution_route_card.h"

#include <QStringList>

class QLabel;

namespace tolvane {

class ExecutionRouteReceiptTile : public ExecutionRouteCard {
    Q_OBJECT
public:
    explicit ExecutionRouteReceiptTile(const ExecutionRouteReceiptView& receipt, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    void toggle();

    // The expanded facts, in order.
    static QStringList factsOf(const ExecutionRouteReceiptView& receipt);
    // The subtitle's items, in order.
    static QStringList subtitleOf(const ExecutionRouteReceiptView& receipt);
    static QString accessibleLabelOf(const ExecutionRouteReceiptView& receipt);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool expanded_ = false;
    QWidget* header_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* expandMore_ = nullptr;
    QLabel* expandLess_ = nullptr;
};

}  // namespace tolvane
