// The Linux environment's pointer actions: the steps of one action, paced 5 ms apart, each
// through the gate; whatever happens, no button stays held when the action ends.
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "runtime/computer/driver/linux/linux_environment.h"
#include "runtime/computer/driver/linux/pointer_gate.h"

namespace computer::linux_desktop {
namespace {

constexpr auto StepPause = std::chrono::milliseconds(5);

} // namespace

driver::ExecuteResult LinuxEnvironment::pointer(const Context& ctx, const action::Action& action, const action::Pointer& p)
{
    driver::ExecuteResult result;
    result.receipt.actionID = action.id;
    result.receipt.startedAt = Clock::now();
    result.receipt.outcome = action::Outcome::NotExecuted;
    if (action.kind == action::Kind::Scroll && std::lround(p.deltaX) == 0 && std::lround(p.deltaY) == 0) {
        result.receipt.finishedAt = Clock::now();
        result.err = driver::ErrUnsupported;
        return result;
    }

    // The flag is shared with the cancellation callback, so it outlives whichever ends last.
    auto cancel = std::make_shared<CancelFlag>(0);
    std::function<bool()> withdraw = ctx.afterFunc([cancel] { cancel->store(1); });
    const uint32_t mask = modifierMask(p.modifiers);
    const std::vector<driver::PointerStep> steps = driver::pointerSteps(action.kind, p);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0 && ctx.waitFor(StepPause)) {
            result.err = ctx.err();
            break;
        }
        if (ctx.done()) {
            result.err = ctx.err();
            break;
        }
        bool attempted = false;
        const NativeStatus status = postPointerStep(*session_, steps[i], p.button, mask, p.deltaX, p.deltaY, cancel.get(), attempted);
        if (attempted)
            result.receipt.outcome = action::Outcome::Unknown;
        if (status != NativeStatus::Ok) {
            result.err = ctx.done() ? ctx.err() : nativeError(status);
            break;
        }
        if (i + 1 == steps.size()) {
            result.receipt.outcome = action::Outcome::Executed;
            result.err = ctx.err();
        }
    }
    withdraw();

    if (NativeStatus released = releasePointer(session_.get()); released != NativeStatus::Ok) {
        result.receipt.outcome = action::Outcome::Unknown;
        result.err = Error::wrap("释放原生指针失败：" + nativeError(released).message(), nativeError(released));
    }
    result.receipt.finishedAt = Clock::now();
    if (result.receipt.outcome != action::Outcome::NotExecuted)
        observation_.clear();
    return result;
}

} // namespace computer::linux_desktop
