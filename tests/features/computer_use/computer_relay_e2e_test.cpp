// The whole road: the panel, the controller and the gateway against the relay, which serves the
// session from the computer driver with the simulated desktop. Enable, observe, take over, click on
// the screenshot, the driver's receipt back, stop.

#include "tests/features/computer_use/computer_panel_fixture.h"

#include "features/computer_use/presentation/computer_preview.h"
#include "features/computer_use/presentation/computer_screenshot.h"

#include "testing/fake_computer/computer_relay_service.h"

#include <QLineEdit>

namespace tolvane::test {
namespace {

// Drives one session from start to stop through the panel's own widgets, with a relay registered
// on the test server that is handed the path of a driver program. That path is built from
// TOLVANE_TEST_BIN_DIR, or from the test binary's own directory when the variable is unset. Each
// step clicks a widget and then pumps events until the phase text or the relay's record shows the
// result, so a step relies on the state the one before it left.
std::string driverProgram()
{
    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR", QCoreApplication::applicationDirPath());
    return (dir + QStringLiteral("/computer-test-driver")).toStdString();
}

class ComputerRelayTest : public ComputerPanelTest {
protected:
    grpc::Service* service() override { return &relay; }

    ComputerRelayService relay{driverProgram()};
};

TEST_F(ComputerRelayTest, DrivesTheSimulatedDesktopFromThePanel)
{
    selectThread(QStringLiteral("thread-1"));
    openPanel();
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    // Qt emits activated for a user's choice and not for a programmatic setCurrentIndex, so the
    // test emits it itself for the first target.
    emit find<QComboBox>("target")->activated(0);
    QTest::mouseClick(find("enable"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("agent"); })) << phaseText().toStdString();
    EXPECT_TRUE(relay.driverRunning());
    EXPECT_EQ(environment(), tolvane::tr(QStringLiteral("llm.computer.environment.shared")));

    QTest::mouseClick(find("takeover"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("user"); }));
    ComputerScreenshot* shot = find<ComputerScreenshot>("preview");
    ASSERT_TRUE(shot && shot->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return !shot->picture().isNull(); }));
    EXPECT_FALSE(find<QLineEdit>("url")->isEnabled());
    EXPECT_FALSE(find<QLineEdit>("text")->isEnabled());
    shoot(QStringLiteral("panel_user"));

    const QSizeF box = shot->size();
    const QPoint at(shot->width() / 4, shot->height() / 2);
    QTest::mouseClick(shot, Qt::LeftButton, {}, at);
    ASSERT_TRUE(pumpUntil([&] { return relay.receipts().size() == 1; }));
    // A receipt at the relay does not mean the panel has taken it in, so the phase is awaited as
    // well before the controller's state is read below.
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("user"); }));
    EXPECT_EQ(relay.receipts().front().outcome(), cu::OUTCOME_EXECUTED);
    const cu::Action click = relay.executedActions().front();
    EXPECT_EQ(click.kind(), cu::ACTION_KIND_CLICK);
    // Integer division rounds the point, so the expected fraction comes from the point itself, not
    // from 1/4: a width of 401 gives x = 100, and 100 / 401 is about 0.2494.
    EXPECT_NEAR(click.pointer().at().x(), at.x() / box.width(), 1e-9);
    EXPECT_NEAR(click.pointer().at().y(), at.y() / box.height(), 1e-9);
    EXPECT_EQ(click.ownership_revision(), 7u);
    EXPECT_FALSE(click.observation_id().empty());
    // The panel shows the observation taken after the click.
    EXPECT_NE(controller().state().observation->observation_id(), click.observation_id());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    QTest::mouseClick(find("stop"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return phaseText() == phaseOf("ready"); }));
    EXPECT_FALSE(relay.driverRunning());
    EXPECT_EQ(relay.disables(), 2);
}

} // namespace
} // namespace tolvane::test
