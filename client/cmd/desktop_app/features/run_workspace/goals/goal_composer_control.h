#pragma once

// The goal control of the composer's context bar: the goal chosen for the next run, and the
// create button (no goal selected) or the selected goal's action menu. The selector and the
// create button rest while a run executes for the current thread; the menu of a selected goal
// stays available, limited by the goal's own active run.
//
//   contextBar->addWidget(new GoalComposerControl(scope, compact));

#include "features/run_workspace/goals/goal_actions.h"

#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace tolvane {

class GoalComposerControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactMinWidth = 168;
    static constexpr int kCompactMaxWidth = 220;
    static constexpr int kMinWidth = 220;
    static constexpr int kMaxWidth = 320;
    static constexpr int kGap = 4;
    static constexpr double kIconSize = 18;
    static constexpr int kMenuItemHeight = 48;

    GoalComposerControl(ProviderContainer& scope, bool compact, QWidget* parent = nullptr);

    bool compact() const { return compact_; }
    // The narrow or the wide form, taken in place: the control is never made anew for a width, so
    // a resize that reaches the bar while the control is being shown leaves it whole.
    void setCompact(bool compact);
    // The menu entries as built the last time the menu opened.
    QMenu* actionMenu() const { return menu_; }

private:
    void render();
    void rebuildMenu();

    ProviderContainer& scope_;
    bool compact_ = false;
    std::vector<Subscription> watches_;

    QProgressBar* loading_ = nullptr;
    QLabel* failed_ = nullptr;
    QWidget* selectorRow_ = nullptr;
    QLabel* flag_ = nullptr;
    QComboBox* selector_ = nullptr;
    QToolButton* create_ = nullptr;
    QToolButton* actions_ = nullptr;
    QMenu* menu_ = nullptr;
    bool selectedShown_ = false;
};

} // namespace tolvane
