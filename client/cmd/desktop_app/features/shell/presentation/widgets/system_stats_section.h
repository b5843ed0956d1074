#pragma once

// The status bar's live machine figures: processor and memory load, and on wider bars the
// process memory, plug-in and routine counts. Narrow sections cut the texts, never overflow.

#include "features/shell/presentation/models/system_stats_figures.h"

#include <QWidget>

class QHBoxLayout;

namespace tolvane {

class SystemStatsSection : public QWidget {
    Q_OBJECT
public:
    explicit SystemStatsSection(QWidget* parent = nullptr);

    void setFigures(const QList<SystemStatsFigure>& figures);
    const QList<SystemStatsFigure>& figures() const { return figures_; }

private:
    QList<SystemStatsFigure> figures_;
    QHBoxLayout* row_;
};

}  // namespace tolvane
