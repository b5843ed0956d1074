/*
 * Checks the frame of a video page, its processing overlay and the progress card on their own,
 * with no page or service behind them. The fixture builds a frame around a run button and a line
 * edit and places it in a themed window; the tests then resize it, switch processing on and off
 * and read the state back. Layout, focus changes and deferred deletions arrive through the event
 * loop, so events have to be pumped before such results are read.
 */
#include "features/video/presentation/widgets/processing_focus_boundary.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_tool_layout.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"
#include "core/widgets/button_busy_icon.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The button and field pointers are null until makeFrame has run. They point at widgets handed to
// the frame, so they are good only as long as the frame keeps those widgets.
class VideoToolLayoutTest : public ::testing::Test {
protected:
    VideoToolLayout* makeFrame()
    {
        button = new ToolRunButton(QStringLiteral("开始裁剪"), QStringLiteral("content_cut"), Qt::blue);
        auto* frame = new VideoToolLayout({QStringLiteral("裁剪视频"), QStringLiteral("说明"), QStringLiteral("content_cut"),
                                           Qt::blue, button, {}, std::nullopt});
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("settings_field"));
        frame->setBlocks(new QWidget, nullptr, field);
        placed = std::make_unique<test::ThemedPlacement>(frame, theme);
        return frame;
    }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
    ToolRunButton* button = nullptr;
    QLineEdit* field = nullptr;
};

TEST_F(VideoToolLayoutTest, TheSidePanelStartsAt900AndKeepsItsWidthLimits)
{
    test::allowShownData({QStringLiteral("开始裁剪"), QStringLiteral("裁剪视频"), QStringLiteral("说明")});
    VideoToolLayout* frame = makeFrame();
    // Pairs of window width and expected panel width, with 0 for no panel. The numbers fit 30
    // percent of the width held between 300 and 380: 900 gives 270 and is raised to 300, 1100
    // gives 330, and 1500 gives 450 and is cut to 380.
    const std::vector<std::pair<int, double>> cases{{899, 0}, {900, 300}, {1500, 380}, {1100, 330}};
    for (const auto& [width, panel] : cases) {
        frame->window()->resize(width, 800);
        QCoreApplication::processEvents();
        // A window may refuse a size, for instance because of a minimum width. The panel checks
        // mean something only if the frame really got the width of the case.
        ASSERT_EQ(frame->width(), width);
        EXPECT_EQ(frame->usesSidePanel(), panel > 0) << width;
        EXPECT_DOUBLE_EQ(frame->sidePanelWidth(), panel) << width;
        // The process button stays in view: in the side panel or under the scrolling column.
        EXPECT_TRUE(button->isVisible()) << width;
    }
}

TEST_F(VideoToolLayoutTest, TheOverlayBlocksThePageAndEscapeCancelsOnEveryPress)
{
    test::allowShownData({QStringLiteral("开始裁剪"), QStringLiteral("裁剪视频"), QStringLiteral("说明")});
    VideoToolLayout* frame = makeFrame();
    frame->window()->resize(1000, 800);
    int cancels = 0;
    frame->setProcessing(true, [&] { ++cancels; });
    button->setProcessing(true);
    // The button has an action and still must be disabled, so processing outranks the action.
    button->setAction([] {});
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("Processing..."));
    EXPECT_TRUE(button->busyIcon()->isBusy());
    EXPECT_FALSE(frame->backButton()->isVisible());
    ASSERT_NE(frame->processingCard(), nullptr);
    auto* cancel = frame->processingCard()->findChild<QPushButton*>(QStringLiteral("video_full_cancel_processing"));
    ASSERT_NE(cancel, nullptr);
    QWidget* overlay = frame->boundary()->overlay();
    QTest::keyClick(overlay, Qt::Key_Escape);
    // The last argument marks the press as an auto-repeat, as from a key held down. It counts as a
    // cancel too: one on the overlay, one repeated and one on the cancel button make 3.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(overlay, &repeat);
    QTest::keyClick(cancel, Qt::Key_Escape);
    EXPECT_EQ(cancels, 3);
    // Escape with Shift is a different key combination and leaves the count at 3.
    QTest::keyClick(overlay, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(cancels, 3);
    cancel->click();
    EXPECT_EQ(cancels, 4);

    frame->setProcessing(false, {});
    EXPECT_EQ(frame->boundary()->overlay(), nullptr);
    EXPECT_TRUE(frame->backButton()->isVisible());
    // Without a cancel action there is neither a button nor an Escape binding.
    frame->setProcessing(true, {});
    EXPECT_EQ(frame->processingCard()->findChild<QPushButton*>(QStringLiteral("video_full_cancel_processing")), nullptr);
    // With no cancel action the press has nothing to call, so the count stays at the 4 reached
    // above.
    QTest::keyClick(frame->boundary()->overlay(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 4);
    frame->setProcessing(false, {});
}

// The card narrows with the overlay's width, keeping its parts: a width comes with a resize,
// which can arrive while one of them is inside its own show.
TEST_F(VideoToolLayoutTest, TheCardNarrowsWithTheWidth)
{
    ProcessingCard card(Qt::blue, QStringLiteral("Processing..."), [] {});
    // A QPointer turns null when its widget is destroyed, so the second assertion below fails if
    // the card rebuilds its parts instead of resizing them.
    const QPointer<QPushButton> cancel = card.findChild<QPushButton*>(QStringLiteral("video_full_cancel_processing"));
    const QPointer<CircularProgress> spinner = card.findChild<CircularProgress*>();
    ASSERT_TRUE(cancel && spinner);
    card.layoutFor(500);
    EXPECT_TRUE(card.isCompact());
    EXPECT_EQ(card.maximumWidth(), 460);
    EXPECT_DOUBLE_EQ(spinner->diameter(), 48);
    // An infinite width stands for no limit from outside, so the card takes its wide form, 560 at
    // most instead of 460.
    card.layoutFor(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(card.isCompact());
    EXPECT_EQ(card.maximumWidth(), 560);
    // Parts dropped with deleteLater would still be alive here; delivering the deferred deletions
    // first makes the pointer check meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(cancel && spinner);
    EXPECT_DOUBLE_EQ(spinner->diameter(), 60);
    EXPECT_EQ(card.layout()->contentsMargins().left(), 32);
}

TEST_F(VideoToolLayoutTest, FocusGoesBackToTheFieldThatHadItUnlessItWentAway)
{
    test::allowShownData({QStringLiteral("开始裁剪"), QStringLiteral("裁剪视频"), QStringLiteral("说明")});
    VideoToolLayout* frame = makeFrame();
    frame->window()->resize(1000, 800);
    frame->window()->activateWindow();
    // A widget gets keyboard focus only in an active window, so without this wait the focus checks
    // would time out.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    field->setFocus();
    ASSERT_TRUE(test::pumpUntil([&] { return field->hasFocus(); }));

    frame->setProcessing(true, [] {});
    EXPECT_FALSE(field->isEnabled());
    // The field is disabled while processing and cannot keep the focus, so the overlay takes it,
    // which is also where Escape has to arrive.
    ASSERT_TRUE(test::pumpUntil([&] { return QApplication::focusWidget() == frame->boundary()->overlay(); }));
    frame->setProcessing(false, {});
    ASSERT_TRUE(test::pumpUntil([&] { return field->hasFocus(); }));

    frame->setProcessing(true, [] {});
    ASSERT_TRUE(test::pumpUntil([&] { return !field->hasFocus(); }));
    // The replacement happens while the overlay is up and the old field is still remembered. The
    // fixture's field pointer must not be used after this line.
    frame->setBlocks(new QWidget, nullptr, new QWidget);  // the field goes
    frame->setProcessing(false, {});
    QCoreApplication::processEvents();
    // A second round lets work queued during the first run before the check.
    QCoreApplication::processEvents();
    // The remembered focus must have become null, not a pointer to a widget that is gone.
    EXPECT_EQ(frame->boundary()->rememberedFocus(), nullptr);
}

}  // namespace
}  // namespace tolvane
