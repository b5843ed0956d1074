#pragma once

// The plan a controller holds: sizes, one row per resource with its state, the blockers, and
// while busy a progress bar with the phase. Shows nothing without a plan.

#include "features/preparation/domain/preparation_state.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace tolvane {

class PreparationPlanView : public QWidget {
    Q_OBJECT
public:
    explicit PreparationPlanView(QWidget* parent = nullptr);

    void setState(const PreparationState& state);

    // For tests and automation: null while not shown.
    QLabel* downloadSizeLabel() const { return downloadSize_; }
    QLabel* installedSizeLabel() const { return installedSize_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* phaseLabel() const { return phase_; }
    QList<QLabel*> blockerLabels() const { return blockers_; }

private:
    void clear();
    void addResourceRow(const brivanta::facade::models::PreparationResource& resource);

    QVBoxLayout* layout_;
    QLabel* downloadSize_ = nullptr;
    QLabel* installedSize_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* phase_ = nullptr;
    QList<QLabel*> blockers_;
};

} // namespace tolvane
