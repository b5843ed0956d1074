#pragma once

// The active tab: knowledge-base import cards, LAN peer sections, the sub-agent card, then the
// loose processing and waiting sections; an empty view when there is nothing running. Its parts
// are built once and set in place after every change of the active list, the groups or the
// selected category (once per turn); the group cards are kept by group, the tiles by task.

#include "features/task_monitor/presentation/screens/task_panel_parts.h"

#include "core/state/subscription.h"
#include "core/widgets/text/themed_text.h"

#include <functional>
#include <memory>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class SubAgentGroupCard;
class TaskGroupCard;
class TaskTileCache;
struct TaskGroupCardSpec;

class ActiveTasksPanel : public QWidget {
    Q_OBJECT
public:
    explicit ActiveTasksPanel(ProviderContainer& scope, QWidget* parent = nullptr);
    ~ActiveTasksPanel() override;

    bool isShowingEmptyView() const;
    // Runs a pending pass now (tests).
    void rebuildNow();

signals:
    // The plan shown changed.
    void planned();

private:
    void showPlan();
    void placeGroupCards(const QList<TaskGroupCardSpec>& specs);
    QWidget* section(QVBoxLayout* list, const QString& titleKey, std::function<int()> count, ColorFn color,
                     const QString& key, int gapBelow, QVBoxLayout** tiles);
    bool expanded(const QString& key) const { return expanded_.value(key, true); }

    ProviderContainer& scope_;
    TaskTileCache* tiles_;
    QWidget* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* groups_ = nullptr;
    // The card of each group by its key and glyph: hidden while the category chosen leaves its
    // group out, gone with the group.
    QHash<QString, QPointer<TaskGroupCard>> groupCards_;
    QWidget* subAgentHolder_ = nullptr;
    SubAgentGroupCard* subAgents_ = nullptr;
    QWidget* processing_ = nullptr;
    QVBoxLayout* processingTiles_ = nullptr;
    QWidget* waiting_ = nullptr;
    QVBoxLayout* waitingTiles_ = nullptr;
    qsizetype processingCount_ = 0;
    qsizetype waitingCount_ = 0;
    QHash<QString, bool> expanded_;
    TaskPanelRebuilds rebuilds_{this, [this] { showPlan(); }};
    std::vector<Subscription> subscriptions_;
};

} // namespace tolvane
