#pragma once

// The recovery pill: the shell phase's icon, label (when extended) and the retry button
// ("recovery_retry") when there is an action. A phase change is announced to assistive
// technology once, in the frame that shows it.

#include "features/recovery/domain/recovery_shell_projection.h"
#include "features/recovery/presentation/retrying_indicator.h"

namespace tolvane {

class StatusPill;

class RecoveryStatusIndicator : public RetryingIndicator {
    Q_OBJECT
public:
    explicit RecoveryStatusIndicator(RecoveryShellProjection projection, QWidget* parent = nullptr);

    void setExtended(bool extended);
    void setProjection(const RecoveryShellProjection& projection);

    RecoveryShellPhase presentedPhase() const { return presentedPhase_; }
    // Set while the pill is a live region.
    bool isAnnouncing() const { return announce_; }
    StatusPill* pill() const { return pill_; }

protected:
    void rebuild() override;

private:
    void scheduleAnnouncementClear();

    StatusPill* pill_;
    RecoveryShellProjection projection_;
    RecoveryShellPhase presentedPhase_;
    bool extended_ = true;
    bool announce_ = false;
    bool clearScheduled_ = false;
    quint64 clearToken_ = 0;
};

}  // namespace tolvane
