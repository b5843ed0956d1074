#pragma once

// The one-line strip along the bottom of the shell: the connection and recovery pill, a divider,
// the machine figures, the transfer ticker and the version. Its layout follows the width inside
// its padding: compact below 600 (one combined figure, bare pill, the short version), ticker from
// 900, details from 1200, routines from 1600.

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

class AppStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* appVersion = "1.0.11";
    static constexpr const char* taskMonitorRoute = "/task-monitor";

    explicit AppStatusBar(ProviderContainer& scope, QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    SystemStatsSection* stats() const { return stats_; }
    ShellRecoveryStatus* recoveryStatus() const { return recovery_; }
    // Present only while the bar is at least 900 wide.
    TransferTicker* ticker() const { return ticker_; }
    // The version text for a compact or a full bar.
    static QString versionText(bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void syncTicker(bool shown);

    ProviderContainer& scope_;
    ShellRecoveryStatus* recovery_;
    SystemStatsSection* stats_;
    QHBoxLayout* middle_;
    TransferTicker* ticker_ = nullptr;
    QSpacerItem* versionGap_;
    QLabel* version_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace tolvane
