/*
 * Runs the onboarding as a stack of four pages above a bar of back and next controls. The bar's
 * signals and the storage page's callback end in animateTo, which locks out further moves, swaps
 * the page through showPage half-way and unlocks at the end; setInitialStep skips the timers and
 * queues showPage instead. Both routes meet in handlePageChanged, which brings currentStep_ in
 * line with the pager and saves the step. currentStep_ decides where next and back lead and which
 * widget receives the focus.
 */
#include "features/onboarding/presentation/pages/startup_onboarding_page.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/router/kept_focus.h"
#include "core/state/provider_container.h"
#include "core/widgets/focus/keyboard_focus_frame.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_surface.h"
#include "features/onboarding/presentation/pages/local_intelligence_setup_page.h"
#include "features/onboarding/presentation/pages/onboarding_controls.h"
#include "features/onboarding/presentation/pages/onboarding_step_page.h"
#include "features/onboarding/state/onboarding_controller.h"
#include "features/storage_setup/presentation/pages/storage_setup_page.h"

#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Resolves once `step` is shown, or at once when the page is gone.
QCoro::Task<void> moveTo(QPointer<StartupOnboardingPage> page, OnboardingStep step)
{
    // The QPointer is null once the page has been destroyed, so a late callback from the storage
    // page moves nothing.
    if (page) {
        page->animateTo(step);
    }
    co_return;
}

}  // namespace

StartupOnboardingPage::StartupOnboardingPage(ProviderContainer& scope, OnboardingStep initialStep, QWidget* parent)
    : QWidget(parent), scope_(scope), initialStep_(initialStep), currentStep_(initialStep),
      pager_(new QStackedWidget(this)), controls_(new OnboardingControls(this))
{
    setObjectName(QStringLiteral("onboarding_root"));
    fillWithThemeSurface(this);
    pager_->setObjectName(QStringLiteral("onboarding_pager"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(pager_, 1);
    column->addWidget(controls_);

    QPointer<StartupOnboardingPage> self(this);
    // The pages must be added in the order in which onboardingStepIndex numbers the steps: page()
    // and showPage() find them by that index, and entryControl() casts the result without checking
    // its type.
    pager_->addWidget(buildWelcomePage());
    pager_->addWidget(buildStorageExplanationPage());
    auto* storage = new StorageSetupPage(scope_, [self]() { return moveTo(self, OnboardingStep::localIntelligence); });
    storage->setObjectName(MCPDebugKeys::onboardingStep(QStringLiteral("storage_setup")));
    pager_->addWidget(storage);
    // The container is captured by reference and must outlive this page. It is read before the
    // co_await, so the capture is not touched again when the coroutine resumes.
    auto* local = new LocalIntelligenceSetupPage(scope_, [&scope]() -> QCoro::Task<void> {
        QCoro::Task<void> completing = scope.read(onboardingControllerProvider).complete();
        co_await completing;
    });
    local->setObjectName(MCPDebugKeys::onboardingStep(QStringLiteral("local_intelligence")));
    pager_->addWidget(local);
    // Set directly rather than through showPage, so opening on the initial step does not save it
    // again.
    pager_->setCurrentIndex(onboardingStepIndex(initialStep));

    connect(controls_, &OnboardingControls::backRequested, this, &StartupOnboardingPage::goBack);
    connect(controls_, &OnboardingControls::nextRequested, this, &StartupOnboardingPage::goNext);
    refreshControls();
}

QWidget* StartupOnboardingPage::page(OnboardingStep step) const
{
    return pager_->widget(onboardingStepIndex(step));
}

QWidget* StartupOnboardingPage::entryControl() const
{
    switch (currentStep_) {
    case OnboardingStep::welcome:
    case OnboardingStep::storageExplanation:
        return controls_->nextButton();
    case OnboardingStep::storageSetup:
        return static_cast<StorageSetupPage*>(page(OnboardingStep::storageSetup))->entryControl();
    case OnboardingStep::localIntelligence:
        return static_cast<LocalIntelligenceSetupPage*>(page(OnboardingStep::localIntelligence))->entryControl();
    }
    // Reached only for a value outside the enumeration; focusEntry accepts the null.
    return nullptr;
}

void StartupOnboardingPage::focusEntry()
{
    QWidget* entry = entryControl();
    // A control on a page the stack is hiding is not visible, so this must run after the page
    // change. If the entry control is disabled, the focus stays where it was.
    if (entry != nullptr && entry->isVisible() && entry->isEnabled()) {
        // Shown with its ring: a step opens with the control Return acts on in sight.
        focusWithRing(entry);
    }
}

void StartupOnboardingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The onboarding replaces the screen that stood before it (the loading screen, whose window
    // was activated with nothing to focus): the focus is nowhere, or on a widget of that screen.
    const QWidget* focused = KeptFocus::inWindowOf(this);
    // Spontaneous show events come from the window system, such as a restored window, and leave
    // the focus alone. A null widget has no ancestor, so having no focus at all also leads to
    // focusEntry.
    if (!event->spontaneous() && !isAncestorOf(focused)) {
        focusEntry();
    }
}

void StartupOnboardingPage::refreshControls()
{
    controls_->setStep(currentStep_, animating_);
}

void StartupOnboardingPage::showPage(int index)
{
    // A page that is already current is neither set nor saved again.
    if (pager_->currentIndex() != index) {
        pager_->setCurrentIndex(index);
        handlePageChanged(index);
    }
}

void StartupOnboardingPage::handlePageChanged(int index)
{
    const OnboardingStep step = onboardingStepAt(index);
    // After a slide currentStep_ still holds the old step and is updated here. After a jump
    // setInitialStep has already changed it, so only the save below remains to be done.
    if (step != currentStep_) {
        currentStep_ = step;
        refreshControls();
    }
    launchGuarded(scope_.read(onboardingControllerProvider).saveStep(step));
}

void StartupOnboardingPage::goNext()
{
    switch (currentStep_) {
    case OnboardingStep::welcome:
        animateTo(OnboardingStep::storageExplanation);
        break;
    case OnboardingStep::storageExplanation:
        animateTo(OnboardingStep::storageSetup);
        break;
    case OnboardingStep::storageSetup:
        animateTo(OnboardingStep::localIntelligence);
        break;
    // The last page has no next step; its own callback completes the onboarding.
    case OnboardingStep::localIntelligence:
        break;
    }
}

void StartupOnboardingPage::goBack()
{
    switch (currentStep_) {
    case OnboardingStep::localIntelligence:
        animateTo(OnboardingStep::storageSetup);
        break;
    case OnboardingStep::storageSetup:
        animateTo(OnboardingStep::storageExplanation);
        break;
    case OnboardingStep::storageExplanation:
        animateTo(OnboardingStep::welcome);
        break;
    case OnboardingStep::welcome:
        break;
    }
}

void StartupOnboardingPage::animateTo(OnboardingStep step)
{
    // A request during a slide is dropped, not queued, so two slides never overlap their timers.
    if (animating_ || step == currentStep_) {
        return;
    }
    // Set before refreshControls, which hands the flag to the controls.
    animating_ = true;
    refreshControls();
    const int target = onboardingStepIndex(step);
    // The page changes when the slide is half-way, and the controls come back once it has ended.
    crossing_ = clock().singleShot(kPageAnimationMs / 2, this, [this, target] { showPage(target); });
    // With kPageAnimationMs at 280 the page changes at 140 ms and this runs at 280 ms. By then
    // currentStep_ is the new step, so focusEntry picks the control of the page now in view.
    settling_ = clock().singleShot(kPageAnimationMs, this, [this] {
        animating_ = false;
        refreshControls();
        focusEntry();
    });
}

void StartupOnboardingPage::setInitialStep(OnboardingStep step)
{
    const OnboardingStep previous = initialStep_;
    initialStep_ = step;
    // Repeating the previous setting does not pull the user back: if the page opened on welcome
    // and the user has reached storageSetup, another setInitialStep(welcome) changes nothing.
    if (step == previous || step == currentStep_) {
        return;
    }
    // The step and the controls change at once, while the pager follows in the queued call.
    currentStep_ = step;
    refreshControls();
    QPointer<StartupOnboardingPage> self(this);
    QMetaObject::invokeMethod(this, [self, step] {
        if (self) {
            self->showPage(onboardingStepIndex(step));
            self->focusEntry();
        }
    }, Qt::QueuedConnection);
}

}  // namespace tolvane
