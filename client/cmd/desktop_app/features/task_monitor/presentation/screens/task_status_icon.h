#pragma once

// A task's status as its glyph in the status colour; a processing task's arrows turn once a
// second while it can be seen.

#include "features/task_monitor/domain/models/task_enums.h"

#include <QVariantAnimation>
#include <QWidget>

namespace tolvane {

class SeenAnimationGate;

class TaskStatusIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 1000;

    TaskStatusIcon(MonitorTaskStatus status, double size, QWidget* parent = nullptr);

    void setStatus(MonitorTaskStatus status);
    MonitorTaskStatus status() const { return status_; }
    bool isTurning() const { return turn_.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MonitorTaskStatus status_;
    double size_;
    QVariantAnimation turn_;
    SeenAnimationGate* gate_;
};

} // namespace tolvane
