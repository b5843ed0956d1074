#pragma once

// The page the storage set-up gate shows when the local service cannot be reached: what happened,
// the progress of a repair, and the repair, storage retry, update check and problem report
// actions.

#include "core/state/subscription.h"

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ProviderContainer;
class RuntimeRepairEnvironment;

class RuntimeRepairPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 560;

    explicit RuntimeRepairPage(ProviderContainer& container, QWidget* parent = nullptr);

private:
    void refresh();

    ProviderContainer& container_;
    std::shared_ptr<RuntimeRepairEnvironment> environment_;
    Subscription repairState_;
    QLabel* phase_;
    QProgressBar* progress_;
    QPushButton* update_;
    QPushButton* repair_;
    QPushButton* retry_;
    QPushButton* feedback_;
    QLabel* failedHelp_;
};

}  // namespace tolvane
