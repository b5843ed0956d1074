// The onboarding from the keyboard alone, as a user meets it in a shown and active window: where
// the focus stands as the onboarding shows and as each step opens, that a check of the data folder
// started with Space or Enter keeps the focus on what started it, and that Tab meets only named
// stops on every step (a page that only lays the step out is no stop of its own).

#include "features/onboarding/data/onboarding_preferences.h"
#include "features/onboarding/presentation/pages/local_intelligence_setup_page.h"
#include "features/onboarding/presentation/pages/local_preparation_content.h"
#include "features/onboarding/presentation/pages/onboarding_controls.h"
#include "features/onboarding/presentation/pages/startup_onboarding_page.h"
#include "features/onboarding/state/onboarding_controller.h"
#include "features/storage_setup/presentation/pages/storage_setup_page.h"
#include "features/storage_setup/state/storage_connection_status.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "core/grpc/pending_value.h"
#include "core/widgets/feedback/app_snack_bar.h"
#include "core/widgets/feedback/snack_bar_view.h"
#include "core/widgets/focus/keyboard_focus_frame.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"

#include "tests/features/storage_setup/scripted_storage_operations.h"
#include "testing/fake_clock/fake_clock.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace tolvane {
namespace {

using ValidationAnswer = PendingValue<StorageRootValidation>;

// Storage operations whose folder checks the test answers, so that a check is surely under way
// while the test looks.
class HeldChecks : public test::ScriptedStorageOperations {
public:
    QCoro::Task<StorageRootValidation> validateRoot(QString) const override
    {
        auto pending = std::make_shared<ValidationAnswer>();
        held.push_back(pending);
        co_return co_await ValidationAnswer::Awaiter(pending);
    }
    void answer(const StorageRootValidation& validation)
    {
        ASSERT_FALSE(held.empty()) << "no check under way";
        std::shared_ptr<ValidationAnswer> pending = held.front();
        held.pop_front();
        pending->set(validation);
        QCoreApplication::processEvents();
    }

    mutable std::deque<std::shared_ptr<ValidationAnswer>> held;
};

const QString kPath = QStringLiteral("/data/tolvane");

QString described(const QWidget* widget)
{
    if (widget == nullptr) {
        return QStringLiteral("no widget");
    }
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() + QStringLiteral(" \"")
           + widget->accessibleName() + QLatin1Char('"');
}

class OnboardingKeyboardTest : public ::testing::Test {
protected:
    // A shown, active window as the app's start-up has it: first a screen with nothing to focus
    // (the loading screen), then the onboarding in its place.
    StartupOnboardingPage* open(OnboardingStep step, QSize size = {1440, 900}, ProviderContainer* in = nullptr)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* loading = new QLabel(QStringLiteral("…"));
        layout->addWidget(loading);
        window->resize(size);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        delete loading;
        auto* page = new StartupOnboardingPage(in != nullptr ? *in : scope, step);
        layout->addWidget(page);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(int key)
    {
        ASSERT_NE(focused(), nullptr) << "nothing has the focus to press on";
        QTest::keyClick(focused(), Qt::Key(key));
        QCoreApplication::processEvents();
    }
    void pageChangeEnds()
    {
        clock.advance(StartupOnboardingPage::kPageAnimationMs);
        QCoreApplication::processEvents();
    }
    static StorageSetupPage* storagePage(StartupOnboardingPage* page)
    {
        return static_cast<StorageSetupPage*>(page->page(OnboardingStep::storageSetup));
    }
    static QToolButton* checkButton(StartupOnboardingPage* page)
    {
        return storagePage(page)->findChild<QToolButton*>(QStringLiteral("storage_setup_validate_directory"));
    }
    // Tab from the focus until `target` has it; false when a round of the chain never reaches it.
    static bool tabTo(QWidget* target)
    {
        for (int i = 0; i < 30 && focused() != target; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        return focused() == target;
    }

    ScopedFakeClock clock;
    MemoryPreferenceStore store;
    std::shared_ptr<HeldChecks> storage = std::make_shared<HeldChecks>();
    ProviderContainer scope{{
        onboardingPreferencesProvider.overrideWithValue(std::make_shared<SharedPreferencesOnboardingPreferences>(
            [this]() -> PreferenceStore& { return store; })),
        storageSetupOperationsProvider.overrideWithValue(storage),
        storageConnectionStatusProvider.overrideWith([](Ref&) {
            return std::make_unique<StorageConnectionStatusNotifier>(NodeAgentConnectionStatus::connected);
        }),
    }};
    std::unique_ptr<QWidget> window;
};

// A preparation with one control of its own, prepared or not as the test says.
class OneChoicePreparation final : public LocalPreparationContent {
public:
    OneChoicePreparation(Status status, QWidget* parent) : LocalPreparationContent(parent), status_(status)
    {
        auto* column = new QVBoxLayout(this);
        choice = new QCheckBox(QStringLiteral("1"), this);
        column->addWidget(choice);
    }
    Status status() const override { return status_; }

    QCheckBox* choice;

private:
    Status status_;
};

// The control each step gives the focus to: next on the explanation pages, the path field on the
// storage set-up page, "稍后再说" on the local-resources page while nothing is prepared (the
// placeholder preparation has no control of its own).
QWidget* entryOf(StartupOnboardingPage* page, OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::welcome:
    case OnboardingStep::storageExplanation:
        return page->controls()->nextButton();
    case OnboardingStep::storageSetup:
        return static_cast<StorageSetupPage*>(page->page(step))->pathInput();
    case OnboardingStep::localIntelligence:
        return static_cast<LocalIntelligenceSetupPage*>(page->page(step))->laterButton();
    }
    return nullptr;
}

// The focus a step gives as it opens is drawn, before any Tab: the ring around next on the
// explanation pages (as the onboarding shows and after a move by the mouse) and around "稍后再说"
// on the local resources; the path field shows its focus by its own border.
TEST_F(OnboardingKeyboardTest, EachStepsFirstFocusIsDrawnBeforeAnyTab)
{
    window = std::make_unique<QWidget>();
    auto* frame = new KeyboardFocusFrame(window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(1440, 900);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* page = new StartupOnboardingPage(scope, OnboardingStep::welcome);
    layout->addWidget(page);
    page->show();
    QCoreApplication::processEvents();
    const auto ringed = [&](QWidget* control) {
        QWidget* ring = frame->ring();
        if (ring == nullptr || !ring->isVisible()) {
            return false;
        }
        const QRect drawn(ring->mapTo(window.get(), QPoint(0, 0)), ring->size());
        return drawn.contains(QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size()));
    };
    for (const OnboardingStep step : {OnboardingStep::welcome, OnboardingStep::storageExplanation, OnboardingStep::storageSetup,
                                      OnboardingStep::localIntelligence}) {
        SCOPED_TRACE(int(step));
        if (step != OnboardingStep::welcome) {
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));  // the mouse puts a ring away
            page->animateTo(step);
            pageChangeEnds();
        }
        QWidget* entry = entryOf(page, step);
        ASSERT_EQ(focused(), entry) << described(focused()).toStdString();
        if (step == OnboardingStep::storageSetup) {
            EXPECT_FALSE(frame->ring() != nullptr && frame->ring()->isVisible());
        } else {
            EXPECT_TRUE(ringed(entry)) << described(entry).toStdString();
        }
    }
}

// A message a step shows (the resources found ready) rises above the step marks and the buttons.
TEST_F(OnboardingKeyboardTest, AMessageOverAStepLeavesTheStepMarksInSight)
{
    StartupOnboardingPage* page = open(OnboardingStep::localIntelligence);
    SnackBarHost messages(window.get());
    messages.show(AppSnackBar::success(window.get(), QStringLiteral("ready")));
    QCoreApplication::processEvents();
    ASSERT_NE(messages.current(), nullptr);
    const QRect bar(messages.current()->mapTo(window.get(), QPoint(0, 0)), messages.current()->size());
    QWidget* controls = page->controls();
    const QRect kept(controls->mapTo(window.get(), QPoint(0, 0)), controls->size());
    EXPECT_FALSE(bar.intersects(kept)) << "bar bottom " << bar.bottom() << ", controls top " << kept.top();
}

TEST_F(OnboardingKeyboardTest, ShowingTheOnboardingGivesTheFocusToItsFirstStepsEntry)
{
    // The gate starts from the welcome page on first set-up, from the local resources otherwise.
    for (const OnboardingStep step : {OnboardingStep::welcome, OnboardingStep::localIntelligence}) {
        StartupOnboardingPage* page = open(step);
        EXPECT_EQ(focused(), entryOf(page, step)) << int(step) << ": " << described(focused()).toStdString();
    }
}

// The local-resources step starts at "开始使用" once everything is prepared, else at the
// preparation's first control, the choice of what to prepare.
TEST_F(OnboardingKeyboardTest, TheLocalResourcesStepStartsAtStartUsingOnceReadyElseAtThePreparation)
{
    for (const auto status : {LocalPreparationContent::Status::completed, LocalPreparationContent::Status::idle}) {
        OneChoicePreparation* made = nullptr;
        ProviderContainer withChoice(scope, {localPreparationFactoryProvider.overrideWithValue(LocalPreparationFactory(
                                                [status, &made](ProviderContainer&, QWidget* parent) -> LocalPreparationContent* {
                                                    return made = new OneChoicePreparation(status, parent);
                                                }))});
        StartupOnboardingPage* page = open(OnboardingStep::localIntelligence, {1440, 900}, &withChoice);
        auto* local = static_cast<LocalIntelligenceSetupPage*>(page->page(OnboardingStep::localIntelligence));
        ASSERT_NE(made, nullptr);
        QWidget* expected = status == LocalPreparationContent::Status::completed ? static_cast<QWidget*>(local->startUsingButton())
                                                                                 : made->choice;
        EXPECT_EQ(focused(), expected) << described(focused()).toStdString();
        window.reset();  // before the scope it was built in
    }
}

TEST_F(OnboardingKeyboardTest, EachStepGivesItsEntryTheFocusAsItOpens)
{
    storage->initialization = {StorageRootInitializationOutcome::initialized, {}, {}, {}};
    StartupOnboardingPage* page = open(OnboardingStep::welcome);
    page->controls()->nextButton()->setFocus(Qt::TabFocusReason);

    press(Qt::Key_Space);
    pageChangeEnds();
    ASSERT_EQ(page->currentStep(), OnboardingStep::storageExplanation);
    EXPECT_EQ(focused(), entryOf(page, OnboardingStep::storageExplanation)) << described(focused()).toStdString();

    page->controls()->nextButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    pageChangeEnds();
    ASSERT_EQ(page->currentStep(), OnboardingStep::storageSetup);
    EXPECT_EQ(focused(), entryOf(page, OnboardingStep::storageSetup)) << described(focused()).toStdString();

    // The folder typed and checked from its field, then "初始化并继续" reached by Tab and pressed.
    QLineEdit* path = storagePage(page)->pathInput();
    path->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(path, kPath);
    press(Qt::Key_Return);
    storage->answer({StorageRootValidationOutcome::valid, kPath, false, true, 0});
    QPushButton* initialize = storagePage(page)->actionButton();
    ASSERT_TRUE(initialize->isEnabled());
    ASSERT_TRUE(tabTo(initialize)) << described(focused()).toStdString();
    press(Qt::Key_Space);
    pageChangeEnds();
    ASSERT_EQ(page->currentStep(), OnboardingStep::localIntelligence);
    EXPECT_EQ(focused(), entryOf(page, OnboardingStep::localIntelligence)) << described(focused()).toStdString();

    // Back by the keyboard: the step opened again gives the focus to its entry too.
    page->controls()->backButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    pageChangeEnds();
    ASSERT_EQ(page->currentStep(), OnboardingStep::storageSetup);
    EXPECT_EQ(focused(), entryOf(page, OnboardingStep::storageSetup)) << described(focused()).toStdString();
}

// A check of the folder disables the field and the row's buttons while it runs. The focus stays
// on the page meanwhile (not on 返回, where the next Space would go back a step) and returns to
// what started the check once its answer is in, ready for the next press.
TEST_F(OnboardingKeyboardTest, ACheckStartedFromTheKeyboardKeepsTheFocusOnWhatStartedIt)
{
    struct Case {
        const char* name;
        bool fromButton;  // 校验目录 by Space, else Enter in the path field
        StorageRootValidationOutcome outcome;
    };
    const Case cases[] = {
        {"Space on the check, folder usable", true, StorageRootValidationOutcome::valid},
        {"Space on the check, folder refused", true, StorageRootValidationOutcome::notWritable},
        {"Enter in the field", false, StorageRootValidationOutcome::valid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupOnboardingPage* page = open(OnboardingStep::storageSetup);
        QLineEdit* path = storagePage(page)->pathInput();
        path->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(path, kPath);
        QWidget* starter = c.fromButton ? static_cast<QWidget*>(checkButton(page)) : path;
        ASSERT_TRUE(tabTo(starter)) << described(focused()).toStdString();

        press(c.fromButton ? Qt::Key_Space : Qt::Key_Return);
        ASSERT_EQ(storage->held.size(), 1u);
        ASSERT_FALSE(starter->isEnabled()) << "the check runs";
        EXPECT_NE(focused(), page->controls()->backButton()) << described(focused()).toStdString();
        EXPECT_TRUE(storagePage(page)->isAncestorOf(focused()) || focused() == storagePage(page))
            << described(focused()).toStdString();

        storage->answer({c.outcome, kPath, false, c.outcome == StorageRootValidationOutcome::valid, 0});
        EXPECT_EQ(focused(), starter) << described(focused()).toStdString();

        // The next press checks again, on the same step.
        press(c.fromButton ? Qt::Key_Space : Qt::Key_Return);
        EXPECT_EQ(storage->held.size(), 1u);
        storage->answer({c.outcome, kPath, false, true, 0});
        clock.advance(StartupOnboardingPage::kPageAnimationMs);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->currentStep(), OnboardingStep::storageSetup);
        EXPECT_EQ(focused(), starter) << described(focused()).toStdString();
    }
}

// Around the chain from each step's first stop, in a large window and in one small enough that
// the explanation pages overflow: every stop reads by a name, and a scroll area is a stop only
// where it holds no control (then Tab is the keyboard's way to scroll it).
TEST_F(OnboardingKeyboardTest, TabMeetsOnlyNamedStopsOnEveryStep)
{
    for (const QSize size : {QSize(1440, 900), QSize(900, 560)}) {
        for (const OnboardingStep step : {OnboardingStep::welcome, OnboardingStep::storageExplanation,
                                          OnboardingStep::storageSetup, OnboardingStep::localIntelligence}) {
            SCOPED_TRACE(std::to_string(size.width()) + " wide, step " + std::to_string(int(step)));
            StartupOnboardingPage* page = open(step, size);
            QPushButton* first = page->controls()->backButton()->isVisible() ? page->controls()->backButton()
                                                                               : page->controls()->nextButton();
            first->setFocus(Qt::TabFocusReason);
            QList<QWidget*> stops;
            for (int i = 0; i < 40; ++i) {
                QWidget* stop = focused();
                ASSERT_NE(stop, nullptr);
                if (stops.contains(stop)) {
                    break;
                }
                stops.append(stop);
                QTest::keyClick(stop, Qt::Key_Tab);
            }
            EXPECT_EQ(focused(), first) << "the chain goes round";
            if (step == OnboardingStep::welcome && size.height() < 600) {
                // Its cards overflow the small window: the page is the stop that scrolls them.
                EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [](QWidget* stop) {
                    return qobject_cast<QAbstractScrollArea*>(stop) != nullptr;
                })) << "no stop scrolls the welcome page";
            }
            for (QWidget* stop : stops) {
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(stop);
                ASSERT_NE(spoken, nullptr);
                EXPECT_FALSE(spoken->text(QAccessible::Name).trimmed().isEmpty()) << described(stop).toStdString();
                if (auto* area = qobject_cast<QAbstractScrollArea*>(stop)) {
                    for (QWidget* inner : area->findChildren<QWidget*>()) {
                        EXPECT_FALSE(inner != area && stops.contains(inner))
                            << described(area).toStdString() << " is a stop around " << described(inner).toStdString();
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
