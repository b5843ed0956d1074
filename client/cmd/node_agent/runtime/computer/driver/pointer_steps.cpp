#include "runtime/computer/driver/pointer_steps.h"

#include <algorithm>
#include <cmath>

namespace computer::driver {

std::vector<PointerStep> pointerSteps(action::Kind kind, const action::Pointer& p)
{
    std::vector<PointerStep> steps{{PointerPhase::Move, p.at, 0}};
    switch (kind) {
    case action::Kind::Click:
        for (int n = 1; n <= static_cast<int>(std::max<uint32_t>(p.clickCount, 1)); ++n) {
            steps.push_back({PointerPhase::Down, p.at, n});
            steps.push_back({PointerPhase::Up, p.at, n});
        }
        break;
    case action::Kind::Scroll:
        steps.push_back({PointerPhase::Scroll, p.at, 0});
        break;
    case action::Kind::Drag: {
        steps.push_back({PointerPhase::Down, p.at, 1});
        std::vector<action::Point> ways = p.path;
        ways.push_back(p.to);
        action::Point from = p.at;
        for (const action::Point& way : ways) {
            for (int i = 1; i <= 8; ++i) {
                const double ratio = i * 0.125;
                steps.push_back({PointerPhase::Drag,
                    {std::fma(ratio, way.x - from.x, from.x), std::fma(ratio, way.y - from.y, from.y)}, 0});
            }
            from = way;
        }
        steps.push_back({PointerPhase::Up, p.to, 1});
        break;
    }
    default:
        break;
    }
    return steps;
}

} // namespace computer::driver
