#pragma once

// The one-line strip along the bottom of the shell: the machine figures and the version. Its
// layout follows the width inside its padding: compact below 600 (one combined figure, the short
// version), details from 1200, routines from 1600.

#include "core/state/provider_container.h"
#include "core/state/subscription.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class SystemStatsSection;

class AppStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* appVersion = "1.0.11";

    explicit AppStatusBar(ProviderContainer& scope, QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    SystemStatsSection* stats() const { return stats_; }
    // The version text for a compact or a full bar.
    static QString versionText(bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    ProviderContainer& scope_;
    SystemStatsSection* stats_;
    QLabel* version_;
    Subscription usage_;
};

}  // namespace tolvane
