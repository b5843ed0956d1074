// The toolbar button and the floating panel against the scripted service: the scope, picking a
// target, buttons drawn whole, closing around a failed stop, a change of thread, and the picking
// screen's screenshot.

#include "tests/features/computer_use/computer_panel_fixture.h"

#include "testing/fake_node_agent/reply_gate.h"

#include <QPointer>

namespace tolvane::test {
namespace {

// No project and a project with an empty thread count the same: the icon is disabled and a click
// opens nothing.
TEST_F(ComputerPanelTest, TheIconNeedsAThread)
{
    EXPECT_FALSE(icon()->isEnabled());
    QTest::mouseClick(icon(), Qt::LeftButton);
    EXPECT_FALSE(panel());
    selectThread(QString());
    EXPECT_FALSE(icon()->isEnabled());
    selectThread(QStringLiteral("thread-1"));
    EXPECT_TRUE(icon()->isEnabled());
    EXPECT_EQ(button->controlButton()->scope(), kScope);
}

// A change of thread or space is set on the icon there: it is kept, enabled while there is a
// thread, and of the scope in force.
TEST_F(ComputerPanelTest, EachScopeIsSetOnTheSameIcon)
{
    // Becomes null if the icon is destroyed, so the comparison below fails when a new icon has
    // taken its place.
    const QPointer<QToolButton> kept(icon());
    // Covers a direct change between two threads as well as losing the thread and getting it back.
    const struct {
        const char* thread;
        bool enabled;
    } steps[] = {{"thread-1", true}, {"thread-2", true}, {"", false}, {"thread-1", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.thread);
        selectThread(QString::fromLatin1(step.thread));
        // Processing events does not always carry out deleteLater(). Sending the deferred
        // deletions makes sure that an icon marked for deletion is really gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(kept.data(), icon());
        EXPECT_EQ(icon()->isEnabled(), step.enabled);
        const std::optional<QString> thread = button->controlButton()->scope()
            ? std::optional<QString>(button->controlButton()->scope()->thread) : std::nullopt;
        EXPECT_EQ(thread, step.enabled ? std::optional<QString>(QString::fromLatin1(step.thread)) : std::nullopt);
    }
}

// Enabling takes a deliberate choice: nothing is preselected, and a target of unspecified
// isolation can be picked but not enabled.
TEST_F(ComputerPanelTest, PicksATargetWithAKnownIsolationBeforeEnabling)
{
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER, "Browser window with a long name for the list"),
        target("t-2", cu::ISOLATION_UNSPECIFIED, "Old app")}));
    selectThread(QStringLiteral("thread-1"));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));

    auto* targets = find<QComboBox>("target");
    EXPECT_EQ(targets->count(), 2);
    EXPECT_EQ(targets->currentIndex(), -1);
    EXPECT_FALSE(find("enable")->isEnabled());
    EXPECT_TRUE(find("reload")->isEnabled());
    EXPECT_TRUE(environment().isEmpty());
    EXPECT_FALSE(find("stop")->isVisible());

    // Emits the signal of a user's choice without opening the list. This does not move the current
    // index, so the panel has to go by the index the signal carries.
    emit targets->activated(1);
    EXPECT_FALSE(find("enable")->isEnabled());
    EXPECT_EQ(environment(), tolvane::tr(QStringLiteral("llm.computer.environment.unknown")));
    emit targets->activated(0);
    EXPECT_TRUE(find("enable")->isEnabled());
    EXPECT_EQ(environment(), tolvane::tr(QStringLiteral("llm.computer.environment.browser")));
    // The panel sits in an overlay, and it is the overlay that is placed in the window.
    const QRect geometry = panel()->parentWidget()->geometry();
    EXPECT_EQ(geometry.top(), ComputerControlButton::kOverlayInset);
    // QRect::right() is the last column inside the rectangle, hence the extra 1. In a window 800
    // wide, an overlay that ends 12 pixels short has right() at 787, and 800 - 787 - 1 = 12.
    EXPECT_EQ(panel()->window()->width() - geometry.right() - 1, ComputerControlButton::kOverlayInset);
    // The product is cut to whole pixels, not rounded.
    EXPECT_EQ(geometry.height(), int(panel()->window()->height() * ComputerControlButton::kHeightFactor));
    shoot(QStringLiteral("panel_picking"));

    // A reload that no longer lists the selection counts as none.
    computer.listTargets.pushSuccess(targetsReply({target("t-3", cu::ISOLATION_DESKTOP)}));
    // t-1 was the selection until here and the new list holds only t-3. The choice must not pass
    // on to whatever now stands in its place.
    QTest::mouseClick(find("reload"), Qt::LeftButton);
    // The list had two entries, so a count of 1 shows that the new listing has arrived.
    ASSERT_TRUE(pumpUntil([&] { return targets->count() == 1; }));
    EXPECT_EQ(targets->currentIndex(), -1);
    EXPECT_FALSE(find("enable")->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
}

// Every visible button of the panel gets the height it asks for, in both screens, once the
// layouts have taken the last change in.
TEST_F(ComputerPanelTest, ButtonsGetTheHeightTheyAskFor)
{
    // Names each visible button that is lower than its size hint, with actual and wanted height,
    // so that a failure says which one is cut.
    const auto clipped = [this] {
        QStringList names;
        for (QPushButton* b : panel()->findChildren<QPushButton*>()) {
            if (b->isVisibleTo(panel()) && b->height() < b->sizeHint().height())
                names << QStringLiteral("%1 %2/%3").arg(b->objectName()).arg(b->height()).arg(b->sizeHint().height());
        }
        return names;
    };
    selectThread(QStringLiteral("thread-1"));
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_DESKTOP)}));
    // The replies for the whole open are queued beforehand, since the click on enable runs through
    // all of them without a stop.
    computer.enableAndOpen.pushSuccess(sessionReply(session(cu::OWNER_AGENT, cu::ISOLATION_DESKTOP)));
    computer.observe.pushSuccess(observationReply("o-1"));
    computer.getSession.pushSuccess(sessionReply(session(cu::OWNER_AGENT, cu::ISOLATION_DESKTOP)));
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    emit find<QComboBox>("target")->activated(0);
    EXPECT_TRUE(find("enable")->isVisible());
    // Layouts settle through events, so the heights are polled. The list is built again for the
    // message if time runs out.
    EXPECT_TRUE(pumpUntil([&] { return clipped().isEmpty(); })) << "picking: " << clipped().join(u", ").toStdString();
    QTest::mouseClick(find("enable"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("agent"); }));
    EXPECT_TRUE(find("takeover")->isVisible());
    EXPECT_TRUE(pumpUntil([&] { return clipped().isEmpty(); })) << "session: " << clipped().join(u", ").toStdString();
}

// Close is a stop followed by closing, and the second part depends on the first. If the panel went
// away after a failed stop, the user would lose the place from which to try again.
TEST_F(ComputerPanelTest, ClosingStopsFirstAndStaysOpenWhenTheStopFails)
{
    selectThread(QStringLiteral("thread-1"));
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_DESKTOP)}));
    computer.enableAndOpen.pushSuccess(sessionReply(session(cu::OWNER_AGENT, cu::ISOLATION_DESKTOP)));
    computer.observe.pushSuccess(observationReply("o-1"));
    computer.getSession.pushSuccess(sessionReply(session(cu::OWNER_AGENT, cu::ISOLATION_DESKTOP)));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    emit find<QComboBox>("target")->activated(0);
    QTest::mouseClick(find("enable"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("agent"); }));
    EXPECT_FALSE(find<QComboBox>("target")->isVisible());
    EXPECT_TRUE(find("stop")->isVisible());
    EXPECT_TRUE(find("takeover")->isEnabled());
    EXPECT_EQ(environment(), tolvane::tr(QStringLiteral("llm.computer.environment.isolated")));

    // The first Disable is accepted and the second refused, which is enough to make the stop fail.
    computer.disable.pushSuccess({});
    cu::DisabledResponse refused;
    refused.set_failure(cu::FAILURE_PERMISSION);
    computer.disable.pushSuccess(refused);
    QTest::mouseClick(find("close"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("uncertain"); }));
    EXPECT_EQ(computer.disable.requests().size(), 2u);
    // The error comes through the feedback provider and not with the phase, so it gets a wait of
    // its own.
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    // Looks for the text within the message, which may hold more than the reason.
    EXPECT_TRUE(errors.first().contains(tolvane::tr(QStringLiteral("llm.computer.permission")))) << errors.first().toStdString();
    EXPECT_TRUE(panel());

    // The next close stops cleanly and closes.
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    // Closing also works from the uncertain phase and sends a full stop again, so the count goes
    // from 2 to 4.
    QTest::mouseClick(find("close"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !panel(); }));
    EXPECT_EQ(computer.disable.requests().size(), 4u);
}

// Here the panel closes without waiting for the stop, unlike with its close button, because the
// scope it belonged to is no longer in force.
TEST_F(ComputerPanelTest, AnotherThreadClosesThePanelAndDisablesItsSession)
{
    selectThread(QStringLiteral("thread-1"));
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER)}));
    computer.enableAndOpen.pushSuccess(sessionReply(session(cu::OWNER_AGENT, cu::ISOLATION_BROWSER)));
    computer.observe.pushSuccess(observationReply("o-1"));
    computer.getSession.pushSuccess(sessionReply(session(cu::OWNER_AGENT, cu::ISOLATION_BROWSER)));
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    emit find<QComboBox>("target")->activated(0);
    QTest::mouseClick(find("enable"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("agent"); }));

    selectThread(QStringLiteral("thread-2"));
    // The panel has to be gone as soon as the change is taken in, while the two Disables may
    // follow in the background.
    EXPECT_FALSE(panel());
    ASSERT_TRUE(pumpUntil([&] { return computer.disable.requests().size() == 2; }));
    // The request must name the thread the session was opened for, not the one just selected.
    EXPECT_EQ(computer.disable.requests().at(0).thread_id(), "thread-1");
}

// After a refused enable there is no session to take over, yet the request was sent and the phase
// is uncertain. Stop is the way back to picking.
TEST_F(ComputerPanelTest, AnEnableThatFailedEarlyOffersOnlyStop)
{
    selectThread(QStringLiteral("thread-1"));
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER)}));
    cu::SessionResponse refused;
    // The refusal ends the open at its first reply, so no observation or session reply is
    // scripted.
    refused.set_failure(cu::FAILURE_ACCESS);
    computer.enableAndOpen.pushSuccess(refused);
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    emit find<QComboBox>("target")->activated(0);
    QTest::mouseClick(find("enable"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("uncertain"); }));
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(errors.first().contains(tolvane::tr(QStringLiteral("llm.computer.access"))));
    EXPECT_TRUE(find("stop")->isVisible());
    EXPECT_FALSE(find("takeover")->isVisible());
    EXPECT_FALSE(find("enable")->isVisible());

    QTest::mouseClick(find("stop"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    EXPECT_TRUE(find<QComboBox>("target")->isVisible());
    // Only one listing was scripted, so the target shown after the stop comes from the list kept
    // in the state.
    EXPECT_EQ(find<QComboBox>("target")->count(), 1);
}

} // namespace
} // namespace tolvane::test
