/*
 * Drives an AppRouter read from a ProviderContainer: first its redirect guard and its per-branch
 * stacks alone, then the pages a RouterView builds for it. Each test navigates, lets the event
 * loop turn, and compares the router's location and stacks with the view's widgets. Screens come
 * from factories in the RoutePages singleton, which outlives a test, so a test that registers one
 * also takes it out. Page lifetime is followed through QPointer, with deferred deletions delivered
 * by hand at the moment a test wants them.
 */
#include "core/router/app_router_provider.h"
#include "core/router/page_error_view.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class AppRouterTest : public ::testing::Test {
protected:
    AppRouter& router() { return *container.read(appRouterProvider); }
    // Several passes, because an event handled in one pass can queue work for the next. Deferred
    // deletions are not among what processEvents delivers here, so tests that expect a page to be
    // gone also send DeferredDelete themselves.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Waits for the navigation to finish. The false asks for a plain go rather than a push; tests
    // that want an entry on top of the current one call navigate with true.
    void go(const char* location)
    {
        tolvane::testing::waitForTask(router().navigate(QString::fromUtf8(location), false));
    }

    // Declared before the container, whose recorder appends to it: members are destroyed in
    // reverse order, so the list outlives the recorder.
    QList<TelemetryRouteId> reported;
    ProviderContainer container{{routeVisitRecorderProvider.overrideWithValue(
        [this](TelemetryRouteId id) -> QCoro::Task<void> {
            reported.append(id);
            co_return;
        })}};
};

// A row that goes to a location from its own release and then finishes its event, as the
// settings rows do; it notes whether it was still there at the end.
class GoingRow : public QWidget {
public:
    GoingRow(AppRouter& router, QString location) : router_(router), location_(std::move(location))
    {
        setObjectName(QStringLiteral("going_row"));
        setFixedSize(200, 40);
    }
    bool aliveAfterItsRelease = false;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QPointer<QWidget> self(this);
        // The location changes inside this call, so the page holding this row is dropped while the
        // row's own handler is still on the stack.
        router_.go(location_);
        aliveAfterItsRelease = !self.isNull();
        if (self) {
            QWidget::mouseReleaseEvent(event);
        }
    }

private:
    AppRouter& router_;
    QString location_;
};

}  // namespace

TEST_F(AppRouterTest, GuestIsRedirectedOnlyOnceStorageIsSetUp)
{
    settle();
    EXPECT_EQ(router().location(), "/");

    // With storage not ready the guard lets a guest through, so /translation stays as asked.
    container.read(storageSetupReadyProvider).set(false);
    go("/translation");
    EXPECT_EQ(router().location(), "/translation");

    // Storage becoming ready re-runs the guard for the current location.
    container.read(storageSetupReadyProvider).set(true);
    settle();
    EXPECT_TRUE(router().location().startsWith("/auth/required?featureName="));
    EXPECT_EQ(router().currentBranch(), 15);

    // Once signed in, the same guard leaves /llm alone, and the query survives both in the
    // location and as a setting of the matched entry.
    container.read(authStatusProvider).set(AuthStatus{true});
    go("/llm?prompt=hi");
    EXPECT_EQ(router().location(), "/llm?prompt=hi");
    EXPECT_EQ(router().branchStack(6).last().match->settings.value("prompt"), "hi");
}

TEST_F(AppRouterTest, BranchesKeepTheirStacksAndPagesAreTracked)
{
    settle();
    go("/settings");
    tolvane::testing::waitForTask(router().navigate(QStringLiteral("/settings/credits"), true));
    go("/image-tools");
    // Branch 15 still holds /settings with /settings/credits pushed above it, so switching to it
    // shows credits again. One pop then uncovers /settings, and nothing is left to pop: the image
    // tools visit went into another branch and does not count.
    router().goBranch(15);
    EXPECT_EQ(router().location(), "/settings/credits");
    ASSERT_TRUE(router().canPop());
    router().pop();
    EXPECT_EQ(router().location(), "/settings");
    EXPECT_FALSE(router().canPop());
    settle();
    using namespace brivanta::common;
    // Six visits in order: the start page, three navigations, then the branch switch and the pop.
    // Returning to a page counts as a visit, which is why credits and settings appear twice.
    EXPECT_EQ(reported, (QList<TelemetryRouteId>{
                            TELEMETRY_ROUTE_ID_HOME, TELEMETRY_ROUTE_ID_SETTINGS,
                            TELEMETRY_ROUTE_ID_CREDIT_LEDGER, TELEMETRY_ROUTE_ID_IMAGE_TOOLS,
                            TELEMETRY_ROUTE_ID_CREDIT_LEDGER, TELEMETRY_ROUTE_ID_SETTINGS}));
}

TEST_F(AppRouterTest, ViewShowsNotFoundAndFailingPages)
{
    settle();
    RouterView view(router());
    go("/nowhere");
    auto* location = view.findChild<QLabel*>("route_not_found_location");
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->text(), "/nowhere");
    view.findChild<QPushButton*>("route_not_found_home")->click();
    settle();
    EXPECT_EQ(router().location(), "/");
    EXPECT_FALSE(router().topLevel().has_value());
    EXPECT_NE(view.findChild<QWidget*>("app_shell_placeholder"), nullptr);

    // The factory throws while the view builds the page. The exception must not escape the
    // navigation: the entry stays on branch 5 and its page is an error view instead.
    RoutePages::instance().registerScreen(QStringLiteral("ConvertPage"),
                                          [](const RouteMatch&, AppRouter&) -> QWidget* {
                                              throw std::runtime_error("broken page");
                                          });
    go("/convert");
    RoutePages::instance().unregisterScreen(QStringLiteral("ConvertPage"));
    const RouterEntry& entry = router().branchStack(5).last();
    EXPECT_NE(qobject_cast<PageErrorView*>(view.pageOf(entry.id)), nullptr);
}

// A page replaced in its branch by a click on one of its own rows lives until the click has
// returned, out of sight and out of the view's pages at once, and goes once the loop turns; the
// focus it held moves into the page shown instead.
TEST_F(AppRouterTest, APageDroppedInsideItsOwnClickGoesOnceTheLoopTurns)
{
    settle();
    // Both pointers are filled by the factory, so they stay null until the view builds the persona
    // page.
    GoingRow* row = nullptr;
    QLineEdit* field = nullptr;
    RoutePages::instance().registerScreen(QStringLiteral("PersonaPage"), [&](const RouteMatch&, AppRouter& r) -> QWidget* {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        field = new QLineEdit;
        row = new GoingRow(r, QStringLiteral("/settings/self-profile"));
        column->addWidget(field);
        column->addWidget(row);
        return page;
    });
    QLineEdit* nextField = nullptr;
    RoutePages::instance().registerScreen(QStringLiteral("SelfProfilePage"), [&](const RouteMatch&, AppRouter&) -> QWidget* {
        auto* page = new QWidget;
        nextField = new QLineEdit(page);
        return page;
    });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new RouterView(router());
    layout->addWidget(view);
    window.resize(800, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    go("/settings/persona");
    settle();
    ASSERT_NE(row, nullptr);
    // The id is taken before the click, since afterwards the last entry of branch 15 is a
    // different one.
    const quint64 entry = router().branchStack(15).last().id;
    QPointer<QWidget> dropped(view->pageOf(entry));
    ASSERT_FALSE(dropped.isNull());
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.focusWidget(), field);

    QPointer<GoingRow> tapped(row);
    QTest::mousePress(row, Qt::LeftButton);
    QTest::mouseRelease(row, Qt::LeftButton);
    // No loop pass is run between the release and these checks, so they see the dropped page
    // hidden and forgotten by the view but not yet deleted.
    EXPECT_EQ(router().location(), "/settings/self-profile");
    ASSERT_FALSE(tapped.isNull());
    EXPECT_TRUE(tapped->aliveAfterItsRelease);
    ASSERT_FALSE(dropped.isNull());
    EXPECT_FALSE(dropped->isVisible());
    EXPECT_EQ(view->pageOf(entry), nullptr);
    EXPECT_EQ(dropped->graphicsEffect(), nullptr) << "the page left keeps a fade";
    EXPECT_EQ(window.focusWidget(), nextField);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dropped.isNull());
    RoutePages::instance().unregisterScreen(QStringLiteral("PersonaPage"));
    RoutePages::instance().unregisterScreen(QStringLiteral("SelfProfilePage"));
}

// Coming back from elsewhere to a location its branch holds keeps that entry and its page, whatever
// stood above it; a location the branch does not hold (another query, another route), or the one
// already in front, is a page made anew.
TEST_F(AppRouterTest, GoingWhereTheBranchAlreadyIsKeepsThatPage)
{
    settle();
    container.read(authStatusProvider).set(AuthStatus{true});
    RouterView view(router());
    // Gives the page of a branch's last entry as a QPointer, which turns null on deletion and so
    // tells a kept page from a rebuilt one.
    const auto pageAt = [&](int branch) { return QPointer<QWidget>(view.pageOf(router().branchStack(branch).last().id)); };
    go("/settings");
    const QPointer<QWidget> settings = pageAt(15);
    tolvane::testing::waitForTask(router().navigate(QStringLiteral("/settings/credits"), true));
    const QPointer<QWidget> credits = pageAt(15);
    go("/image-tools");
    const QPointer<QWidget> images = pageAt(2);
    go("/llm?prompt=hi");
    const QPointer<QWidget> chat = pageAt(6);

    // The rows depend on their order. The /settings trip removes credits from above it and keeps
    // the settings page; the /settings/persona trip then finds that page alone in branch 15 and
    // replaces it. /llm differs from the held /llm?prompt=hi only by its query, which is enough
    // for a new page.
    const struct {
        const char* location;
        int branch;
        QPointer<QWidget> before;
        bool kept;
    } cases[] = {
        {"/image-tools", 2, images, true},
        {"/settings", 15, settings, true},
        {"/llm", 6, chat, false},
        {"/settings/persona", 15, settings, false},
    };
    for (const auto& trip : cases) {
        SCOPED_TRACE(trip.location);
        // Leaves the branch first, so that the next step is a return from elsewhere; going to the
        // location already in front would rebuild the page.
        go("/");
        go(trip.location);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(router().location(), trip.location);
        ASSERT_EQ(router().branchStack(trip.branch).size(), 1);
        EXPECT_EQ(pageAt(trip.branch) == trip.before, trip.kept);
        EXPECT_EQ(trip.before.isNull(), !trip.kept) << "the page left behind";
    }
    EXPECT_TRUE(credits.isNull()) << "the page above the one gone back to stayed";

    // Going where the window already is starts the area afresh.
    go("/image-tools");
    settle();
    const QPointer<QWidget> shown = pageAt(2);
    go("/image-tools");
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(pageAt(2), shown);
    EXPECT_TRUE(shown.isNull());
}
