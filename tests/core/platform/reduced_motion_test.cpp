// The desktop's reduced-motion setting inside App: what the host delivers is told to every part
// that follows it, once per change, and to none whose context has gone.

#include "core/platform/motion/reduced_motion.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tolvane {
namespace {

TEST(ReducedMotionTest, APartHearsTheValueNowAndEachChangeWhileItLives)
{
    ASSERT_FALSE(ReducedMotion::instance().isOn()) << "not reduced until the host says so";
    std::vector<bool> heard;
    auto context = std::make_unique<QObject>();
    followReducedMotion(context.get(), [&](bool reduced) { heard.push_back(reduced); });
    EXPECT_EQ(heard, std::vector<bool>{false});

    deliverReducedMotion(true);
    deliverReducedMotion(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    std::vector<bool> later;
    QObject other;
    followReducedMotion(&other, [&](bool reduced) { later.push_back(reduced); });
    EXPECT_EQ(later, std::vector<bool>{true});

    context.reset();
    deliverReducedMotion(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(later, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ReducedMotion::instance().isOn());
}

}  // namespace
}  // namespace tolvane
