#pragma once

// The status bar's live machine figures: processor and memory load, and on wider bars the
// process memory, plug-in and routine counts. Narrow sections cut the texts, never overflow. A
// figure keeps its labels from one reading (or width band) to the next; those not needed rest
// hidden.

#include "features/shell/domain/system_stats_figures.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace tolvane {

class SystemStatsSection : public QWidget {
    Q_OBJECT
public:
    explicit SystemStatsSection(QWidget* parent = nullptr);

    void setFigures(const QList<SystemStatsFigure>& figures);
    const QList<SystemStatsFigure>& figures() const { return figures_; }

private:
    struct FigureView {
        QWidget* item;
        QLabel* icon;
        QLabel* label;
    };
    FigureView makeFigureView();

    QList<SystemStatsFigure> figures_;
    QHBoxLayout* row_;
    QList<FigureView> views_;
    bool shown_ = false;
};

}  // namespace tolvane
