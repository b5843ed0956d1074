/*
 * Checks that an action is well formed: its identity first, then the payload check chosen by its
 * kind. Each check returns an empty Error on success or one of the fixed messages below, and the
 * first failure wins, so the order of tests decides which message the caller sees. The payload is
 * a variant stored apart from the kind, so each check first confirms that the two fit. Kinds that
 * share a payload type share a check, which also refuses fields the kind does not use.
 */
#include <cmath>
#include <set>

#include "runtime/computer/action/action.h"
#include "runtime/computer/support/text.h"

namespace computer::action {
namespace {

constexpr std::size_t MaxActionIDBytes = 128;
constexpr std::size_t MaxElementIDBytes = 256;
// Counted in bytes, not characters: text made of three-byte UTF-8 characters ends at 10922 of
// them.
constexpr std::size_t MaxTextBytes = 32768;
constexpr std::size_t MaxModifiers = 4;
constexpr std::size_t MaxPathPoints = 64;
constexpr uint32_t MaxClickCount = 2;
constexpr double MaxScrollDelta = 10000;
constexpr std::size_t MaxChordKeys = 8;
// Ten seconds, in the nanoseconds that Delay uses.
constexpr int64_t MaxDelayNanos = 10'000'000'000;
constexpr std::size_t MaxURLBytes = 8192;

const Error ErrIdentity = Error::make("动作缺少有效身份、观察或输入代次");
const Error ErrElementPayload = Error::make("语义动作载荷无效");
const Error ErrPointerAt = Error::make("指针动作坐标无效");
const Error ErrPointerExtras = Error::make("指针动作扩展参数无效");
const Error ErrModifiers = Error::make("指针修饰键无效或重复");
const Error ErrPath = Error::make("拖拽路径坐标无效");
const Error ErrDragEnd = Error::make("拖拽终点无效");
const Error ErrUnexpectedEnd = Error::make("当前动作不接受拖拽终点");
const Error ErrButton = Error::make("鼠标按钮无效");
const Error ErrUnexpectedButton = Error::make("当前动作不接受鼠标按钮");
const Error ErrUnexpectedDelta = Error::make("当前动作不接受滚动增量");
const Error ErrDelta = Error::make("滚动增量无效");
const Error ErrKeyboard = Error::make("键盘载荷无效");
const Error ErrTypeText = Error::make("输入文本无效");
const Error ErrChord = Error::make("组合键无效");
const Error ErrChordKeys = Error::make("控制键无效或重复");
const Error ErrDelay = Error::make("等待时长无效");
const Error ErrSnapshot = Error::make("截图载荷无效");
const Error ErrURL = Error::make("导航地址无效");
const Error ErrNavigation = Error::make("仅支持无嵌入凭据的 HTTP(S) 导航");
const Error ErrKind = Error::make("不支持的动作类别");

// Named keys only; validKey accepts single digits and capital letters by range, so they are not
// listed.
const std::set<std::string> ChordKeys = {"ALT", "END", "TAB", "HOME", "META", "ENTER", "SHIFT",
    "DELETE", "ESCAPE", "CONTROL", "PAGE_UP", "ARROW_UP", "BACKSPACE", "PAGE_DOWN", "ARROW_DOWN",
    "ARROW_LEFT", "ARROW_RIGHT"};
const std::set<std::string> PointerModifiers = {"CONTROL", "SHIFT", "ALT", "META"};

bool distinct(const std::vector<Key>& keys)
{
    // The set drops repeats: ALT twice gives size 1 against 2. An empty list counts as distinct.
    return std::set<Key>(keys.begin(), keys.end()).size() == keys.size();
}

Error checkIdentity(const Action& a)
{
    // Blank ids fail through the trim, but the length limit applies to the untrimmed bytes. A
    // revision of 0 counts as missing.
    if (trimSpace(a.id).empty() || a.id.size() > MaxActionIDBytes
        || trimSpace(a.observationID).empty() || a.surfaceRevision == 0
        || a.ownershipRevision == 0)
        return ErrIdentity;
    return {};
}

Error checkElement(const Action& a)
{
    const auto* e = std::get_if<Element>(&a.payload);
    // Only SetValue may carry text, and it may also leave it empty.
    if (!e || trimSpace(e->id).empty() || e->id.size() > MaxElementIDBytes || !validText(e->text)
        || (!e->text.empty() && a.kind != Kind::SetValue))
        return ErrElementPayload;
    return {};
}

Error checkPointerShape(const Action& a, const Pointer& p)
{
    const bool click = a.kind == Kind::Click;
    const bool drag = a.kind == Kind::Drag;
    // A click may have a count of 0, 1 or 2; the other kinds must leave it at 0. Likewise only a
    // drag may have a path, which is optional.
    if ((p.clickCount != 0 && !click) || p.clickCount > MaxClickCount
        || p.modifiers.size() > MaxModifiers || p.path.size() > MaxPathPoints
        || (!p.path.empty() && !drag))
        return ErrPointerExtras;
    for (const Key& m : p.modifiers) {
        if (!PointerModifiers.contains(m))
            return ErrModifiers;
    }
    if (!distinct(p.modifiers))
        return ErrModifiers;
    for (const Point& point : p.path) {
        if (!validPoint(point))
            return ErrPath;
    }
    if (drag && !validPoint(p.to))
        return ErrDragEnd;
    // An unset end is the default (0, 0), so an end given as exactly that point cannot be told
    // from none and passes.
    if (!drag && !(p.to == Point{}))
        return ErrUnexpectedEnd;
    return {};
}

Error checkPointerButtonAndDelta(const Action& a, const Pointer& p)
{
    if (a.kind == Kind::Click || a.kind == Kind::Drag) {
        // Naming the three buttons, instead of testing against None, also refuses numbers outside
        // the enum.
        if (p.button != Button::Left && p.button != Button::Middle && p.button != Button::Right)
            return ErrButton;
    } else if (p.button != Button::None) {
        return ErrUnexpectedButton;
    }
    if (a.kind != Kind::Scroll) {
        if (p.deltaX != 0 || p.deltaY != 0)
            return ErrUnexpectedDelta;
        return {};
    }
    // NaN compares false with everything and would slip past the limits, so finiteness is tested
    // too. A delta of exactly 10000 passes, and one axis may be 0 but not both.
    if (!finite(p.deltaX) || !finite(p.deltaY) || std::abs(p.deltaX) > MaxScrollDelta
        || std::abs(p.deltaY) > MaxScrollDelta || (p.deltaX == 0 && p.deltaY == 0))
        return ErrDelta;
    return {};
}

Error checkPointer(const Action& a)
{
    const auto* p = std::get_if<Pointer>(&a.payload);
    // Every pointer kind needs a position within the window, scrolling and moving included.
    if (!p || !validPoint(p->at))
        return ErrPointerAt;
    if (Error err = checkPointerShape(a, *p))
        return err;
    return checkPointerButtonAndDelta(a, *p);
}

Error checkKeyboard(const Action& a)
{
    const auto* k = std::get_if<Keyboard>(&a.payload);
    if (!k)
        return ErrKeyboard;
    if (a.kind == Kind::TypeText) {
        // Typing and chords exclude each other's field: typed text must come without keys, and a
        // chord below must come without text.
        if (!k->keys.empty() || k->text.empty() || !validText(k->text))
            return ErrTypeText;
        return {};
    }
    // From one to eight keys; the order of the keys is not checked.
    if (!k->text.empty() || k->keys.empty() || k->keys.size() > MaxChordKeys)
        return ErrChord;
    for (const Key& key : k->keys) {
        if (!validKey(key))
            return ErrChordKeys;
    }
    if (!distinct(k->keys))
        return ErrChordKeys;
    return {};
}

Error checkDelay(const Action& a)
{
    const auto* d = std::get_if<Delay>(&a.payload);
    // Both ends are allowed, from 1 nanosecond to the full ten seconds; zero and negative waits
    // are refused.
    if (!d || d->duration < 1 || d->duration > MaxDelayNanos)
        return ErrDelay;
    return {};
}

Error checkLocation(const Action& a)
{
    const auto* l = std::get_if<Location>(&a.payload);
    // The length is tested before parsing, which bounds the parser's work and gives overlong
    // addresses their own message.
    if (!l || l->url.size() > MaxURLBytes)
        return ErrURL;
    if (!allowedNavigation(l->url))
        return ErrNavigation;
    return {};
}

} // namespace

bool validText(const std::string& text)
{
    // A zero byte is valid UTF-8, so it needs a test of its own.
    return text.size() <= MaxTextBytes && validUtf8(text)
        && text.find('\0') == std::string::npos;
}

bool finite(double value)
{
    return std::isfinite(value);
}

bool validPoint(const Point& point)
{
    // Both edges belong to the window, so 0 and 1 are valid coordinates.
    return finite(point.x) && finite(point.y) && point.x >= 0 && point.x <= 1 && point.y >= 0
        && point.y <= 1;
}

bool validKey(const Key& key)
{
    // "A" passes and "a" does not. An empty key falls through to the name lookup and fails there.
    if (key.size() == 1)
        return (key[0] >= '0' && key[0] <= '9') || (key[0] >= 'A' && key[0] <= 'Z');
    return ChordKeys.contains(key);
}

Error Action::validate() const
{
    // Comes before the kind is looked at, so an action with neither identity nor a known kind
    // reports the identity error.
    if (Error err = checkIdentity(*this))
        return err;
    switch (kind) {
    case Kind::Invoke:
    case Kind::SetValue:
    case Kind::Select:
    case Kind::Focus:
        return checkElement(*this);
    case Kind::Click:
    case Kind::Move:
    case Kind::Scroll:
    case Kind::Drag:
        return checkPointer(*this);
    case Kind::KeyChord:
    case Kind::TypeText:
        return checkKeyboard(*this);
    case Kind::Wait:
        return checkDelay(*this);
    case Kind::Snapshot:
        // The payload has no fields, so holding the right alternative is all there is to check.
        return std::holds_alternative<Snapshot>(payload) ? Error{} : ErrSnapshot;
    case Kind::Navigate:
        return checkLocation(*this);
    default:
        // Reached by None and by numbers outside the enum.
        return ErrKind;
    }
}

} // namespace computer::action
