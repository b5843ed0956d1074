#pragma once

// One task row of every task list: status icon, name, a subtitle that is the progress, the retry
// notice or the failure reason, and the actions (graph, cancel, error details, retry, delete).
// Given only the task's id, it follows that task in the live map and shows nothing once the task
// is gone. An action runs one at a time; its failure is reported once through the feedback
// messages, its success only through the task's next state.
//
//   auto* tile = new UnifiedTaskTile(scope, task.id);   // lists key tiles by task id

#include "features/task_monitor/domain/models/task_models.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace tolvane {

class ElidedLabel;
class ProviderContainer;
class TaskProgressBar;
class TaskStatusIcon;

class UnifiedTaskTile : public QWidget {
    Q_OBJECT
public:
    UnifiedTaskTile(ProviderContainer& scope, QString taskId, QWidget* parent = nullptr);

    const QString& taskId() const { return taskId_; }
    const std::optional<TaskSnapshotInfo>& task() const { return task_; }
    bool isBusy() const { return busy_; }

    QToolButton* graphButton() const { return graph_; }
    QToolButton* cancelButton() const { return cancel_; }
    QToolButton* retryButton() const { return retry_; }
    QToolButton* deleteButton() const { return delete_; }
    QToolButton* errorButton() const { return error_; }
    TaskProgressBar* progressBar() const { return bar_; }
    QString progressText() const;
    QString subtitleText() const;

private:
    void follow();
    void apply();
    void setBusy(bool busy);
    void run(std::function<QCoro::Task<void>()> operation);
    void confirmDelete();
    void showErrorDetails();
    void openGraph();

    ProviderContainer& scope_;
    QString taskId_;
    std::optional<TaskSnapshotInfo> task_;
    bool busy_ = false;
    QWidget* row_ = nullptr;
    TaskStatusIcon* icon_ = nullptr;
    ElidedLabel* title_ = nullptr;
    QLabel* retryLine_ = nullptr;
    ElidedLabel* failure_ = nullptr;
    QWidget* progressRow_ = nullptr;
    TaskProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    QWidget* actions_ = nullptr;
    QWidget* spinner_ = nullptr;
    QToolButton* graph_ = nullptr;
    QToolButton* cancel_ = nullptr;
    QToolButton* error_ = nullptr;
    QToolButton* retry_ = nullptr;
    QToolButton* delete_ = nullptr;
    Subscription subscription_;
};

} // namespace tolvane
