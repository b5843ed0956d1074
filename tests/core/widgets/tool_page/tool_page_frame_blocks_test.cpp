#include "core/widgets/tool_page/overlay_focus_boundary.h"
#include "core/widgets/tool_page/run_wait_card.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/theme/app_theme.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The overlay's words, as a family gives them (keys no table holds, so that their fallbacks show).
ToolRunOverlayTexts overlayTexts()
{
    return {.message = {"test.overlay.message", "Processing..."},
            .note = {"test.overlay.note", "No live progress"},
            .cancelLabel = {"test.overlay.cancel", "Cancel waiting"}};
}

const QString kCancelKey = QStringLiteral("tool_page_run_wait_cancel");

class ToolPageFrameBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::allowShownData({QStringLiteral("开始裁剪"), QStringLiteral("裁剪视频"), QStringLiteral("说明"),
                              QStringLiteral("Processing..."), QStringLiteral("No live progress"),
                              QStringLiteral("Cancel waiting")});
    }

    // A frame with blocks and an overlay that follows `run`.
    ToolPageFrame* makeFrame(ToolRunBase* run = nullptr)
    {
        button = new ToolRunButton(QStringLiteral("开始裁剪"), QStringLiteral("content_cut"), fixedColor(Qt::blue));
        auto* frame = new ToolPageFrame({.title = QStringLiteral("裁剪视频"),
                                         .glyph = QStringLiteral("content_cut"),
                                         .bottomBar = new ToolRunBar({.button = button, .run = run}),
                                         .accent = fixedColor(Qt::blue),
                                         .description = QStringLiteral("说明"),
                                         .blocks = true,
                                         .runOverlay = true,
                                         .runOverlayTexts = overlayTexts(),
                                         .run = run});
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("settings_field"));
        file = new QWidget;
        frame->setBlocks(file, nullptr, field);
        placed = std::make_unique<test::ThemedPlacement>(frame, theme);
        return frame;
    }

    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    std::unique_ptr<test::ThemedPlacement> placed;
    ToolRunButton* button = nullptr;
    QLineEdit* field = nullptr;
    QWidget* file = nullptr;
};

// The side panel takes the settings and the run bar from 900 wide, within its width limits; the
// form is taken in place as the width crosses, back and forth: the same blocks move.
TEST_F(ToolPageFrameBlocksTest, TheSidePanelStartsAt900AndTakesTheSameBlocksEachWay)
{
    ToolPageFrame* frame = makeFrame();
    const QPointer<QWidget> side = frame->findChild<QWidget*>(QStringLiteral("tool_page_side_panel"));
    ASSERT_TRUE(side);
    const QPointer<QLineEdit> settings = field;
    const QPointer<QWidget> chosen = file;
    const std::vector<std::pair<int, double>> cases{{899, 0}, {900, 300}, {1500, 380}, {1100, 330}, {640, 0}, {1000, 300}};
    for (const auto& [width, panel] : cases) {
        frame->window()->resize(width, 800);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frame->width(), width);
        ASSERT_TRUE(settings && chosen) << width;
        EXPECT_EQ(frame->blocks()->usesSidePanel(), panel > 0) << width;
        EXPECT_DOUBLE_EQ(frame->blocks()->sidePanelWidth(), panel) << width;
        EXPECT_EQ(side->isAncestorOf(settings), panel > 0) << width;
        EXPECT_EQ(side->isAncestorOf(frame->bottomBar()), panel > 0) << width;
        EXPECT_FALSE(side->isAncestorOf(chosen)) << width;
        EXPECT_TRUE(settings->isVisible()) << width;
        // The process button stays in view: in the side panel or under the scrolling column.
        EXPECT_TRUE(button->isVisible()) << width;
    }
}

// A run whose work waits for the test.
struct HeldRun {
    explicit HeldRun(ToolRunCancel cancel)
    {
        promise.start();
        run = new ToolRun<int>({.texts = {.start = QStringLiteral("开始裁剪"), .glyph = QStringLiteral("content_cut")},
                                .cancel = cancel,
                                .prepare = [this]() -> std::optional<ToolRunJob<int>> {
                                    return ToolRunJob<int>{.work = [this, future = promise.future()](ToolRunContext work) -> QCoro::Task<int> {
                                        context = work;
                                        co_await QFuture<void>(future);
                                        co_return 1;
                                    }};
                                }},
                               &owner);
    }
    ~HeldRun() { promise.finish(); }

    QObject owner;
    QPromise<void> promise;
    ToolRun<int>* run = nullptr;
    // What the work is given, for a test to tell its progress through.
    std::optional<ToolRunContext> context;
};

// The overlay blocks the page while the run goes, with the page's own words; Escape on it (held
// down too) or on its cancel, and the cancel's click, each cancel the run, and the overlay goes
// with it. The overlay and its cancel are made for the first run and shown again for each after
// it: none is deleted, the cancel that was pressed least of all.
TEST_F(ToolPageFrameBlocksTest, TheOverlayBlocksThePageAndEscapeOrItsCancelEndsTheRun)
{
    HeldRun held(ToolRunCancel::abandon);
    ToolPageFrame* frame = makeFrame(held.run);
    frame->window()->resize(1000, 800);
    const struct {
        const char* name;
        std::function<void(QWidget* overlay, QPushButton* cancel)> press;
    } presses[] = {
        {"Escape", [](QWidget* overlay, QPushButton*) { QTest::keyClick(overlay, Qt::Key_Escape); }},
        {"Escape held down",
         [](QWidget* overlay, QPushButton*) {
             QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
             QApplication::sendEvent(overlay, &repeat);
         }},
        {"Escape on the cancel", [](QWidget*, QPushButton* cancel) { QTest::keyClick(cancel, Qt::Key_Escape); }},
        {"a click on the cancel", [](QWidget*, QPushButton* cancel) { cancel->click(); }},
    };
    QPointer<QWidget> firstOverlay;
    QPointer<QPushButton> firstCancel;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(held.run->start());
        ASSERT_TRUE(test::pumpUntil([&] { return held.run->status().isBusy(); }));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->text(), QStringLiteral("Processing..."));
        EXPECT_TRUE(button->busyIcon()->isBusy());
        EXPECT_FALSE(frame->backButton()->isVisible());
        ASSERT_NE(frame->waitCard(), nullptr);
        const QPointer<QPushButton> cancel = frame->waitCard()->findChild<QPushButton*>(kCancelKey);
        ASSERT_TRUE(cancel);
        const QPointer<QWidget> overlay = frame->overlayBoundary()->overlay();
        ASSERT_TRUE(overlay);
        if (!firstOverlay) {
            firstOverlay = overlay;
            firstCancel = cancel;
        }
        EXPECT_EQ(overlay.data(), firstOverlay.data()) << "the overlay of the first run";
        EXPECT_EQ(cancel.data(), firstCancel.data()) << "the cancel of the first run";
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_EQ(overlay->accessibleName(), QStringLiteral("Processing..."));
        QTest::keyClick(overlay, Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(held.run->status().isBusy()) << "Shift+Escape cancels nothing";

        p.press(overlay, cancel);
        EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelled);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(cancel && overlay) << "kept for the next run";
        EXPECT_FALSE(overlay->isVisible());
        EXPECT_EQ(frame->overlayBoundary()->overlay(), nullptr);
        EXPECT_TRUE(frame->backButton()->isVisible());
    }
}

// A wait that moves through its phases while the overlay stands (adopting, queued, running,
// cancelling): the same card takes each step the work tells as its words, and a step told blank
// brings back the overlay's own message.
TEST_F(ToolPageFrameBlocksTest, TheStandingOverlayTakesEachStepTheRunTells)
{
    test::allowShownData({QStringLiteral("Adopting"), QStringLiteral("Queued"), QStringLiteral("Running"), QStringLiteral("Cancelling")});
    HeldRun held(ToolRunCancel::abandon);
    ToolPageFrame* frame = makeFrame(held.run);
    frame->window()->resize(1000, 800);
    ASSERT_TRUE(held.run->start());
    ASSERT_TRUE(test::pumpUntil([&] { return held.run->status().isBusy() && held.context.has_value(); }));
    const QPointer<RunWaitCard> card = frame->waitCard();
    const QPointer<QWidget> overlay = frame->overlayBoundary()->overlay();
    ASSERT_TRUE(card && overlay);
    EXPECT_EQ(card->findChild<ElidedLabel*>()->text(), QStringLiteral("Processing..."));
    for (const char* words : {"Adopting", "Queued", "Running", "Cancelling", ""}) {
        SCOPED_TRACE(words);
        held.context->setProgress(std::nullopt, QString::fromLatin1(words));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString shown = *words ? QString::fromLatin1(words) : QStringLiteral("Processing...");
        ASSERT_EQ(frame->waitCard(), card.data());
        ASSERT_EQ(frame->overlayBoundary()->overlay(), overlay.data());
        EXPECT_EQ(card->findChild<ElidedLabel*>()->text(), shown);
        EXPECT_EQ(overlay->accessibleName(), shown);
        EXPECT_NE(card->findChild<QPushButton*>(kCancelKey), nullptr);
    }
    held.run->cancel();
    EXPECT_EQ(frame->overlayBoundary()->overlay(), nullptr);
}

// Following a run, the overlay stands exactly while it is busy; its cancel, when the run offers
// one, ends the run, and without one the card has no button.
TEST_F(ToolPageFrameBlocksTest, TheOverlayFollowsARunAndItsCancel)
{
    for (const ToolRunCancel mode : {ToolRunCancel::abandon, ToolRunCancel::none}) {
        HeldRun held(mode);
        ToolPageFrame* frame = makeFrame(held.run);
        frame->window()->resize(1000, 800);
        EXPECT_EQ(frame->overlayBoundary()->overlay(), nullptr);
        ASSERT_TRUE(held.run->start());
        ASSERT_TRUE(test::pumpUntil([&] { return held.run->status().isBusy(); }));
        ASSERT_NE(frame->waitCard(), nullptr);
        EXPECT_FALSE(frame->backButton()->isVisible());
        auto* cancel = frame->waitCard()->findChild<QPushButton*>(kCancelKey);
        if (mode == ToolRunCancel::none) {
            EXPECT_EQ(cancel, nullptr);
            QTest::keyClick(frame->overlayBoundary()->overlay(), Qt::Key_Escape);
            EXPECT_TRUE(held.run->status().isBusy()) << "Escape without a cancel";
            held.promise.finish();
        } else {
            ASSERT_NE(cancel, nullptr);
            cancel->click();
            EXPECT_EQ(held.run->status().phase, ToolRunPhase::cancelled);
        }
        ASSERT_TRUE(test::pumpUntil([&] { return !held.run->status().isBusy(); }));
        EXPECT_EQ(frame->overlayBoundary()->overlay(), nullptr);
        EXPECT_TRUE(frame->backButton()->isVisible());
        placed.reset();
    }
}

// The card narrows with the overlay's width, keeping its parts: a width comes with a resize,
// which can arrive while one of them is inside its own show.
TEST(RunWaitCard, NarrowsWithTheWidth)
{
    RunWaitCard card({.accent = Qt::blue, .message = QStringLiteral("Processing..."), .onCancel = [] {}});
    const QPointer<QPushButton> cancel = card.findChild<QPushButton*>(kCancelKey);
    const QPointer<CircularProgress> spinner = card.findChild<CircularProgress*>();
    ASSERT_TRUE(cancel && spinner);
    card.layoutFor(500);
    EXPECT_TRUE(card.isCompact());
    EXPECT_EQ(card.maximumWidth(), 460);
    EXPECT_DOUBLE_EQ(spinner->diameter(), 48);
    card.layoutFor(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(card.isCompact());
    EXPECT_EQ(card.maximumWidth(), 560);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(cancel && spinner);
    EXPECT_DOUBLE_EQ(spinner->diameter(), 60);
    EXPECT_EQ(card.layout()->contentsMargins().left(), 32);
}

TEST_F(ToolPageFrameBlocksTest, FocusGoesBackToTheFieldThatHadItUnlessItWentAway)
{
    HeldRun held(ToolRunCancel::abandon);
    ToolPageFrame* frame = makeFrame(held.run);
    frame->window()->resize(1000, 800);
    frame->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->window()));
    field->setFocus();
    ASSERT_TRUE(test::pumpUntil([&] { return field->hasFocus(); }));

    ASSERT_TRUE(held.run->start());
    EXPECT_FALSE(field->isEnabled());
    ASSERT_TRUE(test::pumpUntil([&] { return QApplication::focusWidget() == frame->overlayBoundary()->overlay(); }));
    held.run->cancel();
    ASSERT_TRUE(test::pumpUntil([&] { return field->hasFocus(); }));

    ASSERT_TRUE(held.run->start());
    ASSERT_TRUE(test::pumpUntil([&] { return !field->hasFocus(); }));
    frame->setBlocks(new QWidget, nullptr, new QWidget);  // the field goes
    held.run->cancel();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->overlayBoundary()->rememberedFocus(), nullptr);
}

}  // namespace
}  // namespace tolvane
