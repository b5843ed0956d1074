#include <gtest/gtest.h>

#include "runtime/computer/driver/pointer_steps.h"

namespace computer::driver {
namespace {

using action::Kind;

std::vector<PointerPhase> phases(Kind kind, const action::Pointer& p)
{
    std::vector<PointerPhase> out;
    for (const PointerStep& step : pointerSteps(kind, p))
        out.push_back(step.phase);
    return out;
}

TEST(ComputerPointerStepsTest, GesturesBecomeTheirEventSequences)
{
    using P = PointerPhase;
    action::Pointer p;
    p.at = {0.2, 0.4};
    EXPECT_EQ(phases(Kind::Move, p), (std::vector{P::Move}));
    EXPECT_EQ(phases(Kind::Scroll, p), (std::vector{P::Move, P::Scroll}));
    EXPECT_EQ(phases(Kind::Click, p), (std::vector{P::Move, P::Down, P::Up}));
    p.clickCount = 2;
    const auto clicks = pointerSteps(Kind::Click, p);
    EXPECT_EQ(phases(Kind::Click, p), (std::vector{P::Move, P::Down, P::Up, P::Down, P::Up}));
    EXPECT_EQ(clicks[3].count, 2);
}

TEST(ComputerPointerStepsTest, ADragMovesInEighthsThroughItsWayPoints)
{
    action::Pointer p;
    p.at = {0, 0};
    p.to = {1, 0.5};
    p.path = {{0.5, 0.5}, {1, 1}};
    const auto steps = pointerSteps(Kind::Drag, p);
    ASSERT_EQ(steps.size(), 2u + 8 * 3 + 1);
    EXPECT_EQ(steps[1].phase, PointerPhase::Down);
    EXPECT_EQ(steps[2].point, (action::Point{0.0625, 0.0625}));
    EXPECT_EQ(steps[9].point, (action::Point{0.5, 0.5}));
    EXPECT_EQ(steps.back().phase, PointerPhase::Up);
    EXPECT_EQ(steps.back().point, p.to);

    p.path.assign(64, {0.5, 0.5});
    EXPECT_EQ(pointerSteps(Kind::Drag, p).size(), 523u);
}

} // namespace
} // namespace computer::driver
