#include "core/router/app_router_provider.h"
#include "core/router/leave_guard.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/widgets/navigation/tool_page_stack.h"

#include "core/async/guarded_launch.h"
#include "core/async/one_shot.h"
#include "testing/coro/wait_for_task.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace tolvane;

namespace {

// A page with work it would lose: it holds its leave while `holding`, and answers each question
// when the test settles `answer`.
class GuardedPage : public QWidget {
public:
    GuardedPage()
    {
        new LeaveGuard(this, [this] { return holding; }, [this] { return ask(); });
    }
    bool holding = true;
    int asked = 0;
    std::shared_ptr<OneShot<bool>> answer;

private:
    QCoro::Task<bool> ask()
    {
        ++asked;
        answer = std::make_shared<OneShot<bool>>();
        const std::shared_ptr<OneShot<bool>> waiting = answer;
        const bool mayLeave = co_await waiting->wait();
        co_return mayLeave;
    }
};

constexpr char kEditor[] = "/document-tools/text/md_editor";

class LeaveGuardTest : public ::testing::Test {
public:
    LeaveGuardTest()
    {
        RoutePages::instance().registerScreen(QStringLiteral("TextToolPage"), [this](const RouteMatch&, AppRouter&) -> QWidget* {
            page = new GuardedPage;
            return page.data();
        });
        auto* column = new QVBoxLayout(&window);
        view = new RouterView(router());
        column->addWidget(view);
        window.resize(800, 600);
        window.show();
        settle();
    }
    ~LeaveGuardTest() override { RoutePages::instance().unregisterScreen(QStringLiteral("TextToolPage")); }

    AppRouter& router() { return *container.read(appRouterProvider); }
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void go(const char* location, bool push = false)
    {
        tolvane::testing::waitForTask(router().navigate(QString::fromUtf8(location), push));
    }
    // The page opened on its route, pushed over the catalogue of its branch.
    void openEditor()
    {
        go("/document-tools");
        go(kEditor, true);
        ASSERT_FALSE(page.isNull());
        ASSERT_EQ(router().location(), kEditor);
    }

    ProviderContainer container{{routeVisitRecorderProvider.overrideWithValue(
        [](TelemetryRouteId) -> QCoro::Task<void> { co_return; })}};
    QWidget window;
    RouterView* view = nullptr;
    QPointer<GuardedPage> page;
};

// The ways the router drops a page: the back of its route, a route of its own branch (as a
// sidebar row goes), and a route elsewhere and then one of its branch, which drops it unseen. Each
// asks the page, put in front first; staying keeps the page and the route it shows, letting go
// makes the change.
TEST_F(LeaveGuardTest, EveryWayOfDroppingAPageAsksItInFrontAndStayingKeepsIt)
{
    const struct {
        const char* name;
        std::function<void(LeaveGuardTest&)> before;
        std::function<void(LeaveGuardTest&)> leave;
        const char* leftTo;
    } ways[] = {
        {"back", [](LeaveGuardTest&) {}, [](LeaveGuardTest& t) { t.router().pop(); }, "/document-tools"},
        {"a route of its branch", [](LeaveGuardTest&) {},
         [](LeaveGuardTest& t) { t.router().go(QStringLiteral("/document-tools")); }, "/document-tools"},
        {"back to its branch from another", [](LeaveGuardTest& t) { t.go("/settings"); },
         [](LeaveGuardTest& t) { t.router().go(QStringLiteral("/document-tools")); }, "/document-tools"},
    };
    for (const auto& way : ways) {
        for (const bool mayLeave : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (mayLeave ? ", let go" : ", stay"));
            openEditor();
            const quint64 entry = router().branchStack(3).last().id;
            way.before(*this);
            ASSERT_FALSE(page.isNull()) << "a route elsewhere keeps the page behind";
            EXPECT_EQ(page->asked, 0);
            way.leave(*this);
            settle();
            ASSERT_FALSE(page.isNull()) << "dropped unasked";
            ASSERT_EQ(page->asked, 1);
            EXPECT_EQ(router().location(), kEditor) << "asked in front";
            EXPECT_TRUE(page->isVisible());

            page->answer->complete(mayLeave);
            settle();
            if (mayLeave) {
                EXPECT_EQ(router().location(), way.leftTo);
                EXPECT_TRUE(page.isNull()) << "the page left is deleted";
            } else {
                EXPECT_EQ(router().location(), kEditor);
                ASSERT_FALSE(page.isNull());
                EXPECT_EQ(view->pageOf(entry), page.data());
                EXPECT_TRUE(page->isVisible());
                EXPECT_EQ(page->asked, 1);
                page->holding = false;
                router().go(QStringLiteral("/"));
                settle();
            }
        }
    }
}

// A page that holds nothing goes at once, unasked; the window's question asks only the pages
// that hold, each in front, and answers whether all let go.
TEST_F(LeaveGuardTest, OnlyAPageThatHoldsIsAskedAndTheWindowAsksEachInFront)
{
    openEditor();
    page->holding = false;
    QPointer<GuardedPage> unheld = page;
    router().pop();
    EXPECT_EQ(router().location(), "/document-tools") << "no question: the change is made at once";
    settle();
    EXPECT_TRUE(unheld.isNull());

    for (const bool mayLeave : {false, true}) {
        SCOPED_TRACE(mayLeave ? "let go" : "stay");
        openEditor();
        go("/settings");
        std::optional<bool> closing;
        launchGuarded(&window, router().askEveryPageToLeave(), [&closing](bool answer) { closing = answer; });
        settle();
        ASSERT_EQ(page->asked, 1);
        EXPECT_EQ(router().location(), kEditor) << "the page asked is shown";
        page->answer->complete(mayLeave);
        settle();
        EXPECT_EQ(closing, mayLeave);
        ASSERT_FALSE(page.isNull()) << "closing the window drops no page";
        page->holding = false;
        go("/");
    }
}

// The router moved while the page was asked (a redirect, say): the answer no longer fits what it
// was asked for, and changes nothing. A second question while one is open answers no at once.
TEST_F(LeaveGuardTest, AnAnswerAfterTheRouterMovedChangesNothingAndQuestionsNeverStack)
{
    openEditor();
    router().pop();
    settle();
    ASSERT_FALSE(page.isNull()) << "dropped unasked";
    ASSERT_EQ(page->asked, 1);
    std::optional<bool> second;
    launchGuarded(&window, router().askEveryPageToLeave(), [&second](bool answer) { second = answer; });
    EXPECT_EQ(second, false);
    EXPECT_EQ(page->asked, 1);

    go("/settings/credits");
    page->answer->complete(true);
    settle();
    EXPECT_EQ(router().location(), "/settings/credits");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(router().branchStack(3).last().location.toString(), kEditor);
}

// A catalogue's stack of tool pages asks its top page before it takes it off.
TEST(ToolPageStackLeave, TheTopPageIsAskedAndStaysOnTopUnlessItLetsGo)
{
    for (const bool mayLeave : {false, true}) {
        SCOPED_TRACE(mayLeave ? "let go" : "stay");
        ToolPageStack stack(new QWidget);
        QPointer<GuardedPage> page = new GuardedPage;
        stack.push(page);
        stack.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(page.isNull()) << "taken off unasked";
        ASSERT_EQ(page->asked, 1);
        EXPECT_EQ(stack.top(), page.data()) << "nothing is taken off before the answer";
        page->answer->complete(mayLeave);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stack.depth(), mayLeave ? 1 : 2);
        EXPECT_EQ(page.isNull(), mayLeave);
    }
}

}  // namespace
