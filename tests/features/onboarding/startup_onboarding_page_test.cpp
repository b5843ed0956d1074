// The paged onboarding: its controls per step, page changes in fake time with their step writes,
// a new initial step on a live page, and finishing from the local-resources page.

#include "features/onboarding/data/onboarding_preferences.h"
#include "features/onboarding/presentation/pages/local_intelligence_setup_page.h"
#include "features/onboarding/presentation/pages/local_preparation_content.h"
#include "features/onboarding/presentation/pages/onboarding_controls.h"
#include "features/onboarding/presentation/pages/startup_onboarding_page.h"
#include "features/onboarding/state/onboarding_controller.h"
#include "features/storage_setup/state/storage_connection_status.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "tests/features/storage_setup/scripted_storage_operations.h"
#include "testing/fake_clock/fake_clock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Runs the real onboarding page and controller over an in-memory preference store, scripted
// storage operations and a fake clock. A test opens the page at a step and drives it with button
// clicks or a new initial step. Where the change is animated, it advances the clock by the
// animation's length, and it processes events before looking at the outcome. Results are read from
// two sides: the live page, and the step number left in the shared store. Replies that a test
// needs from the storage operations are set before the page is opened.
class StartupOnboardingPageTest : public ::testing::Test {
protected:
    // The page has to be shown and its events run first, because isVisible() is false for every
    // child of a window that is not shown. The caller owns the page, and as a local of the test it
    // goes before the fixture's scope, which it was built on.
    std::unique_ptr<StartupOnboardingPage> open(OnboardingStep step)
    {
        auto page = std::make_unique<StartupOnboardingPage>(scope, step);
        page->resize(1200, 800);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }
    // An empty result means that no step was ever written, which is different from a stored 0 for
    // the welcome step.
    std::optional<qint64> storedStep() { return store.getInt(OnboardingKeys::currentStep); }

    // Declared first, so it is constructed before the store and the scope and destroyed after
    // them.
    ScopedFakeClock clock;
    // Must stay above the scope: the preferences override hands out a reference to this member.
    MemoryPreferenceStore store;
    // Shared with the scope, so a test can change the scripted replies after the container has
    // been built.
    std::shared_ptr<test::ScriptedStorageOperations> storage = std::make_shared<test::ScriptedStorageOperations>();
    // Replaces what lies under the controller: preferences reach the store through a callback,
    // storage work goes to the scripted object, and the connection status starts as connected.
    ProviderContainer scope{{
        onboardingPreferencesProvider.overrideWithValue(std::make_shared<SharedPreferencesOnboardingPreferences>(
            [this]() -> PreferenceStore& { return store; })),
        storageSetupOperationsProvider.overrideWithValue(storage),
        storageConnectionStatusProvider.overrideWith([](Ref&) {
            return std::make_unique<StorageConnectionStatusNotifier>(NodeAgentConnectionStatus::connected);
        }),
    }};
};

TEST_F(StartupOnboardingPageTest, ControlsFollowTheStep)
{
    struct Case {
        OnboardingStep step;
        bool back;
        bool next;
        const char* label;
    };
    // Back is missing only on the first step. The last two steps have no Next, as they are left
    // through buttons of their own pages: initialise on the storage page, later on the
    // local-resources page.
    const Case cases[] = {
        {OnboardingStep::welcome, false, true, "第 1 步，共 4 步"},
        {OnboardingStep::storageExplanation, true, true, "第 2 步，共 4 步"},
        {OnboardingStep::storageSetup, true, false, "第 3 步，共 4 步"},
        {OnboardingStep::localIntelligence, true, false, "第 4 步，共 4 步"},
    };
    for (const Case& c : cases) {
        auto page = open(c.step);
        OnboardingControls* controls = page->controls();
        EXPECT_EQ(controls->backButton()->isVisible(), c.back);
        EXPECT_EQ(controls->nextButton()->isVisible(), c.next);
        EXPECT_EQ(controls->currentMark(), onboardingStepIndex(c.step));
        // The accessible name counts from 1, so the welcome step, which is stored as 0, reads as
        // step 1 of 4.
        EXPECT_EQ(controls->progress()->accessibleName(), QString::fromUtf8(c.label));
        EXPECT_EQ(controls->progress()->objectName(), QStringLiteral("onboarding_progress"));
    }
    EXPECT_FALSE(storedStep().has_value());  // opening a page writes nothing
}

TEST_F(StartupOnboardingPageTest, NextMovesOnePageAtATimeAndSavesTheStep)
{
    auto page = open(OnboardingStep::welcome);
    QPushButton* next = page->controls()->nextButton();
    // Starts the animated change, which also disables the button until the change ends.
    // QPushButton::click() does nothing on a disabled button, so the second click cannot queue
    // another change.
    next->click();
    next->click();  // ignored: the first change still runs
    EXPECT_TRUE(page->isAnimating());
    EXPECT_FALSE(next->isEnabled());
    // Fake time moves by exactly one animation length; the events after it let pending work finish
    // before the state is read.
    clock.advance(StartupOnboardingPage::kPageAnimationMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->isAnimating());
    EXPECT_TRUE(next->isEnabled());
    // Two clicks, but one step: from 0 to 1, not to 2.
    EXPECT_EQ(page->currentStep(), OnboardingStep::storageExplanation);
    // Comparing the optional with a number checks presence and value at once, as an empty optional
    // is unequal to any number.
    EXPECT_EQ(storedStep(), 1);

    page->controls()->backButton()->click();
    clock.advance(StartupOnboardingPage::kPageAnimationMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->currentStep(), OnboardingStep::welcome);
    // Going back writes the step as well, so the stored value falls from 1 to 0.
    EXPECT_EQ(storedStep(), 0);
}

TEST_F(StartupOnboardingPageTest, ANewInitialStepJumpsWithoutAnimationOnce)
{
    auto page = open(OnboardingStep::welcome);
    page->setInitialStep(OnboardingStep::localIntelligence);
    // Checked before events run and without moving the clock, so even a short animation would be
    // noticed.
    EXPECT_FALSE(page->isAnimating());
    QCoreApplication::processEvents();
    EXPECT_EQ(page->currentStep(), OnboardingStep::localIntelligence);
    EXPECT_TRUE(page->page(OnboardingStep::localIntelligence)->isVisible());
    // The jump is saved like a paged change, here straight from nothing to 3.
    EXPECT_EQ(storedStep(), 3);

    // Clearing the stored value makes a repeated write visible: if the same initial step were
    // applied a second time, 3 would be back in the store.
    store.remove(OnboardingKeys::currentStep);
    page->setInitialStep(OnboardingStep::localIntelligence);
    QCoreApplication::processEvents();
    EXPECT_FALSE(storedStep().has_value());
}

TEST_F(StartupOnboardingPageTest, AnInitialisedRootMovesOnToTheLocalResources)
{
    // Both replies are in place before the page opens: the path validates, and initialising
    // reports a root that was already set up, which must count as success.
    storage->validation = {StorageRootValidationOutcome::valid, QStringLiteral("/data/t"), false, true, 0};
    storage->initialization = {StorageRootInitializationOutcome::alreadyInitialized, {}, {}, {}};
    auto page = open(OnboardingStep::storageSetup);
    auto* setup = page->page(OnboardingStep::storageSetup);
    auto* input = setup->findChild<QLineEdit*>(QStringLiteral("storage_setup_path_input"));
    ASSERT_NE(input, nullptr);
    input->setText(QStringLiteral("/data/t"));
    // setText() does not emit returnPressed, so the signal is raised by hand to submit the path.
    emit input->returnPressed();
    QCoreApplication::processEvents();
    auto* initialize = setup->findChild<QPushButton*>(QStringLiteral("storage_setup_initialize"));
    // Fatal on purpose: a click on a disabled button is silently ignored, and the later checks
    // would then fail for a misleading reason.
    ASSERT_TRUE(initialize->isEnabled());
    initialize->click();
    QCoreApplication::processEvents();
    // The storage page's own success starts the same animated change as Next, so the clock has to
    // be advanced here too.
    EXPECT_TRUE(page->isAnimating());
    clock.advance(StartupOnboardingPage::kPageAnimationMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->currentStep(), OnboardingStep::localIntelligence);
    EXPECT_EQ(storedStep(), 3);
}

TEST_F(StartupOnboardingPageTest, LaterCompletesTheOnboarding)
{
    auto page = open(OnboardingStep::localIntelligence);
    auto* local = qobject_cast<LocalIntelligenceSetupPage*>(page->page(OnboardingStep::localIntelligence));
    ASSERT_NE(local, nullptr);
    // With nothing set up on this page, later is the way out and the start button stays hidden.
    EXPECT_FALSE(local->startUsingButton()->isVisible());
    ASSERT_TRUE(local->laterButton()->isVisible());
    local->laterButton()->click();
    QCoreApplication::processEvents();
    // The completed version is checked in the controller's state and in the store, so an update
    // that reached only one of them fails.
    EXPECT_EQ(scope.read(onboardingControllerProvider).state().value().completedVersion, 1);
    EXPECT_EQ(store.getInt(OnboardingKeys::completedVersion), 1);
    // Opening a page writes no step, so this 3 was written while finishing.
    EXPECT_EQ(storedStep(), 3);
}

// The surface colour of the theme over the page's own, as the step bar paints it.
QColor barColourOver(const ThemeData& theme)
{
    const QColor top = theme.colorScheme.surface;
    const QColor beneath = test::surfaceOf(theme);
    // Source-over blending per channel: top * a + beneath * (1 - a). With a = 0.9, a top of 1.0
    // over 0.5 gives 0.95; with a = 1 the surface colour comes out unchanged.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + beneath.redF() * (1 - a)),
                            float(top.greenF() * a + beneath.greenF() * (1 - a)),
                            float(top.blueF() * a + beneath.blueF() * (1 - a)));
}

// The largest difference among red, green and blue, with alpha ignored: (10, 20, 30) against (12,
// 20, 25) gives 5.
int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Every step of the onboarding sits on the theme's surface, light or dark, not the platform's grey,
// and the step bar follows a change of theme (the stored dark choice is read after the page shows).
TEST_F(StartupOnboardingPageTest, StepsFillWithTheThemeSurface)
{
    // Both themes share family and seed colour, so the test varies only between light and dark.
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const OnboardingStep step : {OnboardingStep::welcome, OnboardingStep::localIntelligence}) {
        test::ThemedPlacement placed(new StartupOnboardingPage(scope, step), light);
        auto* controls = static_cast<StartupOnboardingPage*>(placed.view())->controls();
        const QPoint inBar(2, controls->height() / 2);
        for (const ThemeData* theme : {&light, &dark}) {
            // The theme changes on the live page, so colours picked once at construction would
            // fail in the second round.
            placed.setTheme(*theme);
            const char* name = theme == &dark ? "dark" : "light";
            EXPECT_EQ(placed.colourAt(QPoint(2, 2)).rgb(), test::surfaceOf(*theme).rgb()) << int(step) << name;
            // The bar's colour is the product of blending, where rounding can shift a channel
            // slightly; hence a tolerance of 2 here and an exact match for the plain surface
            // above.
            EXPECT_LE(channelDistance(placed.colourAt(controls, inBar), barColourOver(*theme)), 2) << int(step) << name;
        }
    }
}

// In English every step of the onboarding reads in English and follows a switch to simplified
// Chinese and back while shown.
TEST_F(StartupOnboardingPageTest, InEnglishEveryStepShowsNoChineseTextAndFollowsASwitch)
{
    // Loads the table, makes it the effective one and retranslates every existing widget. The
    // order matters: widgets retranslated before the new table is set would read the old one.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // Joins the texts found into one string, so a failed comparison prints the offending words and
    // not just a count.
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    // Set before a page is built, so the first check covers the texts chosen at construction.
    use(brivanta::common::LANGUAGE_EN_US);
    struct TableReset {
        // The effective table outlives the test body, so it is cleared by a destructor, which also
        // runs if the test is left early.
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const OnboardingStep step : {OnboardingStep::welcome, OnboardingStep::storageExplanation,
                                      OnboardingStep::storageSetup, OnboardingStep::localIntelligence}) {
        SCOPED_TRACE(onboardingStepKey(step).toStdString());
        test::ThemedPlacement placed(new StartupOnboardingPage(scope, step), light);
        // Whether a text is cut depends on the room it gets, so the window has a fixed size before
        // the check.
        placed.view()->window()->resize(1200, 800);
        QApplication::processEvents();
        EXPECT_EQ(chinese(placed.view()), "");
        EXPECT_EQ(test::cutTextsShown(placed.view()).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("onboarding_%1_en.png").arg(onboardingStepKey(step))));
        use(brivanta::common::LANGUAGE_ZH_CN);
        // Shows that the page really switched, and that the search does find Chinese when it is
        // there.
        EXPECT_NE(chinese(placed.view()), "");
        // Also leaves English in place for the page of the next round.
        use(brivanta::common::LANGUAGE_EN_US);
        EXPECT_EQ(chinese(placed.view()), "") << "after a switch back";
    }
}

}  // namespace
}  // namespace tolvane
