#pragma once

// The lifecycle changes the node agent applied whose local follow-up failed, each with a retry.
// Follows the model's pending entries (only the project's when a project id is given); shows
// nothing when there are none.
//
//   auto* banner = new ThreadLifecycleReconciliationBanner(QStringLiteral("sidebar"), std::nullopt, model, actions);

#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tolvane {

class ThreadLifecycleReconciliationBanner : public QWidget {
    Q_OBJECT
public:
    ThreadLifecycleReconciliationBanner(QString surface, std::optional<QString> projectId, SidebarModel& model,
        ThreadBranchActions& actions, QWidget* parent = nullptr);

    std::vector<ThreadLifecyclePendingReconciliation> entries() const;
    bool isRetrying(const QString& identity) const { return retrying_.contains(identity); }

private:
    void rebuild();
    QCoro::Task<void> retry(ThreadLifecyclePendingReconciliation pending);

    QString surface_;
    std::optional<QString> projectId_;
    SidebarModel& model_;
    ThreadBranchActions& actions_;
    QSet<QString> retrying_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
};

} // namespace tolvane
