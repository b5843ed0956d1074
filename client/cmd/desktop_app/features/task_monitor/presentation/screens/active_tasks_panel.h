#pragma once

// The active tab: knowledge-base import cards, LAN peer sections, the sub-agent card, then the
// loose processing and waiting sections; an empty view when there is nothing running. Rebuilt
// after every change of the active list, the groups or the selected category (once per turn).

#include "features/task_monitor/presentation/screens/task_panel_parts.h"

#include "core/state/subscription.h"

#include <QHash>
#include <QWidget>

#include <vector>

class QScrollArea;

namespace tolvane {

class ProviderContainer;
class TaskTileCache;

class ActiveTasksPanel : public QWidget {
    Q_OBJECT
public:
    explicit ActiveTasksPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~ActiveTasksPanel() override;

    bool isShowingEmptyView() const;
    // Runs a pending rebuild now (tests).
    void rebuildNow();

private:
    void rebuild();
    bool expanded(const QString& key) const { return expanded_.value(key, true); }

    ProviderContainer& scope_;
    TaskTileCache* tiles_;
    QWidget* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QHash<QString, bool> expanded_;
    TaskPanelRebuilds rebuilds_{this, [this] { rebuild(); }};
    std::vector<Subscription> subscriptions_;
};

} // namespace tolvane
