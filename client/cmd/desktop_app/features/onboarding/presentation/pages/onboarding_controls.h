#pragma once

// The bar below the onboarding pages: back (not on the first page), the step marks with "第 n
// 步，共 4 步", and next (not on the storage set-up and local-resources pages, which move on by
// themselves). Both buttons are disabled while a page change runs.

#include "features/onboarding/domain/onboarding_progress.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;

namespace tolvane {

class BusyFocusHold;

class OnboardingControls : public QFrame {
    Q_OBJECT
public:
    explicit OnboardingControls(QWidget* parent = nullptr);

    void setStep(OnboardingStep step, bool busy);

    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QWidget* progress() const { return progress_; }
    // The index of the wide mark.
    int currentMark() const;

signals:
    void backRequested();
    void nextRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLook();

    OnboardingStep step_ = OnboardingStep::welcome;
    QPushButton* back_;
    QPushButton* next_;
    QWidget* progress_;
    QList<QFrame*> marks_;
    QLabel* label_;
    // While a page change runs, the focus of back or next stays in the bar.
    BusyFocusHold* hold_;
};

}  // namespace tolvane
