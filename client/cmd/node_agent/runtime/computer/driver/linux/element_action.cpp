#include "runtime/computer/driver/linux/element_action.h"

namespace computer::linux_desktop {
namespace {

uint32_t actionBit(action::Kind kind)
{
    switch (kind) {
    case action::Kind::Invoke:
        return ActionPress;
    case action::Kind::SetValue:
        return ActionSetValue;
    case action::Kind::Focus:
        return ActionFocus;
    default:
        return 0;
    }
}

} // namespace

NativeStatus executeElement(NativeSession& session, int index, action::Kind kind, const std::string& value,
    bool& attempted)
{
    attempted = false;
    if (!accessibilityAvailable())
        return NativeStatus::Permission;
    if (index < 0 || aliveStatus(session) != NativeStatus::Ok || static_cast<std::size_t>(index) >= session.refs.size())
        return NativeStatus::Gone;
    AtspiAccessible* element = session.refs[static_cast<std::size_t>(index)].get();
    // The element may have changed since the snapshot: check it again, live.
    if (processOf(element) != session.process.pid)
        return NativeStatus::Gone;
    if (enabled(element) != std::optional<bool>(true) || secure(element))
        return NativeStatus::Unsupported;
    const uint32_t bit = actionBit(kind);
    if (bit == 0 || !(actions(element) & bit))
        return NativeStatus::Unsupported;

    attempted = true;
    bool done = false;
    switch (kind) {
    case action::Kind::Invoke:
        done = press(element);
        break;
    case action::Kind::SetValue:
        done = setText(element, value);
        break;
    default:
        done = grabFocus(element);
        break;
    }
    return done ? NativeStatus::Ok : NativeStatus::Failed;
}

} // namespace computer::linux_desktop
