// The docked form of the run bar, at the foot of a tool page's frame: it offers the run only when
// it may, wires its secondary action, and stands its status above its buttons when narrow. The
// column form holding a page's coloured run button, which runs only when it has an action and is
// not already running.

#include "core/i18n/i18n_service.h"
#include "core/i18n/translated_texts.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <utility>

namespace tolvane {
namespace {

using test::ThemedPlacement;

// A run whose work waits for the test: it ends when `finish` is called.
struct HeldConvertRun {
    HeldConvertRun()
    {
        promise.start();
        run = new ToolRun<int>({.texts = {.start = QStringLiteral("Convert"),
                                          .busy = QStringLiteral("Converting..."),
                                          .glyph = QStringLiteral("transform"),
                                          .cancel = QStringLiteral("Stop"),
                                          .progress = QStringLiteral("Working")},
                                .cancel = ToolRunCancel::cooperative,
                                .prepare = [this]() -> std::optional<ToolRunJob<int>> {
                                    ++starts;
                                    return ToolRunJob<int>{.work = [future = promise.future()](ToolRunContext run) -> QCoro::Task<int> {
                                        run.setProgress(0.5, QStringLiteral("Half way"));
                                        co_await QFuture<void>(future);
                                        co_return 1;
                                    }};
                                }},
                               &page);
    }
    void finish()
    {
        promise.finish();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QObject page;
    QPromise<void> promise;
    ToolRun<int>* run = nullptr;
    int starts = 0;
};

// The start is offered only while the run may start: a page's own words while it is ready or
// not, the run's busy words over a spinner while it runs, and a click starts it only when offered.
TEST(ToolRunBarDocked, ARunIsOfferedOnlyWhenItMayStart)
{
    struct Case {
        const char* name;
        bool ready;
        bool running;
        QString label;
        bool enabled;
    };
    const Case cases[] = {
        {"ready", true, false, QStringLiteral("保存"), true},
        {"not ready", false, false, QStringLiteral("保存"), false},
        {"running", true, true, QStringLiteral("Converting..."), false},
    };
    for (const Case& c : cases) {
        HeldConvertRun held;
        held.run->setReady(c.ready);
        if (c.running) {
            ASSERT_TRUE(held.run->start()) << c.name;
        }
        const int startsBefore = held.starts;
        ToolRunBar bar(ToolRunBar::Docked{.label = QStringLiteral("保存"), .key = QStringLiteral("x_save"), .run = held.run});
        EXPECT_EQ(bar.startButton()->text(), c.label) << c.name;
        EXPECT_EQ(bar.startButton()->objectName(), QStringLiteral("x_save")) << c.name;
        EXPECT_EQ(bar.startButton()->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(bar.startButton()->findChild<ButtonBusyIcon*>() != nullptr, c.running) << c.name;
        bar.startButton()->click();
        EXPECT_EQ(held.starts - startsBefore, c.enabled ? 1 : 0) << c.name;
        held.run->cancel();
    }
}

TEST(ToolRunBarDocked, TheSecondaryButtonActsOnItsOwnAndKeepsItsKey)
{
    HeldConvertRun held;
    int cancels = 0;
    ToolRunBar bar(ToolRunBar::Docked{.secondaryLabel = QStringLiteral("Cancel"),
                                      .onSecondaryPressed = [&cancels] { ++cancels; },
                                      .key = QStringLiteral("x_save"),
                                      .run = held.run});
    ASSERT_TRUE(bar.secondaryButton());
    EXPECT_EQ(bar.secondaryButton()->objectName(), QStringLiteral("tool_page_secondary_action"));
    bar.secondaryButton()->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(held.starts, 0);
    bar.startButton()->click();
    EXPECT_EQ(held.starts, 1);
    EXPECT_EQ(cancels, 1);
    held.run->cancel();
    // Without a secondary label there is no secondary button.
    HeldConvertRun other;
    ToolRunBar plain(ToolRunBar::Docked{.key = QStringLiteral("x_save"), .run = other.run});
    EXPECT_EQ(plain.secondaryButton(), nullptr);
}

// The status shares the row with the buttons from 900 wide and stands above them below that, and the
// sides narrow below 600, as the width changes back and forth.
TEST(ToolRunBarDocked, TheStatusStandsAboveTheButtonsBelow900Wide)
{
    HeldConvertRun held;
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    ThemedPlacement placed(holder, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    auto* status = new QLabel(QStringLiteral("3 files"));
    auto* bar = new ToolRunBar(ToolRunBar::Docked{.status = status, .key = QStringLiteral("x_save"), .run = held.run});
    column->addWidget(bar);
    column->addStretch(1);
    holder->window()->show();
    for (const int width : {1200, 899, 900, 600, 599, 700, 560, 1000}) {
        holder->window()->resize(width, 400);
        QApplication::processEvents();
        const bool stacked = bar->width() < 900;  // the window may keep a margin around the bar
        EXPECT_EQ(bar->isStacked(), stacked) << width;
        EXPECT_EQ(bar->layout()->contentsMargins().left(), bar->width() < 600 ? 12 : 16) << width;
        const QRect button(bar->startButton()->mapTo(bar, QPoint()), bar->startButton()->size());
        if (stacked) {
            EXPECT_LE(status->geometry().bottom(), button.top()) << width;
        } else {
            EXPECT_LE(status->geometry().right(), button.left()) << width;
            EXPECT_LT(button.top(), status->geometry().bottom()) << width;
        }
        EXPECT_EQ(status->parentWidget(), bar) << width;
    }
}

TEST(ToolRunButton, RunsOnlyWithAnActionAndNotWhileProcessing)
{
    struct Case {
        const char* name;
        bool withAction;
        bool processing;
        bool enabled;
        const char* text;
    };
    const Case cases[] = {
        {"ready", true, false, true, "Start"},
        {"no file yet", false, false, false, "Start"},
        {"running", true, true, false, "Processing..."},
    };
    for (const Case& c : cases) {
        int runs = 0;
        ToolRunButton button(QStringLiteral("Start"), QStringLiteral("content_cut"), fixedColor(Qt::blue));
        button.setAction(c.withAction ? std::function<void()>([&runs] { ++runs; }) : nullptr);
        button.setProcessing(c.processing);
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(button.text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(button.accessibleName(), button.text()) << c.name;
        EXPECT_EQ(button.busyIcon()->isBusy(), c.processing) << c.name;
        button.click();
        EXPECT_EQ(runs, c.enabled ? 1 : 0) << c.name;
    }
}

// Answers every key with its text in English.
class EnglishTable final : public TranslationTable {
public:
    QString translate(const QString& key, const TrArgs& args, const std::optional<QString>&) const override
    {
        return replaceArgs(key == QLatin1String("page.start") ? QStringLiteral("Start merge") : key, args);
    }
};

// A switch of language sets the shown label again, and the label the button writes at its next
// refresh (the run ready or busy, a theme change) is the new language's too, not the one it was
// made with.
TEST(ToolRunButton, ItsLabelFollowsASwitchOfLanguageIntoEveryLaterState)
{
    TranslatedTexts::clear();
    setEffectiveTranslationTable(nullptr);
    ToolRunButton button(tr(QStringLiteral("page.start"), QStringLiteral("开始合并")), QStringLiteral("merge_type"), fixedColor(Qt::blue));
    button.setAction([] {});
    ASSERT_EQ(button.text(), QStringLiteral("开始合并"));
    setEffectiveTranslationTable(std::make_shared<const EnglishTable>());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&button, &change);
    retranslateWidgets({&button});
    EXPECT_EQ(button.text(), QStringLiteral("Start merge"));
    const std::function<void()> refreshes[] = {
        [&button] { button.setAction(nullptr); },
        [&button] { button.setProcessing(true); button.setProcessing(false); },
        [&button] { button.setColor(fixedColor(Qt::red)); },
    };
    for (const auto& refresh : refreshes) {
        refresh();
        EXPECT_EQ(button.text(), QStringLiteral("Start merge"));
        EXPECT_EQ(button.accessibleName(), QStringLiteral("Start merge"));
    }
    setEffectiveTranslationTable(nullptr);
}

// The bar holds the page's own button as it is: its key and its height, not the plain button's.
TEST(ToolRunBar, HoldsThePagesOwnRunButtonAsItIs)
{
    auto* button = new ToolRunButton(QStringLiteral("Start"), QStringLiteral("content_cut"), fixedColor(Qt::blue));
    ToolRunBar bar({.button = button});
    bar.resize(400, bar.sizeHint().height());
    bar.show();
    QApplication::processEvents();
    EXPECT_EQ(bar.startButton(), button);
    EXPECT_EQ(button->parentWidget(), &bar);
    EXPECT_EQ(button->objectName(), QStringLiteral("tool_page_run_button"));
    EXPECT_EQ(button->height(), 52);
    EXPECT_EQ(bar.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(button->geometry(), QRect(16, 12, 400 - 32, 52));
}


// A status takes the row before the button, which keeps its own width beside it (a page may
// bound it); stacked, the status stands above a button as wide as the bar, and back, in place.
TEST(ToolRunBar, AStatusStandsBesideTheButtonOrAboveItWhenStacked)
{
    auto* button = new ToolRunButton(QStringLiteral("Start"), QStringLiteral("merge_type"), fixedColor(Qt::blue));
    auto* status = new QLabel(QStringLiteral("2 videos"));
    ToolRunBar bar({.button = button, .margins = QMargins{}, .status = status});
    bar.resize(700, 120);
    bar.show();
    for (const bool stacked : {false, true, false}) {
        // As the page bounds it beside the status.
        button->setMaximumWidth(stacked ? QWIDGETSIZE_MAX : 280);
        bar.setStacked(stacked);
        bar.resize(700, stacked ? 140 : 80);
        QApplication::processEvents();
        EXPECT_EQ(bar.isStacked(), stacked);
        EXPECT_EQ(bar.startButton(), button);
        if (stacked) {
            EXPECT_EQ(button->width(), 700);
        } else {
            EXPECT_LE(button->width(), 280);
        }
        EXPECT_EQ(status->geometry().bottom() < button->geometry().top(), stacked) << stacked;
        EXPECT_EQ(status->geometry().right() < button->geometry().left(), !stacked) << stacked;
    }
}

// Following a run, the docked bar's start button reads the run's texts, is offered only when the
// run may start, starts it from its own click and spins while the run is busy; nothing is set by
// the page. The buttons stay the ones the bar was built with all along: a run makes none anew.
TEST(ToolRunBarDocked, FollowingARunItOffersStartsAndSpinsByItself)
{
    HeldConvertRun held;
    held.run->setReady(false);
    int clears = 0;
    ToolRunBar bar(ToolRunBar::Docked{.secondaryLabel = QStringLiteral("Clear"),
                                      .onSecondaryPressed = [&clears] { ++clears; },
                                      .key = QStringLiteral("x_start"),
                                      .run = held.run});
    const auto busyIcon = [&bar] { return bar.startButton()->findChild<ButtonBusyIcon*>(); };
    const QPointer<QPushButton> start = bar.startButton();
    const QPointer<QPushButton> secondary = bar.secondaryButton();
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Convert"));
    EXPECT_FALSE(bar.startButton()->isEnabled());
    held.run->setReady(true);
    EXPECT_TRUE(bar.startButton()->isEnabled());
    EXPECT_EQ(bar.startButton()->objectName(), QStringLiteral("x_start"));

    bar.startButton()->click();
    EXPECT_EQ(held.starts, 1);
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Converting..."));
    EXPECT_FALSE(bar.startButton()->isEnabled());
    ASSERT_TRUE(busyIcon());
    EXPECT_TRUE(busyIcon()->isBusy());
    bar.secondaryButton()->click();
    EXPECT_EQ(clears, 1);
    QApplication::processEvents();

    held.finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(held.run->status().phase, ToolRunPhase::done);
    EXPECT_EQ(bar.startButton(), start.data()) << "the start the run began with";
    EXPECT_EQ(bar.secondaryButton(), secondary.data());
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Convert"));
    EXPECT_TRUE(bar.startButton()->isEnabled());
    EXPECT_TRUE(busyIcon() == nullptr || !busyIcon()->isBusy()) << "the arc stopped";
    bar.startButton()->click();
    EXPECT_EQ(held.starts, 2);
    held.run->cancel();
}

// A page may word the start itself (with a count, say) while the bar follows its run: its words
// stand whenever the run is not busy, the run's busy words while it is.
TEST(ToolRunBarDocked, FollowingARunThePagesOwnStartWordsStandOutsideTheRun)
{
    HeldConvertRun held;
    ToolRunBar bar(ToolRunBar::Docked{.label = QStringLiteral("Convert (3)"), .key = QStringLiteral("x_start"), .run = held.run});
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Convert (3)"));
    bar.startButton()->click();
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Converting..."));
    // Words the page sets in place meanwhile wait for the run's end.
    bar.setLabel(QStringLiteral("Convert (4)"));
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Converting..."));
    QApplication::processEvents();
    held.finish();
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Convert (4)"));
    bar.setLabel(QStringLiteral("Convert (5)"));
    EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Convert (5)"));
}

// The run's words, set again at its start and its end, are those of the language in force: a
// switch after the run was given them words the button anew for good, in both forms of the bar.
TEST(ToolRunBar, TheRunsWordsFollowASwitchOfLanguage)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    for (const bool docked : {false, true}) {
        SCOPED_TRACE(docked ? "docked" : "column");
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        QObject owner;
        QPromise<void> promise;
        promise.start();
        auto* run = new ToolRun<int>(
            {.texts = {.start = tr(QStringLiteral("tool_page.single_file.start_processing")), .busy = tr(QStringLiteral("tool_page.single_file.processing"))},
             .prepare = [&promise]() -> std::optional<ToolRunJob<int>> {
                 return ToolRunJob<int>{.work = [future = promise.future()](ToolRunContext) -> QCoro::Task<int> {
                     co_await QFuture<void>(future);
                     co_return 1;
                 }};
             }},
            &owner);
        const std::unique_ptr<ToolRunBar> bar = docked
            ? std::make_unique<ToolRunBar>(ToolRunBar::Docked{.key = QStringLiteral("x_start"), .run = run})
            : std::make_unique<ToolRunBar>(ToolRunBar::Params{.key = QStringLiteral("x_start"), .run = run});
        QPushButton* start = bar->startButton();
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        retranslateWidgets(QApplication::allWidgets());
        EXPECT_EQ(start->text(), QStringLiteral("Start"));
        start->click();
        EXPECT_EQ(start->text(), QStringLiteral("Processing...")) << "while it runs";
        promise.finish();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(run->status().phase, ToolRunPhase::done);
        EXPECT_EQ(start->text(), QStringLiteral("Start")) << "once it is over";
    }
}

// The plain start button is keyed and 48 high, and a click while the run works starts nothing
// more.
TEST(ToolRunBar, StartsOnClickOnceWhileTheRunWorks)
{
    HeldConvertRun held;
    ToolRunBar bar(ToolRunBar::Params{.key = QStringLiteral("tool_start"), .run = held.run});
    bar.show();
    EXPECT_EQ(bar.startButton()->objectName(), QStringLiteral("tool_start"));
    EXPECT_EQ(bar.startButton()->height(), ToolRunBar::kButtonHeight);
    QTest::mouseClick(bar.startButton(), Qt::LeftButton);
    EXPECT_EQ(held.run->status().phase, ToolRunPhase::running);
    QTest::mouseClick(bar.startButton(), Qt::LeftButton);
    EXPECT_EQ(held.starts, 1);
    held.finish();
}

// The column form follows a run too: the plain button's text and state, and the page's own
// coloured button's processing.
TEST(ToolRunBar, TheColumnFormFollowsARun)
{
    for (const bool ownButton : {false, true}) {
        HeldConvertRun held;
        auto* own = ownButton ? new ToolRunButton(QStringLiteral("Start"), QStringLiteral("content_cut"), fixedColor(Qt::blue)) : nullptr;
        ToolRunBar bar({.key = QStringLiteral("x_start"), .button = own, .run = held.run});
        EXPECT_TRUE(bar.startButton()->isEnabled()) << ownButton;
        bar.startButton()->click();
        EXPECT_EQ(held.starts, 1) << ownButton;
        EXPECT_FALSE(bar.startButton()->isEnabled()) << ownButton;
        if (own) {
            EXPECT_TRUE(own->isProcessing());
        } else {
            EXPECT_EQ(bar.startButton()->text(), QStringLiteral("Converting..."));
        }
        held.finish();
        EXPECT_TRUE(bar.startButton()->isEnabled()) << ownButton;
        EXPECT_EQ(bar.startButton()->text(), own ? QStringLiteral("Start") : QStringLiteral("Convert")) << ownButton;
    }
}

// The column form may offer the run's cancel beside its start button: hidden until the run is
// busy, then in the same row after the start (or before it), calling the page's own cancel when it
// has one (a page that tells the user first) or the run's, and, once the cancel was asked,
// disabled with the words of a cancel under way until the run ends.
TEST(ToolRunBar, TheColumnFormOffersTheRunsCancelBesideItsStartWhileBusy)
{
    const QString cancelling = tolvane::tr(QStringLiteral("tool_page.run.cancelling"), QStringLiteral("取消中..."));
    for (const auto& [pageCancels, beforeStart] : {std::pair{false, false}, std::pair{true, true}}) {
        HeldConvertRun held;
        int pageCalls = 0;
        ToolRunBar::Params::CancelButton cancel{.key = QStringLiteral("x_cancel"),
                                                .glyph = QStringLiteral("stop"),
                                                .beforeStart = beforeStart};
        if (pageCancels) {
            cancel.onCancel = [&] {
                ++pageCalls;
                held.run->cancel();
            };
        }
        ToolRunBar bar({.key = QStringLiteral("x_start"), .run = held.run, .margins = QMargins{}, .buttonHeight = 0, .cancel = cancel});
        bar.show();
        QPushButton* stop = bar.cancelButton();
        ASSERT_TRUE(stop) << pageCancels;
        EXPECT_EQ(stop->objectName(), QStringLiteral("x_cancel"));
        EXPECT_TRUE(stop->isHidden()) << pageCancels;

        bar.startButton()->click();
        QApplication::processEvents();
        EXPECT_FALSE(stop->isHidden()) << pageCancels;
        EXPECT_TRUE(stop->isEnabled()) << pageCancels;
        EXPECT_EQ(stop->text(), QStringLiteral("Stop")) << pageCancels;
        if (beforeStart) {
            EXPECT_LT(stop->geometry().right(), bar.startButton()->geometry().left());
        } else {
            EXPECT_GT(stop->geometry().left(), bar.startButton()->geometry().right());
        }
        EXPECT_EQ(stop->geometry().top(), bar.startButton()->geometry().top()) << pageCancels;

        stop->click();
        EXPECT_EQ(pageCalls, pageCancels ? 1 : 0);
        EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelling) << pageCancels;
        EXPECT_EQ(stop->text(), cancelling) << pageCancels;
        EXPECT_FALSE(stop->isEnabled()) << pageCancels;
        EXPECT_FALSE(bar.startButton()->isEnabled()) << pageCancels;

        held.finish();
        EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelled) << pageCancels;
        EXPECT_TRUE(stop->isHidden()) << pageCancels;
        EXPECT_EQ(stop->text(), QStringLiteral("Stop")) << pageCancels;
        EXPECT_TRUE(bar.startButton()->isEnabled()) << pageCancels;
    }
}

// While the run's folder dialog is open there is no work to stop yet: the cancel stays hidden.
TEST(ToolRunBar, TheCancelStaysHiddenWhileTheRunsDialogIsOpen)
{
    QObject page;
    QPromise<void> answered;
    answered.start();
    auto* run = new ToolRun<int>({.texts = {.start = QStringLiteral("Convert"), .cancel = QStringLiteral("Stop")},
                                  .cancel = ToolRunCancel::cooperative,
                                  .prepare = [future = answered.future()]() -> std::optional<ToolRunJob<int>> {
                                      return ToolRunJob<int>{.chooseOutput = [future]() -> QCoro::Task<std::optional<QString>> {
                                                                 co_await QFuture<void>(future);
                                                                 co_return std::nullopt;
                                                             },
                                                             .work = [](ToolRunContext) -> QCoro::Task<int> { co_return 1; }};
                                  }},
                                 &page);
    ToolRunBar bar({.run = run, .cancel = ToolRunBar::Params::CancelButton{.key = QStringLiteral("x_cancel")}});
    bar.startButton()->click();
    ASSERT_EQ(run->status().phase, ToolRunPhase::choosingOutput);
    EXPECT_TRUE(bar.cancelButton()->isHidden());
    EXPECT_FALSE(bar.startButton()->isEnabled());
    answered.finish();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(run->status().isBusy());
    EXPECT_TRUE(bar.cancelButton()->isHidden());
}

// The run's words say it works only once its work is under way: while its folder dialog is open
// the start button keeps its start words (disabled, no turning arc), in either form of the bar.
TEST(ToolRunBar, WhileTheRunsDialogIsOpenTheStartKeepsItsStartWords)
{
    for (const bool docked : {false, true}) {
        SCOPED_TRACE(docked);
        QObject page;
        QPromise<void> answered;
        answered.start();
        QPromise<void> worked;
        worked.start();
        auto* run = new ToolRun<int>({.texts = {.start = QStringLiteral("Merge"), .busy = QStringLiteral("Merging...")},
                                      .prepare = [chosen = answered.future(), done = worked.future()]() -> std::optional<ToolRunJob<int>> {
                                          return ToolRunJob<int>{.chooseOutput = [chosen]() -> QCoro::Task<std::optional<QString>> {
                                                                     co_await QFuture<void>(chosen);
                                                                     co_return QStringLiteral("/out");
                                                                 },
                                                                 .work = [done](ToolRunContext) -> QCoro::Task<int> {
                                                                     co_await QFuture<void>(done);
                                                                     co_return 1;
                                                                 }};
                                      }},
                                     &page);
        std::unique_ptr<ToolRunBar> bar(docked ? new ToolRunBar(ToolRunBar::Docked{.key = QStringLiteral("x_start"), .run = run})
                                               : new ToolRunBar(ToolRunBar::Params{.key = QStringLiteral("x_start"), .run = run}));
        bar->startButton()->click();
        ASSERT_EQ(run->status().phase, ToolRunPhase::choosingOutput);
        EXPECT_EQ(bar->startButton()->text(), QStringLiteral("Merge"));
        EXPECT_FALSE(bar->startButton()->isEnabled());
        answered.finish();
        ASSERT_TRUE(test::pumpUntil([&] { return run->status().phase == ToolRunPhase::running; }));
        EXPECT_EQ(bar->startButton()->text(), QStringLiteral("Merging..."));
        worked.finish();
        ASSERT_TRUE(test::pumpUntil([&] { return !run->status().isBusy(); }));
        EXPECT_EQ(bar->startButton()->text(), QStringLiteral("Merge"));
    }
}

// Disabling or redrawing the start button of a running run moved the focus on to the control
// after the bar (a page's Clear), so a second Space press cleared the page while it ran. The bar
// holds the focus while the run goes and gives it back to the start button at its end.
TEST(ToolRunBar, ARunStartedFromTheFocusedButtonEndsWithTheFocusBackOnIt)
{
    for (const bool docked : {false, true}) {
        HeldConvertRun held;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* bar = docked ? new ToolRunBar(ToolRunBar::Docked{.key = QStringLiteral("x_start"), .run = held.run})
                           : new ToolRunBar(ToolRunBar::Params{.key = QStringLiteral("x_start"), .run = held.run});
        column->addWidget(bar);
        int clears = 0;
        auto* clear = new QPushButton(QStringLiteral("Clear"));
        QObject::connect(clear, &QPushButton::clicked, [&clears] { ++clears; });
        column->addWidget(clear);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << docked;
        bar->startButton()->setFocus();
        ASSERT_TRUE(bar->startButton()->hasFocus()) << docked;

        QTest::keyClick(bar->startButton(), Qt::Key_Space);
        EXPECT_EQ(held.starts, 1) << docked;
        QApplication::processEvents();  // the docked buttons the press replaced are deleted now
        EXPECT_NE(QApplication::focusWidget(), clear) << docked;
        if (QWidget* focused = QApplication::focusWidget()) {
            QTest::keyClick(focused, Qt::Key_Space);
        }
        EXPECT_EQ(clears, 0) << docked;

        held.finish();
        EXPECT_EQ(QApplication::focusWidget(), bar->startButton()) << docked;
    }
}

// The progress block shows what the run tells (its line, or the run's own while it tells none;
// the percentage rounded half away from zero), offers the run's cancel, and is hidden outside a
// run's work. Its parts are named from the page's prefix.
TEST(ToolRunProgressBlock, FollowsTheRunsProgressAndCancel)
{
    HeldConvertRun held;
    ToolRunProgressBlock block({}, *held.run, QStringLiteral("x"));
    EXPECT_TRUE(block.isHidden());
    ASSERT_TRUE(held.run->start());
    EXPECT_FALSE(block.isHidden());
    EXPECT_EQ(block.shownPercent(), QStringLiteral("50%"));
    EXPECT_EQ(block.bar()->value(), 500);
    ASSERT_TRUE(block.cancelButton());
    EXPECT_EQ(block.objectName(), QStringLiteral("x_progress"));
    EXPECT_EQ(block.percentLabel()->objectName(), QStringLiteral("x_progress_percent"));
    EXPECT_EQ(block.cancelButton()->objectName(), QStringLiteral("x_progress_cancel"));
    block.cancelButton()->click();
    EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelling);
    EXPECT_TRUE(block.cancelButton()->isHidden());
    held.finish();
    EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelled);
    EXPECT_TRUE(block.isHidden());
}

// A known fraction shows its rounded percentage and bar in either layout; an unknown one shows
// no percentage, and a running bar only at the percentage's end.
TEST(ToolRunProgressBlock, AKnownFractionShowsItsRoundedPercentAndBarAnUnknownOneNone)
{
    struct Case {
        std::optional<double> fraction;
        bool atEnd;
        QString percent;  // empty: none shown
        bool bar;
        int value;        // of a shown bar with a range; -1: a running bar
    };
    const Case cases[] = {
        {0.999, false, QStringLiteral("100%"), true, 999},
        {0.285, false, QStringLiteral("29%"), true, 285},
        {1.7, false, QStringLiteral("100%"), true, 1000},
        {-0.2, false, QStringLiteral("0%"), true, 0},
        {0.285, true, QStringLiteral("29%"), true, 285},
        {std::nullopt, false, QString(), false, 0},
        {std::nullopt, true, QString(), true, -1},
        {std::nan(""), true, QString(), true, -1},
    };
    for (const Case& c : cases) {
        ToolRunProgressBlock block(c.atEnd ? percentAtEndProgressStyle() : ToolRunProgressStyle{}, QStringLiteral("m"), c.fraction);
        const std::string name = (c.fraction ? std::to_string(*c.fraction) : std::string("unknown")) + (c.atEnd ? ", at the end" : ", under");
        EXPECT_EQ(block.shownPercent(), c.percent) << name;
        EXPECT_EQ(!block.bar()->isHidden(), c.bar) << name;
        EXPECT_EQ(block.bar()->height(), c.atEnd ? 8 : 4) << name;
        if (c.bar && c.value < 0) {
            EXPECT_EQ(block.bar()->maximum(), 0) << name;
        } else if (c.bar) {
            EXPECT_EQ(block.bar()->value(), c.value) << name;
        }
    }
}

}  // namespace
}  // namespace tolvane
