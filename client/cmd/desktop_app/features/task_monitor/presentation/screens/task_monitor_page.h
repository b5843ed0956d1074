#pragma once

// The routed task monitor ("/task-monitor"): every background task of the node agent in an active
// and a completed tab under category chips with live counts. Opened for a knowledge base it
// selects the knowledge-base category and names the knowledge base under the title; the filters
// outlive the page.
//
//   new TaskMonitorPage(scope, knowledgeBaseId, initialTabIndex);   // "?view=terminal" opens tab 1

#include "features/task_monitor/domain/models/task_enums.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace tolvane {

class ActiveTasksPanel;
class CategoryFilterBar;
class CompletedTasksPanel;
class ProviderContainer;
class TaskMonitorTabBar;

class TaskMonitorPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFilterNameLength = 12;

    TaskMonitorPage(ProviderContainer& scope, std::optional<QString> knowledgeBaseId, int initialTabIndex,
                    QWidget* parent = nullptr);

    int selectedTabIndex() const { return selectedTabIndex_; }
    TaskMonitorTabBar* tabBar() const { return tabs_; }
    CategoryFilterBar* filterBar() const { return filterBar_; }
    ActiveTasksPanel* activePanel() const { return active_; }
    CompletedTasksPanel* completedPanel() const { return completed_; }
    QLabel* filterLine() const { return filterLine_; }
    QToolButton* clearFilterButton() const { return clearFilter_; }
    QToolButton* refreshButton() const { return refresh_; }

private:
    void handleTabChanged(int index);
    void showKnowledgeBaseFilter();

    ProviderContainer& scope_;
    int selectedTabIndex_ = 0;
    QLabel* filterLine_ = nullptr;
    QToolButton* clearFilter_ = nullptr;
    QToolButton* refresh_ = nullptr;
    TaskMonitorTabBar* tabs_ = nullptr;
    CategoryFilterBar* filterBar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    ActiveTasksPanel* active_ = nullptr;
    CompletedTasksPanel* completed_ = nullptr;
    Subscription knowledgeBase_;
};

} // namespace tolvane
