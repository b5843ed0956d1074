#pragma once

// The completed tab: the finished tasks of the selected category, newest first, under a toolbar
// that hides them here (clear display) or purges them on the node agent after a confirmation. The
// list is built once and keeps one tile per task across changes.

#include "features/task_monitor/presentation/screens/task_panel_parts.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class TaskTileCache;

class CompletedTasksPanel : public QWidget {
    Q_OBJECT
public:
    explicit CompletedTasksPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~CompletedTasksPanel() override;

    bool isShowingEmptyView() const;
    QPushButton* clearDisplayButton() const { return clearDisplay_; }
    QPushButton* clearHistoryButton() const { return clearHistory_; }
    QString countText() const;
    void rebuildNow();

private:
    void showTasks();
    void askToPurge();
    QCoro::Task<void> purge();

    ProviderContainer& scope_;
    TaskTileCache* tiles_;
    QWidget* empty_ = nullptr;
    QWidget* filled_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* clearDisplay_ = nullptr;
    QPushButton* clearHistory_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    TaskPanelRebuilds rebuilds_{this, [this] { showTasks(); }};
    Subscription subscription_;
};

} // namespace tolvane
