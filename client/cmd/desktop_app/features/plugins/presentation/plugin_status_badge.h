#pragma once

// The run-status badge of a plug-in (a tinted pill with a glowing dot and the status text) and
// the dot alone. The plug-in settings pages show the badge in their headers too. While the local
// service cannot be reached, no run status is known: the badge says the service is unreachable.

#include "features/plugins/domain/plugin_enums.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class PluginStatusIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PluginStatusIndicator(PluginRunStatus status, int size = 8, QWidget* parent = nullptr);
    void setStatus(PluginRunStatus status);
    void setServiceReachable(bool reachable);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PluginRunStatus status_;
    int size_;
    bool reachable_ = true;
};

class PluginStatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit PluginStatusBadge(PluginRunStatus status, QWidget* parent = nullptr);
    void setStatus(PluginRunStatus status);
    void setServiceReachable(bool reachable);
    PluginRunStatus status() const { return status_; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();
    QColor lookColor() const;

    PluginRunStatus status_;
    bool reachable_ = true;
    PluginStatusIndicator* dot_;
    QLabel* label_;
};

} // namespace tolvane
