#include "runtime/computer/driver/linux/linux_environment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include <unistd.h>

#include "runtime/computer/driver/linux/element_action.h"
#include "runtime/computer/driver/linux/pointer_gate.h"
#include "runtime/computer/driver/linux/tree_walk.h"
#include "runtime/computer/driver/linux/window_capture.h"
#include "runtime/computer/support/uuid.h"

namespace computer::linux_desktop {
namespace {

using action::Kind;
using action::Outcome;

constexpr auto WalkBudget = std::chrono::seconds(2);
constexpr auto CaptureBudget = std::chrono::seconds(5);

// The time left for a native call: `budget`, or less when the context's deadline is nearer.
std::chrono::milliseconds budgetFor(const Context& ctx, Clock::duration budget)
{
    Clock::duration left = budget;
    if (std::optional<Clock::time_point> deadline = ctx.deadline())
        left = std::min(left, *deadline - Clock::now());
    return std::chrono::duration_cast<std::chrono::milliseconds>(left);
}

// The canonical decimal form of a non-negative index, or -1.
long elementIndex(const std::string& id)
{
    long index = -1;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), index);
    if (ec != std::errc() || end != id.data() + id.size() || index < 0 || std::to_string(index) != id)
        return -1;
    return index;
}

} // namespace

bool validIdentity(const std::string& identity)
{
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
    return identity.size() >= 2 && identity.size() <= 127 && std::isalnum(static_cast<unsigned char>(identity[0]))
        && std::all_of(identity.begin(), identity.end(), [&](char c) { return allowed(static_cast<unsigned char>(c)); });
}

LinuxEnvironment::LinuxEnvironment(std::unique_ptr<NativeSession> session, bool image, bool input)
    : input_(input), image_(image), session_(std::move(session))
{
}

LinuxEnvironment::~LinuxEnvironment()
{
    // No button may stay held on the display once the environment is gone.
    releasePointer(session_.get());
}

driver::Capabilities LinuxEnvironment::capabilities() const
{
    driver::Capabilities caps;
    caps.isolation = driver::Isolation::SharedDesktop;
    // Pointer input is aimed at a captured window, so it needs both.
    caps.actions = image_ && input_
        ? std::vector<Kind>{Kind::Invoke, Kind::SetValue, Kind::Focus, Kind::Click, Kind::Move, Kind::Scroll, Kind::Drag}
        : std::vector<Kind>{Kind::Invoke, Kind::SetValue, Kind::Focus};
    caps.semantic = true;
    caps.image = image_;
    caps.seat = "linux-desktop:" + std::to_string(::getuid());
    return caps;
}

Result<action::Observation> LinuxEnvironment::observe(const Context& ctx, const driver::ObserveRequest& request)
{
    std::lock_guard lock(mu_);
    if (ctx.done())
        return {{}, ctx.err()};
    if (!session_)
        return {{}, driver::ErrTargetGone};
    if (request.image && !image_)
        return {{}, driver::ErrPermission};
    if (request.maxElements < 1 || request.maxElements > MaxWalkElements)
        return {{}, ErrElementBudget};
    const std::chrono::milliseconds budget = budgetFor(ctx, WalkBudget);
    if (budget.count() < 1)
        return {{}, ErrDeadlineExceeded};
    observation_.clear();
    if (NativeStatus status = observeTree(*session_, static_cast<int>(request.maxElements), static_cast<int>(budget.count()));
        status != NativeStatus::Ok)
        return {{}, nativeError(status)};
    if (ctx.done()) {
        clearSnapshot(*session_);
        return {{}, ctx.err()};
    }
    action::Observation o;
    o.surfaceRevision = ++revision_;
    o.id = newUuid();
    o.capturedAt = Clock::now();
    o.truncated = session_->truncated;
    for (std::size_t i = 0; i < session_->elements.size(); ++i) {
        const ElementRecord& e = session_->elements[i];
        action::ElementInfo info{std::to_string(i), e.parent < 0 ? std::string() : std::to_string(e.parent), e.role,
            e.name, e.value, e.enabled, e.focused, {}};
        for (auto [bit, kind] : {std::pair{ActionPress, Kind::Invoke}, {ActionSetValue, Kind::SetValue}, {ActionFocus, Kind::Focus}})
            if (e.actions & bit)
                info.actions.push_back(kind);
        o.elements.push_back(std::move(info));
    }
    observation_ = o.id;
    if (request.image) {
        auto [image, err] = capture(ctx, request.maxImageBytes);
        if (err) {
            observation_.clear();
            clearSnapshot(*session_);
            return {{}, err};
        }
        o.image = std::move(image);
    }
    return {std::move(o), {}};
}

Result<action::Image> LinuxEnvironment::capture(const Context& ctx, int64_t maxBytes)
{
    if (ctx.done())
        return {{}, ctx.err()};
    if (maxBytes <= 0)
        return {{}, ErrImageBudget};
    const std::chrono::milliseconds budget = budgetFor(ctx, CaptureBudget);
    if (budget.count() < 1)
        return {{}, ErrDeadlineExceeded};
    const int64_t limit = std::min(maxBytes, MaxCaptureBytes);
    CapturedImage captured;
    const NativeStatus status = captureFrontWindow(*session_, limit, static_cast<int>(budget.count()), captured);
    if (ctx.done())
        return {{}, ctx.err()};
    if (status != NativeStatus::Ok)
        return {{}, nativeError(status)};
    if (captured.png.empty() || static_cast<int64_t>(captured.png.size()) > limit || captured.width <= 0
        || captured.height <= 0)
        return {{}, ErrCaptureOutput};
    return {action::Image{"image/png", captured.width, captured.height, std::move(captured.png)}, {}};
}

driver::ExecuteResult LinuxEnvironment::execute(const Context& ctx, const action::Action& action)
{
    driver::ExecuteResult result;
    result.receipt.actionID = action.id;
    result.receipt.startedAt = Clock::now();
    const auto finish = [&](Outcome outcome, Error err) {
        result.receipt.outcome = outcome;
        result.receipt.finishedAt = Clock::now();
        result.err = std::move(err);
        return result;
    };
    if (Error err = action.validate())
        return finish(Outcome::NotExecuted, err);
    std::lock_guard lock(mu_);
    if (ctx.done())
        return finish(Outcome::NotExecuted, ctx.err());
    if (!session_)
        return finish(Outcome::NotExecuted, driver::ErrTargetGone);
    if (observation_.empty() || action.observationID != observation_ || action.surfaceRevision != revision_)
        return finish(Outcome::NotExecuted, driver::ErrStale);
    if (const auto* p = std::get_if<action::Pointer>(&action.payload))
        return pointer(ctx, action, *p);
    const auto* element = std::get_if<action::Element>(&action.payload);
    if (!element || (action.kind != Kind::Invoke && action.kind != Kind::SetValue && action.kind != Kind::Focus))
        return finish(Outcome::NotExecuted, driver::ErrUnsupported);
    const long index = elementIndex(element->id);
    if (index < 0 || static_cast<std::size_t>(index) >= session_->elements.size())
        return finish(Outcome::NotExecuted, driver::ErrStale);
    bool attempted = false;
    const NativeStatus status = executeElement(*session_, static_cast<int>(index), action.kind,
        action.kind == Kind::SetValue ? element->text : std::string(), attempted);
    if (attempted)
        observation_.clear();
    if (status != NativeStatus::Ok)
        return finish(attempted ? Outcome::Unknown : Outcome::NotExecuted, nativeError(status));
    return finish(Outcome::Executed, ctx.err());
}

Error LinuxEnvironment::releaseInput(const Context& ctx)
{
    std::lock_guard lock(mu_);
    if (ctx.done())
        return ctx.err();
    observation_.clear();
    if (!session_)
        return {};
    if (NativeStatus status = releasePointer(session_.get()); status != NativeStatus::Ok)
        return nativeError(status);
    clearSnapshot(*session_);
    return {};
}

Error LinuxEnvironment::close(const Context&)
{
    std::lock_guard lock(mu_);
    if (session_) {
        if (NativeStatus status = releasePointer(session_.get()); status != NativeStatus::Ok)
            return nativeError(status);
        session_.reset();
    }
    observation_.clear();
    return {};
}

Result<std::shared_ptr<driver::Environment>> LinuxFactory::open(const Context& ctx, const driver::OpenRequest& request)
{
    if (ctx.done())
        return {nullptr, ctx.err()};
    const driver::Target& target = request.target;
    if (target.driver != LinuxDriverName || !target.id.starts_with(LinuxTargetPrefix))
        return {nullptr, driver::ErrUnsupported};
    if (target.requiredIsolation != driver::Isolation::SharedDesktop)
        return {nullptr, driver::ErrIsolation};
    const std::string identity = target.id.substr(std::string_view(LinuxTargetPrefix).size());
    if (!validIdentity(identity))
        return {nullptr, driver::ErrUnsupported};
    NativeStatus status = NativeStatus::Failed;
    std::unique_ptr<NativeSession> session = openSession(identity, status);
    if (!session)
        return {nullptr, nativeError(status)};
    if (ctx.done())
        return {nullptr, ctx.err()};
    // Both are fixed at open: a display to read and the input extension to drive it.
    const bool image = session->display != nullptr;
    const bool input = image && session->display->hasInput();
    return {std::make_shared<LinuxEnvironment>(std::move(session), image, input), {}};
}

} // namespace computer::linux_desktop
