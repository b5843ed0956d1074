// A run started from a tool page with the mouse takes its controls out of reach (the lock, the
// overlay, a start button disabled or deleted by the page), and Qt handed the focus on to the next
// control of the window: the app's sidebar, whose collapse button a Space press then ran. The
// focus stays in the page while the run is busy (on the cancel where one is offered) and comes
// back to the run's button, or to the result once the button is gone, at every end.

#include "core/tool_run/tool_run.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/tool_page/overlay_focus_boundary.h"
#include "core/widgets/tool_page/run_focus_keeper.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// How the page takes its start out of reach while the run is busy.
enum class PageKind {
    lockedBody,   // the frame's input lock; the bar offers the run's cancel
    overlay,      // the frame's blocking overlay over the page's own coloured start button
    ownButton,    // the page disables its own start button, and nothing else follows the run
    redrawnPage,  // the page deletes its start button at the end and shows the result card
};

enum class End { done, failed, cancelled };

const char* nameOf(PageKind kind)
{
    switch (kind) {
    case PageKind::lockedBody: return "locked body";
    case PageKind::overlay: return "overlay";
    case PageKind::ownButton: return "own button";
    case PageKind::redrawnPage: return "redrawn page";
    }
    return "";
}

const char* nameOf(End end)
{
    switch (end) {
    case End::done: return "done";
    case End::failed: return "failed";
    case End::cancelled: return "cancelled";
    }
    return "";
}

// A window with the app's sidebar (its collapse button first in the focus chain) beside a page
// whose run waits for the test.
struct PageInWindow {
    explicit PageInWindow(PageKind kind)
    {
        auto* row = new QHBoxLayout(&window);
        sidebar = new QPushButton(QStringLiteral("Collapse"));
        row->addWidget(sidebar);
        page = new QWidget;
        row->addWidget(page, 1);
        promise.start();
        run = new ToolRun<int>({.texts = {.start = QStringLiteral("Convert"), .busy = QStringLiteral("Converting..."),
                                          .cancel = QStringLiteral("Stop")},
                                .cancel = ToolRunCancel::cooperative,
                                .prepare = [this]() -> std::optional<ToolRunJob<int>> {
                                    return ToolRunJob<int>{.work = [this, future = promise.future()](ToolRunContext) -> QCoro::Task<int> {
                                        co_await QFuture<void>(future);
                                        co_return reply;
                                    }};
                                },
                                .failureOf = [](const int& result) -> std::optional<QString> {
                                    return result == 0 ? std::optional<QString>(QStringLiteral("Broken")) : std::nullopt;
                                },
                                .shown = [](const ToolRunState<int>& state) -> std::optional<ToolResultContent> {
                                    return ToolResultContent{.success = state.status.phase == ToolRunPhase::done,
                                                             .message = QStringLiteral("Over"),
                                                             .actions = {{QStringLiteral("open"), QStringLiteral("Open"), QString(), [] {}}}};
                                }},
                               page);
        field = new QLineEdit;
        build(kind);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
    }

    void build(PageKind kind)
    {
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        rows->addWidget(field);
        if (kind == PageKind::lockedBody || kind == PageKind::overlay) {
            ToolRunBar::Params bar{.run = run};
            if (kind == PageKind::lockedBody) {
                bar.key = QStringLiteral("x_start");
                bar.cancel = ToolRunBar::Params::CancelButton{.key = QStringLiteral("x_cancel")};
            } else {
                bar.button = new ToolRunButton(QStringLiteral("Convert"), QStringLiteral("transform"), fixedColor(QColor(0x33, 0x66, 0xcc)));
            }
            auto* runBar = new ToolRunBar(bar);
            ToolPageFrame::fill(page, {.title = QStringLiteral("Tool"), .content = column, .bottomBar = runBar,
                                       .runOverlay = kind == PageKind::overlay, .run = run});
            start = runBar->startButton();
            cancel = runBar->cancelButton();
            return;
        }
        // A page with its own start button, in the frame that follows no run; once redrawn, with
        // a result card that follows it.
        auto* own = new QPushButton(QStringLiteral("Convert"));
        start = own;
        rows->addWidget(own);
        if (kind == PageKind::redrawnPage) {
            result = new ToolResultCard({}, *run);
            rows->addWidget(result);
            auto* frame = new QVBoxLayout(page);
            frame->addWidget(column);
        } else {
            ToolPageFrame::fill(page, {.title = QStringLiteral("Tool"), .content = column});
        }
        QObject::connect(own, &QPushButton::clicked, run, [r = run] { r->start(); });
        QObject::connect(run, &NotifierBase::changed, own, [this, own, kind] {
            own->setEnabled(run->status().canStart());
            if (kind == PageKind::redrawnPage && run->status().isOver()) {
                retireWidget(own);  // drawn anew without its start: the result takes its place
            }
        });
    }

    void finish(End end)
    {
        if (end == End::cancelled) {
            run->cancel();
        }
        reply = end == End::failed ? 0 : 1;
        promise.finish();
        settle();
    }

    static void settle()
    {
        for (int round = 0; round < 4; ++round) {
            QApplication::processEvents();
        }
    }

    bool focusInPage() const
    {
        QWidget* focused = window.focusWidget();
        return focused && (focused == page || page->isAncestorOf(focused));
    }

    QWidget window;
    QPushButton* sidebar = nullptr;
    QWidget* page = nullptr;
    QLineEdit* field = nullptr;
    QPointer<QPushButton> start;
    QPushButton* cancel = nullptr;
    ToolResultCard* result = nullptr;
    QPromise<void> promise;
    ToolRun<int>* run = nullptr;
    int reply = 1;
};

TEST(RunFocusKeeper, AMouseStartedRunKeepsTheFocusInThePageAndEndsOnItsButtonOrResult)
{
    for (const PageKind kind : {PageKind::lockedBody, PageKind::overlay, PageKind::ownButton, PageKind::redrawnPage}) {
        for (const End end : {End::done, End::failed, End::cancelled}) {
            const std::string name = std::string(nameOf(kind)) + ", " + nameOf(end);
            PageInWindow shown(kind);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window)) << name;
            shown.start->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(shown.start, Qt::LeftButton);
            PageInWindow::settle();
            ASSERT_TRUE(shown.run->status().isBusy()) << name;

            EXPECT_TRUE(shown.focusInPage()) << name << ": busy, focus on "
                                             << (shown.window.focusWidget() ? shown.window.focusWidget()->metaObject()->className() : "nothing");
            EXPECT_NE(shown.window.focusWidget(), shown.sidebar) << name;
            if (kind == PageKind::lockedBody) {
                EXPECT_EQ(shown.window.focusWidget(), shown.cancel) << name << ": the run's cancel waits for a key";
            }
            if (kind == PageKind::overlay) {
                EXPECT_EQ(shown.window.focusWidget(), shown.page->findChild<OverlayFocusBoundary*>()->overlay()) << name;
            }

            shown.finish(end);
            ASSERT_TRUE(shown.run->status().isOver()) << name;
            if (kind == PageKind::redrawnPage) {
                ASSERT_FALSE(shown.start) << name;
                if (end == End::done) {
                    EXPECT_EQ(shown.window.focusWidget(), shown.result->actionButton(QStringLiteral("open"))) << name << " " << shown.window.focusWidget()->metaObject()->className() << " " << shown.window.focusWidget()->objectName().toStdString();
                } else {
                    // No action on the card: the page's first control, where the user mends the input.
                    EXPECT_EQ(shown.window.focusWidget(), shown.field) << name;
                }
            } else {
                EXPECT_EQ(shown.window.focusWidget(), shown.start.data()) << name << ": ended on "
                    << (shown.window.focusWidget() ? shown.window.focusWidget()->metaObject()->className() : "nothing");
            }
            // The Space a user presses next runs nothing outside the page.
            EXPECT_NE(shown.window.focusWidget(), shown.sidebar) << name;
        }
    }
}

// The user's own Tab out of a busy page is theirs: the keeper brings nothing back.
TEST(RunFocusKeeper, AFocusTheUserMovesOutOfTheBusyPageStaysWhereTheyMovedIt)
{
    PageInWindow shown(PageKind::lockedBody);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    shown.start->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(shown.start, Qt::LeftButton);
    PageInWindow::settle();
    ASSERT_TRUE(shown.run->status().isBusy());
    shown.sidebar->setFocus(Qt::TabFocusReason);
    PageInWindow::settle();
    EXPECT_EQ(shown.window.focusWidget(), shown.sidebar);
    shown.finish(End::done);
    EXPECT_EQ(shown.window.focusWidget(), shown.sidebar);
}


// A click in a window that is not the active one records no focus (a file dialog just closed with
// nothing to hand the activation back): the run keeps the focus in its page all the same, and the
// window made active again, which gives the focus to its first control (the sidebar), ends with it
// on the run's button or result.
TEST(RunFocusKeeper, ARunStartedWhileTheWindowHeldNoFocusEndsInItsPage)
{
    for (const PageKind kind : {PageKind::lockedBody, PageKind::redrawnPage}) {
        const std::string name = nameOf(kind);
        PageInWindow shown(kind);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window)) << name;
        QApplication::setActiveWindow(nullptr);
        if (QWidget* focused = shown.window.focusWidget()) {
            focused->clearFocus();
        }
        ASSERT_EQ(shown.window.focusWidget(), nullptr) << name;
        shown.run->start();
        PageInWindow::settle();
        ASSERT_TRUE(shown.run->status().isBusy()) << name;
        QApplication::setActiveWindow(&shown.window);
        PageInWindow::settle();
        EXPECT_TRUE(shown.focusInPage()) << name << ": busy, on "
            << (shown.window.focusWidget() ? shown.window.focusWidget()->metaObject()->className() : "nothing");
        shown.finish(End::done);
        EXPECT_TRUE(shown.focusInPage()) << name << ": over";
        EXPECT_NE(shown.window.focusWidget(), shown.sidebar) << name;
    }
}

// A page that takes its focused control away as a file is chosen, before or without a run: the
// focus waits on the page, never beside it, and comes to a control of the page once the page has
// settled, the run it started over.
TEST(RunFocusKeeper, AControlThePageTakesAwayWithoutARunLeavesTheFocusInThePage)
{
    for (const bool startsRun : {false, true}) {
        const std::string name = startsRun ? "then a run" : "no run";
        PageInWindow shown(PageKind::lockedBody);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window)) << name;
        QWidget* column = shown.field->parentWidget();
        QPointer<QPushButton> replace = new QPushButton(QStringLiteral("Replace"));
        replace->setObjectName(QStringLiteral("replace"));
        column->layout()->addWidget(replace);
        QPointer<QPushButton> drawn;
        QObject::connect(replace, &QPushButton::clicked, column, [&, column, startsRun] {
            retireWidget(replace);
            drawn = new QPushButton(QStringLiteral("Replace"));
            drawn->setObjectName(QStringLiteral("replace"));
            column->layout()->addWidget(drawn);
            if (startsRun) {
                QTimer::singleShot(0, shown.run, [&shown] { shown.run->start(); });
            }
        });
        PageInWindow::settle();
        replace->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(replace, Qt::LeftButton);
        EXPECT_NE(shown.window.focusWidget(), shown.sidebar) << name << ": taken away";
        PageInWindow::settle();
        if (startsRun) {
            ASSERT_TRUE(shown.run->status().isBusy()) << name;
            EXPECT_TRUE(shown.focusInPage()) << name << ": busy";
            shown.finish(End::done);
        }
        ASSERT_NE(drawn, nullptr) << name;
        EXPECT_TRUE(shown.focusInPage()) << name << ": ended on "
            << (shown.window.focusWidget() ? shown.window.focusWidget()->metaObject()->className() : "nothing");
        EXPECT_NE(shown.window.focusWidget(), shown.page) << name << ": left on the page, which takes no Tab";
    }
}

}  // namespace
}  // namespace tolvane
