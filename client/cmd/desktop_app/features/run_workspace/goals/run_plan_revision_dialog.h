#pragma once

// The plan's revision history of one run: each revision's number, reconciliation, author and
// source, rationale and reconciliation summary, newest as the node agent orders them. It follows
// the history's source while open (loading, failure, empty, the list).
//
//   co_await showRunPlanRevisionDialog(window, scope, runId);   // ends when it closes

#include "features/run_workspace/goals/run_plan_revision_history.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QStackedLayout;
class QVBoxLayout;
class QLabel;

namespace tolvane {

class RunPlanRevisionDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr double kHeightFactor = 0.6;
    static constexpr int kSpacing = 6;
    static constexpr int kEntryInset = 12;

    RunPlanRevisionDialog(QWidget* parent, RunPlanRevisionHistory history);

    static QCoro::Task<void> show(QWidget* parent, RunPlanRevisionHistory history);

    // What the content shows: "loading", "error", "empty" or "list".
    QString shownState() const { return shownState_; }

private:
    struct Frame {
        ResponsiveDialogSettings settings;
        QWidget* host = nullptr;
        QWidget* close = nullptr;
    };
    static Frame buildFrame();
    RunPlanRevisionDialog(QWidget* parent, RunPlanRevisionHistory history, Frame frame);

    void render();
    QWidget* revisionEntry(const RunPlanRevisionSummary& revision);

    RunPlanRevisionHistory history_;
    Subscription watch_;
    QWidget* box_ = nullptr;
    QWidget* shown_ = nullptr;
    QString shownState_;
};

QCoro::Task<void> showRunPlanRevisionDialog(QWidget* parent, ProviderContainer& scope, QString runId);

} // namespace tolvane
