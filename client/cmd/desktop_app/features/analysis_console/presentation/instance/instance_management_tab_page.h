#pragma once

// The analysis plug-in's Instance tab: the realtime control bar, the service metrics (live at
// an interval, or one request), the spaCy instances with their unload menu, and the supported
// languages, whose chips load an instance.

#include "core/state/subscription.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tolvane {

class MetricsStream;
class ProviderContainer;

class InstanceManagementTab : public QWidget {
    Q_OBJECT
public:
    explicit InstanceManagementTab(ProviderContainer& scope, QWidget* parent = nullptr);
    ~InstanceManagementTab() override;

    bool isRealtime() const { return isRealtime_; }
    void setRealtime(bool realtime);
    void setIntervalMs(int intervalMs);

private:
    void resubscribe();
    void rebuild();

    ProviderContainer& scope_;
    bool isRealtime_ = true;
    int intervalMs_ = 1000;
    std::unique_ptr<MetricsStream> stream_;
    QVBoxLayout* list_;
    Subscription metricsWatch_;
    Subscription instancesWatch_;
    Subscription languagesWatch_;
};

} // namespace tolvane
