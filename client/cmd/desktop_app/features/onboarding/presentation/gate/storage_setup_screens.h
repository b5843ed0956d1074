#pragma once

// The gate's own screens: loading (the brand panel), runtime starting or failed (with the
// start-up progress, a recheck and the way to the repair page), and recovery required (with the
// retry of the unavailable data root).

#include "core/state/subscription.h"
#include "features/onboarding/state/storage_recovery_controller.h"
#include "features/storage_setup/domain/models/storage_setup_status.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

class ButtonBusyIcon;
class ProviderContainer;
class StartupProgressPanel;

class StorageSetupLoading : public QWidget {
    Q_OBJECT
public:
    explicit StorageSetupLoading(QWidget* parent = nullptr);
};

class StorageSetupRuntimeStarting : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 560;

    // `openRepair` pushes the repair page onto the gate's overlay.
    StorageSetupRuntimeStarting(ProviderContainer& scope, std::function<void()> openRepair,
                                QWidget* parent = nullptr);

    void setStatus(const std::optional<StartupProgress>& progress, bool failed);
    bool isFailed() const { return failed_; }
    StartupProgressPanel* progressPanel() const { return panel_; }

private:
    bool failed_ = false;
    QLabel* title_;
    QLabel* description_;
    StartupProgressPanel* panel_;
};

class StorageSetupRecoveryRequired : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 560;

    StorageSetupRecoveryRequired(ProviderContainer& scope, QWidget* parent = nullptr);

    void setState(const StorageRecoveryActionState& state);
    QLabel* failureLabel() const { return failure_; }
    QPushButton* retryButton() const { return retry_; }
    bool showsBusyIcon() const;

private:
    QLabel* title_;
    QLabel* failure_;
    QPushButton* retry_;
    ButtonBusyIcon* retryIcon_;
};

}  // namespace tolvane
