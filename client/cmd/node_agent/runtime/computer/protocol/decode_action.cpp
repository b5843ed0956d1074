#include "runtime/computer/protocol/mapping.h"

namespace computer::protocol {
namespace {

const Error ErrInvalidAction = Error::make("无效动作");
const Error ErrMissingElement = Error::make("缺少元素");
const Error ErrMissingKeyboard = Error::make("缺少键盘参数");
const Error ErrMissingLocation = Error::make("缺少导航地址");
const Error ErrMissingDelay = Error::make("缺少等待参数");
const Error ErrInvalidPointer = Error::make("无效指针参数");
const Error ErrMissingPayload = Error::make("缺少动作载荷");

constexpr int64_t NanosPerMillisecond = 1'000'000;

bool wireKind(int kind)
{
    return (kind >= 1 && kind <= 11) || kind == 13;
}

action::Point point(const wire::Point& p)
{
    return {p.x(), p.y()};
}

Result<action::Payload> decodePointer(action::Kind kind, const wire::PointerAction& m)
{
    const bool drag = kind == action::Kind::Drag;
    if (!m.has_at() || static_cast<uint32_t>(m.button()) > 3 || m.has_to() != drag)
        return {{}, ErrInvalidPointer};
    action::Pointer p;
    p.modifiers.assign(m.modifiers().begin(), m.modifiers().end());
    // Decoded repeated messages are never null, so every way point is present.
    for (const auto& way : m.path())
        p.path.push_back(point(way));
    p.at = point(m.at());
    if (m.has_to())
        p.to = point(m.to());
    p.button = static_cast<action::Button>(m.button());
    p.clickCount = m.click_count();
    p.deltaX = m.delta_x();
    p.deltaY = m.delta_y();
    return {p, {}};
}

Result<action::Payload> decodePayload(action::Kind kind, const wire::Action& m)
{
    switch (m.payload_case()) {
    case wire::Action::kElement:
        return {action::Element{m.element().element_id(), m.element().text()}, {}};
    case wire::Action::kKeyboard: {
        const auto& k = m.keyboard();
        return {action::Keyboard{{k.keys().begin(), k.keys().end()}, k.text()}, {}};
    }
    case wire::Action::kLocation:
        return {action::Location{m.location().url()}, {}};
    case wire::Action::kDelay:
        return {action::Delay{static_cast<int64_t>(m.delay().milliseconds()) * NanosPerMillisecond}, {}};
    case wire::Action::kPointer:
        return decodePointer(kind, m.pointer());
    default:
        return {{}, ErrMissingPayload};
    }
}

} // namespace

Result<action::Action> decodeAction(const wire::Action* message)
{
    if (!message || !wireKind(message->kind()))
        return {{}, ErrInvalidAction};
    action::Action a;
    a.id = message->action_id();
    a.observationID = message->observation_id();
    a.surfaceRevision = message->surface_revision();
    a.ownershipRevision = message->ownership_revision();
    a.kind = static_cast<action::Kind>(message->kind());
    auto [payload, err] = decodePayload(a.kind, *message);
    if (!err) {
        a.payload = std::move(payload);
        err = a.validate();
    }
    return {std::move(a), err};
}

} // namespace computer::protocol
