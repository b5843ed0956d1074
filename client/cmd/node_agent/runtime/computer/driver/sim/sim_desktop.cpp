#include "runtime/computer/driver/sim/sim_desktop.h"

#include <charconv>

#include <unistd.h>

#include "runtime/computer/driver/sim/png.h"

namespace computer::sim {
namespace {

using action::Kind;

// The element index an identifier names, only in its canonical decimal form.
std::optional<std::size_t> indexOf(const std::string& id, std::size_t count)
{
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), index);
    if (ec != std::errc() || end != id.data() + id.size() || std::to_string(index) != id || index >= count)
        return std::nullopt;
    return index;
}

} // namespace

SimScript SimDesktop::defaultScript()
{
    SimScript s;
    s.capabilities = {driver::Isolation::SharedDesktop,
        {Kind::Invoke, Kind::SetValue, Kind::Focus, Kind::Click, Kind::Move, Kind::Scroll, Kind::Drag}, true, true,
        "sim-desktop:" + std::to_string(::getuid())};
    s.elements = {
        {"AXWindow", "Notes", "", -1, true, false, {}},
        {"AXButton", "Save", "", 0, true, false, {Kind::Invoke}},
        {"AXTextField", "Title", "draft", 0, true, true, {Kind::SetValue, Kind::Focus}},
        {"AXButton", "Delete", "", 0, false, false, {Kind::Invoke}},
    };
    return s;
}

SimDesktop::SimDesktop(SimScript script)
    : script_(std::move(script))
{
    const int width = script_.imageWidth;
    const int height = script_.imageHeight;
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t pattern = 0; pattern < PicturePatterns; ++pattern) {
        const auto seed = static_cast<uint8_t>(pattern * 17);
        for (std::size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<uint8_t>(i * 7 + seed);
        pictures_[pattern] = encodePng(width, height, rgb);
    }
}

void SimDesktop::failNext(SimCall call, SimFault fault)
{
    std::lock_guard lock(mu_);
    faults_[call].push_back(std::move(fault));
}

std::vector<action::Action> SimDesktop::executed() const
{
    std::lock_guard lock(mu_);
    return executed_;
}

std::vector<SimElement> SimDesktop::elements() const
{
    std::lock_guard lock(mu_);
    return script_.elements;
}

uint32_t SimDesktop::heldButtons() const
{
    std::lock_guard lock(mu_);
    return pressed_;
}

int SimDesktop::calls(SimCall call) const
{
    std::lock_guard lock(mu_);
    auto it = calls_.find(call);
    return it == calls_.end() ? 0 : it->second;
}

driver::Capabilities SimDesktop::capabilities() const
{
    std::lock_guard lock(mu_);
    return script_.capabilities;
}

std::optional<SimFault> SimDesktop::takeFault(SimCall call)
{
    std::lock_guard lock(mu_);
    auto& queue = faults_[call];
    if (queue.empty())
        return std::nullopt;
    SimFault fault = std::move(queue.front());
    queue.pop_front();
    return fault;
}

void SimDesktop::count(SimCall call)
{
    std::lock_guard lock(mu_);
    ++calls_[call];
}

void SimDesktop::record(const action::Action& action)
{
    std::lock_guard lock(mu_);
    executed_.push_back(action);
}

void SimDesktop::press(action::Button button)
{
    std::lock_guard lock(mu_);
    pressed_ |= 1u << static_cast<unsigned>(button);
}

void SimDesktop::lift(action::Button button)
{
    std::lock_guard lock(mu_);
    pressed_ &= ~(1u << static_cast<unsigned>(button));
}

void SimDesktop::liftAll()
{
    std::lock_guard lock(mu_);
    pressed_ = 0;
}

Error SimDesktop::apply(const action::Action& action)
{
    const auto* element = std::get_if<action::Element>(&action.payload);
    if (!element)
        return {};
    std::lock_guard lock(mu_);
    const auto index = indexOf(element->id, script_.elements.size());
    if (!index)
        return driver::ErrStale;
    SimElement& target = script_.elements[*index];
    if (action.kind == Kind::SetValue)
        target.value = element->text;
    if (action.kind == Kind::Focus) {
        for (SimElement& e : script_.elements)
            e.focused = false;
        target.focused = true;
    }
    return {};
}

action::Observation SimDesktop::snapshot(int64_t maxElements) const
{
    std::lock_guard lock(mu_);
    action::Observation o;
    o.elements.reserve(script_.elements.size());
    for (std::size_t i = 0; i < script_.elements.size(); ++i) {
        if (static_cast<int64_t>(i) >= maxElements) {
            o.truncated = true;
            break;
        }
        const SimElement& e = script_.elements[i];
        o.elements.push_back({std::to_string(i), e.parent < 0 ? std::string() : std::to_string(e.parent), e.role,
            e.name, e.value, e.enabled, e.focused, e.actions});
    }
    return o;
}

action::Image SimDesktop::picture(uint64_t revision) const
{
    std::lock_guard lock(mu_);
    return {"image/png", script_.imageWidth, script_.imageHeight, pictures_[revision % PicturePatterns]};
}

} // namespace computer::sim
