/*
 * Drives a real listener on a 1000 by 700 window and looks at the bar its snack bar host holds. A
 * test tells an event through the notifier in the shared container, or through ScaffoldMessengerX,
 * lets the event loop run with nextFrame, then reads the bar from shown. The pause matters: an
 * event waits for the next frame, so a later event or a change of location can still replace or
 * drop it. FakeRoutes plays the router, so a test decides when the location changes.
 */
#include "core/feedback/app_feedback_listener.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/feedback/route_location_source.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/feedback/snack_bar_view.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// go emits locationChanged even when next equals the current location, so the listener has to
// compare locations itself to ignore such a signal.
class FakeRoutes final : public RouteLocationSource {
public:
    QString location() const override { return current; }
    void go(const QString& next)
    {
        current = next;
        emit locationChanged();
    }
    QString current = QStringLiteral("/home");
};

// The window is declared after the container and the routes, so it is destroyed before them, while
// what the listener was given still exists.
class AppFeedbackListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1000, 700);
        listener = new AppFeedbackListener(new QLabel(QStringLiteral("page")), &routes, container, &window);
        listener->resize(window.size());
        container.attachTo(&window);
    }

    AppFeedbackNotifier& feedback() { return container.read(appFeedbackProvider); }
    SnackBarView* shown() const { return listener->snackBarHost().current(); }
    static void nextFrame() { QCoreApplication::processEvents(); }

    ProviderContainer container;
    FakeRoutes routes;
    QWidget window;
    AppFeedbackListener* listener = nullptr;
};

// A message told while a modal dialog dims the window is read above the dim, and so is one told
// before a dialog opened over it: the bar stands above every layer of its window.
TEST_F(AppFeedbackListenerTest, TheBarStandsAboveTheDimOfAModalDialog)
{
    // A child of a hidden window is not visible, so without this the isVisible checks on the
    // dialogs would fail.
    window.show();
    // Stacked above every open dialog of the window; without an action to press, a click on it
    // reaches the dialog beneath.
    const auto barIsOnTop = [&] {
        // With no bar the answer is false; the steps below would follow a null pointer.
        if (!shown()) {
            return false;
        }
        const QObjectList& stack = window.children();
        const QObject* barInWindow = shown();
        // Stacking order holds between siblings, so climb from the bar to its ancestor that is a
        // direct child of the window, as the dialogs are.
        while (barInWindow->parent() != &window) {
            barInWindow = barInWindow->parent();
        }
        for (const ResponsiveDialog* layer : window.findChildren<ResponsiveDialog*>(Qt::FindDirectChildrenOnly)) {
            // Qt keeps children in stacking order with later ones on top, so a visible dialog with
            // a higher index covers the bar.
            if (layer->isVisible() && stack.indexOf(layer) > stack.indexOf(barInWindow)) {
                return false;
            }
        }
        // childAt passes over widgets that are transparent to the mouse. At the centre of the bar
        // it must therefore find some widget that is neither the bar nor a part of it.
        QWidget* beneath = window.childAt(shown()->mapTo(&window, shown()->rect().center()));
        return beneath && beneath != shown() && !shown()->isAncestorOf(beneath);
    };
    ResponsiveDialog* dialog = AppDialog::openInfo(listener, QStringLiteral("title"), QStringLiteral("message"));
    ASSERT_TRUE(dialog->isVisible());
    feedback().success(QStringLiteral("saved"));
    nextFrame();
    EXPECT_TRUE(barIsOnTop()) << "told under an open dialog";
    dialog->reject();

    feedback().info(QStringLiteral("first"));
    nextFrame();
    ResponsiveDialog* later = AppDialog::openInfo(listener, QStringLiteral("title"), QStringLiteral("message"));
    ASSERT_TRUE(later->isVisible());
    // No frame is run between the opening and this check, so the bar must already be on top when
    // openInfo returns.
    EXPECT_TRUE(barIsOnTop()) << "covered by a dialog opened after it";
    later->reject();
}

TEST_F(AppFeedbackListenerTest, EventsWithinOneFrameCollapseToTheLast)
{
    feedback().info(QStringLiteral("one"));
    feedback().info(QStringLiteral("two"));
    feedback().error(QStringLiteral("three"));
    // Nothing is shown at once. After the frame there is one bar, for the last event, and as that
    // error named no id it carries BV-2000.
    EXPECT_EQ(shown(), nullptr);
    nextFrame();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->bar().message, QStringLiteral("three"));
    EXPECT_EQ(shown()->bar().diagnosticId, QStringLiteral("BV-2000"));
    EXPECT_EQ(shown()->bar().guidanceLines.size(), 3);
}

TEST_F(AppFeedbackListenerTest, IdenticalTextsShowTwice)
{
    feedback().warning(QStringLiteral("same"));
    nextFrame();
    SnackBarView* first = shown();
    ASSERT_NE(first, nullptr);
    feedback().warning(QStringLiteral("same"));
    nextFrame();
    ASSERT_NE(shown(), nullptr);
    // Equal text must still make a new bar object, so that a repeated message is not swallowed as
    // a duplicate.
    EXPECT_NE(shown(), first);
}

TEST_F(AppFeedbackListenerTest, NavigationDropsWaitingEventAndHidesVisibleBar)
{
    feedback().info(QStringLiteral("before navigation"));
    // The location goes from /home to /settings before the frame runs, so the waiting event is
    // dropped and no bar appears.
    routes.go(QStringLiteral("/settings"));
    nextFrame();
    EXPECT_EQ(shown(), nullptr);

    feedback().info(QStringLiteral("visible"));
    nextFrame();
    ASSERT_NE(shown(), nullptr);
    routes.go(QStringLiteral("/settings"));  // same location: nothing happens
    nextFrame();
    EXPECT_NE(shown(), nullptr);
    routes.go(QStringLiteral("/home"));
    nextFrame();
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(AppFeedbackListenerTest, ActionNeedsBothLabelAndCallback)
{
    feedback().success(QStringLiteral("saved"), {.actionLabel = QStringLiteral("Undo")});
    nextFrame();
    ASSERT_NE(shown(), nullptr);
    // A label without a callback would be a button that does nothing, so the bar gets no action,
    // does not persist and keeps its 3000 ms.
    EXPECT_FALSE(shown()->bar().action.has_value());
    EXPECT_FALSE(shown()->bar().persist);
    EXPECT_EQ(shown()->bar().displayMs, 3000);

    int pressed = 0;
    ScaffoldMessengerX::showInfo(listener, QStringLiteral("undo?"),
                                 SnackBarAction{QStringLiteral("Undo"), [&] { ++pressed; }});
    nextFrame();
    ASSERT_NE(shown(), nullptr);
    ASSERT_TRUE(shown()->bar().action.has_value());
    shown()->bar().action->onPressed();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace tolvane
