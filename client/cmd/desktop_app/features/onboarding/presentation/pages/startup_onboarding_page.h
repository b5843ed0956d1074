#pragma once

// The first-run onboarding: four full-window pages (welcome, data location, storage set-up,
// local resources) in a pager that moves only through its controls and the pages' own callbacks.
// Every page change saves the step; finishing the last page completes the onboarding. Each step
// gives the keyboard focus to its entry control as it opens, and so does the onboarding as it
// shows, with the focus ring drawn on it.
//
//   auto* onboarding = new StartupOnboardingPage(scope, OnboardingStep::welcome);
//   onboarding->setInitialStep(OnboardingStep::localIntelligence);   // jumps, without animation

#include "core/async/timer.h"
#include "features/onboarding/domain/onboarding_progress.h"

#include <QWidget>

class QStackedWidget;

namespace tolvane {

class OnboardingControls;
class ProviderContainer;

class StartupOnboardingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kPageAnimationMs = 280;

    StartupOnboardingPage(ProviderContainer& scope, OnboardingStep initialStep, QWidget* parent = nullptr);

    // New settings for a live page: a different step than the current one is jumped to after this
    // turn of the event loop.
    void setInitialStep(OnboardingStep step);

    OnboardingStep initialStep() const { return initialStep_; }
    OnboardingStep currentStep() const { return currentStep_; }
    bool isAnimating() const { return animating_; }
    OnboardingControls* controls() const { return controls_; }
    QWidget* page(OnboardingStep step) const;

    void goNext();
    void goBack();
    void animateTo(OnboardingStep step);

    // The control a step gives the focus to as it opens: next on the explanation pages, the path
    // field on the storage set-up page, on the local-resources page its own first control.
    QWidget* entryControl() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void focusEntry();
    void handlePageChanged(int index);
    void showPage(int index);
    void refreshControls();

    ProviderContainer& scope_;
    OnboardingStep initialStep_;
    OnboardingStep currentStep_;
    bool animating_ = false;
    QStackedWidget* pager_;
    OnboardingControls* controls_;
    Timer crossing_;
    Timer settling_;
};

}  // namespace tolvane
