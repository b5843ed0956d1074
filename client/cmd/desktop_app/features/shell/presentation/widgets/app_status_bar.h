#pragma once

// The one-line strip along the bottom of the shell: the connection and recovery pill, a divider,
// the machine figures, the transfer ticker and the version. Its layout follows the width inside
// its padding: compact below 600 (one combined figure, bare pill, the short version), ticker from
// 900, details from 1200, routines from 1600. Each band is taken in place: the ticker, made the
// first time there is room for it, rests below 900 instead of going.

#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;
class QSpacerItem;

namespace tolvane {

class ShellRecoveryStatus;
class SystemStatsSection;
class TransferTicker;
class WidthForm;

class AppStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* appVersion = "1.0.11";
    static constexpr const char* taskMonitorRoute = "/task-monitor";

    explicit AppStatusBar(ProviderContainer& scope, QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    SystemStatsSection* stats() const { return stats_; }
    ShellRecoveryStatus* recoveryStatus() const { return recovery_; }
    // Made once the bar has been 900 wide; resting while it is narrower.
    TransferTicker* ticker() const { return ticker_; }
    // The version text for a compact or a full bar.
    static QString versionText(bool compact);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The bar in the width band `band` (0 compact, then ticker, details, routines) with the
    // figures and connection of now.
    void sync(int band);
    void syncTicker(bool room);

    ProviderContainer& scope_;
    ShellRecoveryStatus* recovery_;
    SystemStatsSection* stats_;
    QHBoxLayout* middle_;
    TransferTicker* ticker_ = nullptr;
    QSpacerItem* versionGap_;
    QLabel* version_;
    WidthForm* form_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace tolvane
