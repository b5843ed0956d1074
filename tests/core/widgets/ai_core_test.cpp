/*
 * Pins down the numbers behind the AI core emblem and the behaviour of the power glass shell. Pure
 * functions turn a state and an intensity into a playback speed and a frame of lit points; the
 * controller turns the speed into an animation period, and the widget decides whether that
 * animation may run. Tests move animations by setting their current time instead of waiting, so
 * exact positions can be checked. Values measured against a running animation get a small
 * tolerance.
 */
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/ai_core/ai_core_controller.h"
#include "core/widgets/ai_core/ai_core_presentation.h"
#include "core/widgets/ai_core/ai_core_widget.h"
#include "core/widgets/power/power_glass_shell.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace tolvane {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

// Success and error play at speed 1 whatever the intensity. For the other states tested, a base
// speed (0.65 idle, 1.65 executing) is multiplied by 0.75 + 1.25 × intensity, with the intensity
// held to 0..1. Idle at 0.4 gives 0.75 + 0.5 = 1.25; 7 counts as 1 and gives 2; -1 counts as 0 and
// gives 0.75.
TEST(AiCoreMotion, PlaybackSpeed)
{
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::success, 0), 1.0);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::success, 1), 1.0);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::error, 0.7), 1.0);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::idle, 0), 0.65 * 0.75);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::idle, 1), 0.65 * 2);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::idle, 0.4), 0.65 * 1.25);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::executing, 7), 1.65 * 2);
    EXPECT_DOUBLE_EQ(playbackSpeedFor(AiCoreState::executing, -1), 1.65 * 0.75);
}

TEST(AiCoreMotion, LitPointsAndHeat)
{
    const auto cold = signalFrameFor(AiCoreState::idle, 0, 0);
    // The bottom row has 3 lit points at intensity 0 and up to 5 more as it rises, 8 at full. The
    // lit value depends on the state: 72 for idle, 88 for thinking, 100 for executing.
    EXPECT_EQ(std::count(cold.bottom.begin(), cold.bottom.end(), 72), 3);
    EXPECT_EQ(cold.heatGlowOpacity, 0);
    EXPECT_EQ(cold.heatColor.rgba(), 0xFF625DFFu);
    // One point lit on each side, the right side two positions ahead.
    EXPECT_EQ(cold.left, (std::array<int, 4>{72, 0, 0, 0}));
    EXPECT_EQ(cold.right, (std::array<int, 4>{0, 0, 72, 0}));
    // A twentieth of the loop moves the lit point one place: left goes from index 0 to 1, right
    // from 2 to 3.
    const auto next = signalFrameFor(AiCoreState::idle, 0, 0.05);  // phase 1
    EXPECT_EQ(next.left, (std::array<int, 4>{0, 72, 0, 0}));
    EXPECT_EQ(next.right, (std::array<int, 4>{0, 0, 0, 72}));

    const auto hot = signalFrameFor(AiCoreState::executing, 1, 0.5);
    EXPECT_EQ(std::count(hot.bottom.begin(), hot.bottom.end(), 100), 8);
    EXPECT_EQ(hot.left, (std::array<int, 4>{100, 100, 100, 100}));
    EXPECT_EQ(hot.heatGlowOpacity, 88);
    EXPECT_EQ(hot.heatColor.rgba(), 0xFFE77AABu);
    // Halves round away from zero: 5 × 0.5 = 2.5 → 3, so 6 bottom points.
    const auto half = signalFrameFor(AiCoreState::thinking, 0.5, 0);
    EXPECT_EQ(std::count(half.bottom.begin(), half.bottom.end(), 88), 6);
    // The glow grows in proportion to the intensity: 88 × 0.5 = 44, against 88 at full and 0 when
    // cold.
    EXPECT_EQ(half.heatGlowOpacity, 44);
    // Full intensity is passed on purpose: an unavailable core stays dark all the same.
    EXPECT_EQ(signalFrameFor(AiCoreState::unavailable, 1, 0).left, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(AiCoreController, PeriodsAndLooping)
{
    AiCoreController controller;
    // The controller has a length of 20 seconds to work with before a composition is attached;
    // afterwards the composition's own length counts.
    EXPECT_EQ(controller.referenceDuration(), seconds(20));
    controller.attachComposition(seconds(10));
    controller.play(AiCoreState::executing, true, 0);
    // The period is the length divided by the speed: 10 s / (1.65 × 0.75 = 1.2375) is about 8.08
    // s, rounded to whole microseconds.
    EXPECT_EQ(controller.period(), microseconds(std::llround(10e6 / (1.65 * 0.75))));
    EXPECT_TRUE(controller.loops());
    EXPECT_TRUE(controller.isAnimating());

    controller.play(AiCoreState::success, true, 1);
    // Success plays just the first 35/600 of the composition, once: 10 s × 35 / 600 is about 0.583
    // s. The value must then rest at 35/600 and not run on to 1.
    EXPECT_EQ(controller.period(), microseconds(std::llround(10e6 * 35 / 600)));
    EXPECT_FALSE(controller.loops());
    controller.animation().setCurrentTime(controller.animation().duration());
    EXPECT_NEAR(controller.value(), 35.0 / 600, 1e-9);
}

// Compares positions as fractions of the loop, since the period changes with the intensity.
// Halfway is about 10.26 s into the 20.5 s idle loop at intensity 0, but 3.85 s into the 7.7 s
// loop at intensity 1; keeping the elapsed time instead would make the emblem jump. A different
// state starts again from 0.
TEST(AiCoreController, SameStateNewIntensityKeepsThePosition)
{
    AiCoreController controller;
    controller.attachComposition(seconds(10));
    controller.play(AiCoreState::idle, true, 0);
    controller.animation().setCurrentTime(controller.animation().duration() / 2);
    const double position = controller.value();
    // Guards the test itself: had the position stayed near 0, a restart could not be told from a
    // kept position.
    ASSERT_GT(position, 0.4);
    controller.play(AiCoreState::idle, true, 1);
    EXPECT_NEAR(controller.value(), position, 0.01);
    EXPECT_EQ(controller.period(), microseconds(std::llround(10e6 / (0.65 * 2))));
    controller.play(AiCoreState::thinking, true, 1);
    EXPECT_DOUBLE_EQ(controller.value(), 0);
}

TEST(AiCoreWidget, StaticStatesShowTheFirstFrame)
{
    struct Case {
        AiCoreState state;
        MediaSettings media;
        bool animates;
    };
    // Either media flag alone is enough to still the idle loop, while unavailable and error stay
    // still even with default settings.
    const Case cases[] = {
        {AiCoreState::idle, {}, true},
        {AiCoreState::idle, {true, false}, false},
        {AiCoreState::idle, {false, true}, false},
        {AiCoreState::unavailable, {}, false},
        {AiCoreState::error, {}, false},
    };
    for (const auto& c : cases) {
        AiCoreWidget widget(AiCoreWidget::Config{c.state, 0, 44});
        widget.show();
        // Set after show(), so an animation already running has to stop and return to the first
        // frame, not merely be kept from starting.
        widget.setMediaSettings(c.media);
        EXPECT_EQ(widget.controller().isAnimating(), c.animates) << textForm(c.state).toStdString();
        if (!c.animates) {
            EXPECT_DOUBLE_EQ(widget.controller().value(), 0);
        }
        EXPECT_EQ(widget.objectName(), QStringLiteral("ai_core"));
        EXPECT_EQ(widget.accessibleName(), aiCorePresentationOf(ThemeHost::of(&widget), c.state).label);
        EXPECT_NE(widget.findChild<QWidget*>(QStringLiteral("ai_core_visual_surface")), nullptr);
    }
}

// The idle loop runs only while the emblem can be seen (a page in the background costs nothing),
// and goes on from where it waited.
TEST(AiCoreWidget, AHiddenEmblemHoldsItsLoop)
{
    QWidget page;
    auto* widget = new AiCoreWidget(AiCoreWidget::Config{AiCoreState::idle, 0, 44}, &page);
    EXPECT_FALSE(widget->controller().isAnimating()) << "built before it is shown";
    page.show();
    ASSERT_TRUE(widget->controller().isAnimating());
    widget->controller().animation().setCurrentTime(widget->controller().animation().duration() / 2);
    const double position = widget->controller().value();
    page.hide();
    EXPECT_FALSE(widget->controller().isAnimating());
    // A higher intensity shortens the period and would normally restart playback at the new speed.
    // While hidden it must only be remembered, and the fraction reached before hiding must survive
    // until the page is shown again.
    widget->setConfig(AiCoreWidget::Config{AiCoreState::idle, 1, 44});
    EXPECT_FALSE(widget->controller().isAnimating()) << "a new intensity while hidden";
    page.show();
    EXPECT_TRUE(widget->controller().isAnimating());
    EXPECT_NEAR(widget->controller().value(), position, 0.01);
}

TEST(AiCorePresentation, LabelsAndAccents)
{
    const auto theme = AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor);
    const auto idle = aiCorePresentationOf(theme, AiCoreState::idle);
    EXPECT_EQ(idle.label, QStringLiteral("AI Core 空闲"));
    EXPECT_EQ(idle.accent, theme.colorScheme.primary);
    // Local GPU use borrows the theme's warning colour, unlike idle, which takes the primary one.
    EXPECT_EQ(aiCorePresentationOf(theme, AiCoreState::localGpu).accent, statusVisualOf(theme).warning);
    EXPECT_EQ(aiCorePresentationOf(theme, AiCoreState::unavailable).label,
              QStringLiteral("AI Core 状态暂不可用"));
    EXPECT_EQ(textForm(AiCoreState::localGpu), QStringLiteral("AiCoreState.localGpu"));
}

TEST(PowerGlassShell, DisabledIgnoresTaps)
{
    int taps = 0;
    PowerGlassShell shell(PowerVisualState::normal, new QLabel(QStringLiteral("42")), [&taps] { ++taps; });
    shell.tap();
    EXPECT_EQ(taps, 1);
    // Disabling must block the callback without dropping it: the count stays at 1 here and reaches
    // 2 once the state is low.
    shell.setState(PowerVisualState::disabled);
    shell.tap();
    EXPECT_EQ(taps, 1);
    shell.setState(PowerVisualState::low);
    shell.tap();
    EXPECT_EQ(taps, 2);
    EXPECT_NE(shell.findChild<QWidget*>(QStringLiteral("power-glass-repaint-boundary")), nullptr);
}

TEST(PowerGlassShell, DecorationMovesOver220msOrAtOnce)
{
    PowerGlassShell shell(PowerVisualState::normal, nullptr, {});
    const auto& power = PowerVisualTheme::lightFallback();
    shell.setState(PowerVisualState::error);
    ASSERT_EQ(shell.transition().duration(), 220);
    // Jumps to the end of the 220 ms transition, so the test does not depend on real time.
    shell.transition().setCurrentTime(220);
    EXPECT_EQ(shell.shownLayer(), power.layerFor(PowerVisualState::error));

    shell.setMediaSettings({true, false});
    shell.setState(PowerVisualState::low);
    // No time is moved forward here: with this media setting the new layer must be in place as
    // soon as setState returns.
    EXPECT_EQ(shell.shownLayer(), power.layerFor(PowerVisualState::low));
}

}  // namespace
}  // namespace tolvane
