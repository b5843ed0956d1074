// The preview on its own: which controls a state enables, and the bare actions it builds from a
// press on the screenshot, the URL field and the text field.

#include "features/computer_use/presentation/computer_preview.h"
#include "features/computer_use/presentation/computer_screenshot.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/theme/app_theme.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Encodes a real picture, so that the preview's own decoding is tested. The result is a
// std::string because that is how protobuf takes bytes.
std::string pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The owner follows from the phase: the user for the user phase, the agent for any other. Width
// and height are what the observation claims and are independent of the encoded picture, so a case
// can claim a width of 0 for a valid PNG.
ComputerState stateOf(ComputerPhase phase, cu::Isolation isolation, std::string data, unsigned width = 64,
    unsigned height = 48)
{
    ComputerState state;
    state.phase = phase;
    cu::Session session;
    session.set_session_id("s-1");
    session.set_owner(phase == ComputerPhase::user ? cu::OWNER_USER : cu::OWNER_AGENT);
    session.set_isolation(isolation);
    state.session = session;
    auto observation = std::make_shared<cu::Observation>();
    observation->set_observation_id("o-1");
    observation->mutable_image()->set_width(width);
    observation->mutable_image()->set_height(height);
    observation->mutable_image()->set_data(std::move(data));
    state.observation = observation;
    return state;
}

class ComputerPreviewTest : public ::testing::Test {
protected:
    template <class W = QPushButton>
    W* find(const char* name)
    {
        return preview->findChild<W*>(MCPDebugKeys::computer(QString::fromLatin1(name)));
    }

    std::vector<cu::Action> sent;
    // Stands in for the controller: it records the action and finishes without suspending, so a
    // test can count actions right after a click.
    ComputerPreview* preview = new ComputerPreview([this](cu::Action action) -> QCoro::Task<void> {
        sent.push_back(std::move(action));
        co_return;
    });
    ThemedPlacement placed{preview, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

TEST_F(ComputerPreviewTest, ABrowserSessionOfTheUserSendsEveryKindOfAction)
{
    preview->setState(stateOf(ComputerPhase::user, cu::ISOLATION_BROWSER, pngOf(64, 48)));
    ComputerScreenshot* shot = find<ComputerScreenshot>("preview");
    ASSERT_TRUE(shot && shot->isVisible());
    // Decoding does not finish within setState(), so the picture is awaited before anything is
    // pressed on it.
    ASSERT_TRUE(pumpUntil([&] { return !shot->picture().isNull(); }));

    // The URL is trimmed and the text is not. Three spaces still send a navigation, with an empty
    // URL, while the spaces around hi arrive as typed.
    find<QLineEdit>("url")->setText(QStringLiteral("   "));
    QTest::mouseClick(find("navigate"), Qt::LeftButton);
    find<QLineEdit>("text")->setText(QStringLiteral("  hi "));
    QTest::mouseClick(find("type"), Qt::LeftButton);
    QTest::mouseClick(find("enter"), Qt::LeftButton);
    // 200 by 150 has the same 4:3 shape as the 64 by 48 picture, so the picture fills the widget
    // without margins. The press at 100, 75 then gives 100 / 200 = 0.5 and 75 / 150 = 0.5.
    shot->resize(200, 150);
    QTest::mouseClick(shot, Qt::LeftButton, {}, QPoint(100, 75));
    // A right press sends nothing, which is why four actions are expected from five clicks.
    QTest::mouseClick(shot, Qt::RightButton, {}, QPoint(10, 10));

    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].kind(), cu::ACTION_KIND_NAVIGATE);
    EXPECT_EQ(sent[0].location().url(), "");
    EXPECT_EQ(sent[1].kind(), cu::ACTION_KIND_TYPE_TEXT);
    EXPECT_EQ(sent[1].keyboard().text(), "  hi ");
    EXPECT_EQ(sent[2].kind(), cu::ACTION_KIND_KEY_CHORD);
    ASSERT_EQ(sent[2].keyboard().keys_size(), 1);
    EXPECT_EQ(sent[2].keyboard().keys(0), "ENTER");
    const cu::Action& click = sent[3];
    EXPECT_EQ(click.kind(), cu::ACTION_KIND_CLICK);
    EXPECT_DOUBLE_EQ(click.pointer().at().x(), 0.5);
    EXPECT_DOUBLE_EQ(click.pointer().at().y(), 0.5);
    EXPECT_EQ(click.pointer().button(), cu::BUTTON_LEFT);
    EXPECT_FALSE(click.pointer().has_to());
    EXPECT_EQ(click.pointer().click_count(), 0u);
    // The preview leaves both ids empty; the controller fills them in when it performs the action.
    for (const cu::Action& action : sent) {
        EXPECT_TRUE(action.action_id().empty());
        EXPECT_TRUE(action.observation_id().empty());
    }
}

// Navigation, typing and presses are separate permissions, and whether the picture shows is a
// fourth matter. A missing picture takes neither navigation nor typing away from the user.
TEST_F(ComputerPreviewTest, EnablesByPhaseAndIsolation)
{
    struct Case {
        const char* name;
        ComputerState state;
        // shot is whether the screenshot is visible, presses whether a click on it sends an
        // action. They differ for the agent's session, which the user can watch but not click.
        bool navigate, type, shot, presses;
    };
    const std::string png = pngOf(32, 32);
    const std::vector<Case> cases = {
        {"shared desktop, user", stateOf(ComputerPhase::user, cu::ISOLATION_SHARED_DESKTOP, png), false, false, true,
            true},
        {"isolated desktop, user", stateOf(ComputerPhase::user, cu::ISOLATION_DESKTOP, png), false, true, true, true},
        {"browser, agent", stateOf(ComputerPhase::agent, cu::ISOLATION_BROWSER, png), false, false, true, false},
        {"no width", stateOf(ComputerPhase::user, cu::ISOLATION_BROWSER, png, 0, 32), true, true, false, false},
        {"no bytes", stateOf(ComputerPhase::user, cu::ISOLATION_BROWSER, ""), true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One preview goes through all cases, so the actions of the case before have to be
        // cleared.
        sent.clear();
        preview->setState(c.state);
        EXPECT_EQ(find<QLineEdit>("url")->isEnabled(), c.navigate);
        EXPECT_EQ(find("navigate")->isEnabled(), c.navigate);
        EXPECT_EQ(find<QLineEdit>("text")->isEnabled(), c.type);
        EXPECT_EQ(find("type")->isEnabled(), c.type);
        EXPECT_EQ(find("enter")->isEnabled(), c.type);
        ComputerScreenshot* shot = find<ComputerScreenshot>("preview");
        EXPECT_EQ(shot->isVisible(), c.shot);
        if (c.shot) {
            QTest::mouseClick(shot, Qt::LeftButton, {}, QPoint(1, 1));
            EXPECT_EQ(sent.size(), c.presses ? 1u : 0u);
        }
    }
}

// The size claimed is valid and there are bytes, so the preview cannot tell beforehand that
// decoding will fail. The screenshot stays visible to show that, unlike with no bytes at all,
// where it is hidden.
TEST_F(ComputerPreviewTest, UndecodableBytesShowTheFailureInThePicturesPlace)
{
    preview->setState(stateOf(ComputerPhase::user, cu::ISOLATION_BROWSER, "not an image"));
    ComputerScreenshot* shot = find<ComputerScreenshot>("preview");
    ASSERT_TRUE(pumpUntil([&] { return shot->decodeFailed(); }));
    EXPECT_TRUE(shot->isVisible());
}

} // namespace
} // namespace tolvane::test
