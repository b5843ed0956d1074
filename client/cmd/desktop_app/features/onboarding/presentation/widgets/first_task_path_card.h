#pragma once

// The home page's first-task card: a title with the n/4 chip, a description and the four step
// tiles (in a row when there is room, else stacked). The tiles only call back; the home page
// decides where they lead.

#include "features/onboarding/domain/first_task_progress.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;

namespace tolvane {

class FirstTaskStepTile;

class FirstTaskPathCard : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onImport, onSearch, onAsk, onSaveResult;
    };

    explicit FirstTaskPathCard(Callbacks callbacks, QWidget* parent = nullptr);

    void setProgress(const FirstTaskProgress& progress);
    const FirstTaskProgress& progress() const { return progress_; }
    QLabel* title() const { return title_; }
    // The n/4 label of the progress chip.
    QLabel* chip() const { return chip_; }
    QList<FirstTaskStepTile*> steps() const { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();

    FirstTaskProgress progress_;
    QLabel* title_;
    QLabel* chip_;
    QLabel* chipIcon_;
    QWidget* chipBox_;
    QLabel* description_;
    QBoxLayout* stepsLayout_;
    QList<FirstTaskStepTile*> steps_;
};

}  // namespace tolvane
