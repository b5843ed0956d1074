// A frame given its page's run and no overlay disables the controls of its body while the run is
// busy, leaves the run bar (and its cancel) and the scroll bars as they are, and gives back at the
// end only what it took. A frame handed its runs afterwards (a page with a run to load and one to
// save) holds while either is busy, and leaves what the page keeps free during a run alone.

#include "core/widgets/tool_page/tool_page_frame.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/run_input_lock.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

// A cancellable run whose work waits for the test.
struct WaitingRun {
    WaitingRun()
    {
        // The future counts as started but unfinished from here on, so the work below stays
        // suspended at its co_await, and the run stays busy, until finish() is called.
        promise.start();
        run = new ToolRun<int>({.texts = {.start = QStringLiteral("Convert"), .busy = QStringLiteral("Converting..."),
                                          .glyph = QStringLiteral("transform"), .cancel = QStringLiteral("Stop")},
                                .cancel = ToolRunCancel::cooperative,
                                .prepare = [this]() -> std::optional<ToolRunJob<int>> {
                                    // The job takes its own handle on the one promise of this
                                    // struct. A start after finish() would find the future already
                                    // finished and would not wait, so one WaitingRun serves one
                                    // held run.
                                    return ToolRunJob<int>{.work = [future = promise.future()](ToolRunContext) -> QCoro::Task<int> {
                                        co_await QFuture<void>(future);
                                        co_return 1;
                                    }};
                                }},
                               &owner);
    }
    // Finishing the promise does not by itself end the run: the waiting coroutine is resumed
    // through the event loop. The first pass lets it go on, the second takes up what that pass
    // posted, so callers can check the final state straight after this returns.
    void finish()
    {
        promise.finish();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Parent of the run, which is deleted with it. Declared before the promise, it is destroyed
    // after it.
    QObject owner;
    QPromise<void> promise;
    ToolRun<int>* run = nullptr;
};

TEST(RunInputLock, WhileTheRunIsBusyOnlyTheRunBarTakesInputAndTheEndGivesBackWhatWasTaken)
{
    enum class BarIn { bottomBar, scrolledColumn, bodySetLater };
    for (const BarIn place : {BarIn::bottomBar, BarIn::scrolledColumn, BarIn::bodySetLater}) {
        // Failure messages show the place as a number: 0 is bottomBar, 1 scrolledColumn, 2
        // bodySetLater.
        const int name = int(place);
        // Declared before the frame, so the run outlives the frame and the bar that refer to it.
        WaitingRun held;
        auto* bar = new ToolRunBar({.key = QStringLiteral("x_start"), .run = held.run, .margins = QMargins{}, .buttonHeight = 0,
                                    .cancel = ToolRunBar::Params::CancelButton{.key = QStringLiteral("x_cancel")}});
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        auto* field = new QLineEdit;
        auto* neverOn = new QPushButton(QStringLiteral("Not yet"));  // the page's own reason to disable it
        neverOn->setEnabled(false);
        rows->addWidget(field);
        rows->addWidget(neverOn);
        auto* settings = new QCheckBox(QStringLiteral("Keep"));
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ToolPageFrame::Params params{.title = QStringLiteral("Tool"), .run = held.run};
        if (place == BarIn::bottomBar) {
            scroll->setWidget(column);
            params.content = scroll;
            params.settingsPanel = settings;
            params.bottomBar = bar;
        } else {
            // The bar now sits among the controls to be locked. Qt disables the children of a
            // disabled widget, so disabling the column or the scroll area as a whole would take
            // the cancel button with it.
            rows->addWidget(settings);
            rows->addWidget(bar);
            scroll->setWidget(column);
            // For bodySetLater the content stays unset, and the frame gets its body only after it
            // was built with the run.
            if (place == BarIn::scrolledColumn) {
                params.content = scroll;
            }
        }
        ToolPageFrame frame(params);
        if (place == BarIn::bodySetLater) {
            frame.setBody(scroll);
        }
        frame.resize(600, 400);
        // The cancel button's isVisible() below can only be true once its window is shown.
        frame.show();
        QApplication::processEvents();

        bar->startButton()->click();
        QApplication::processEvents();
        ASSERT_TRUE(held.run->status().isBusy()) << name;
        // It is enabled when created, so a lock that went over the controls only once, at the
        // start of the run, would miss it.
        auto* late = new QLineEdit;  // a control the page puts in while the run goes
        rows->addWidget(late);
        QApplication::processEvents();
        for (QWidget* control : QList<QWidget*>{field, settings, neverOn, late}) {
            EXPECT_FALSE(control->isEnabled()) << name << " " << control->metaObject()->className();
        }
        ASSERT_TRUE(bar->cancelButton()) << name;
        EXPECT_TRUE(bar->cancelButton()->isVisible()) << name;
        EXPECT_TRUE(bar->cancelButton()->isEnabled()) << name;
        EXPECT_TRUE(scroll->verticalScrollBar()->isEnabled()) << name;

        // The work ignores its context and returns 1 once released, yet the phase must come out as
        // cancelled, not done.
        bar->cancelButton()->click();
        held.finish();
        EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelled) << name;
        EXPECT_TRUE(field->isEnabled()) << name;
        EXPECT_TRUE(settings->isEnabled()) << name;
        EXPECT_TRUE(late->isEnabled()) << name;
        // Enabling every control at the end would pass the three checks above and fail here.
        EXPECT_FALSE(neverOn->isEnabled()) << name;
        EXPECT_TRUE(bar->startButton()->isEnabled()) << name;
    }
}

TEST(RunInputLock, AFrameHandedTwoRunsHoldsWhileEitherIsBusyAndLeavesTheFreeSettingsAlone)
{
    WaitingRun loading;
    WaitingRun saving;
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    auto* field = new QLineEdit;
    auto* free = new QWidget;
    auto* freeField = new QLineEdit(free);
    rows->addWidget(field);
    rows->addWidget(free);
    ToolPageFrame frame({.title = QStringLiteral("Tool"), .content = column});
    frame.followRun(*loading.run);
    frame.followRun(*saving.run);
    frame.followRun(*loading.run);  // again: nothing changes
    // The container is what is left free; the checks look at the field inside it, so the exemption
    // has to reach its children.
    RunInputLock::leaveFree(free);
    frame.show();
    QApplication::processEvents();
    EXPECT_EQ(frame.run(), loading.run);

    // The run followed second starts first, so a lock tied only to the frame's run(), which is the
    // loading one, would fail here.
    ASSERT_TRUE(saving.run->start());
    QApplication::processEvents();
    EXPECT_FALSE(field->isEnabled()) << "held by the second run";
    EXPECT_TRUE(freeField->isEnabled()) << "left free";
    // The runs overlap: saving alone, both, loading alone, none. The field may come back only at
    // the last step, so the end of one run must not release what the other still holds.
    ASSERT_TRUE(loading.run->start());
    saving.finish();
    EXPECT_EQ(saving.run->status().phase, ToolRunPhase::done);
    EXPECT_FALSE(field->isEnabled()) << "still held while the first run works";
    loading.finish();
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(freeField->isEnabled());
}

}  // namespace
}  // namespace tolvane
