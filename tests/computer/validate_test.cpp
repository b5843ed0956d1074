/*
 * Runs a table of actions through validate() and compares the exact message, where an empty one
 * means that the action passes. Small builders make actions that are valid apart from what a case
 * changes, so a message can be traced to one rule. Where an action breaks two rules, the expected
 * message also fixes which is checked first.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "runtime/computer/action/action.h"

namespace computer::action {
namespace {

// Fills in a valid id, observation id, surface revision 3 and ownership revision 1, so that a
// failure can only come from the kind or the payload.
Action base(Kind kind, Payload payload)
{
    return Action{"a-1", "obs-1", 3, 1, kind, std::move(payload)};
}

Pointer pointerAt(double x, double y, Button button = Button::None)
{
    Pointer p;
    p.at = {x, y};
    p.button = button;
    return p;
}

// Puts in the left button when none is given, so that cases about coordinates do not trip over the
// button rule. The case for a click without a button therefore calls base() directly.
Action click(Pointer p)
{
    if (p.button == Button::None)
        p.button = Button::Left;
    return base(Kind::Click, p);
}

// Leaves the button at None, as a scroll takes only a position and its deltas.
Action scroll(double dx, double dy)
{
    Pointer p = pointerAt(0.5, 0.5);
    p.deltaX = dx;
    p.deltaY = dy;
    return base(Kind::Scroll, p);
}

// The start, the end and all way points are valid, so only the number of points can make this drag
// fail.
Action drag(std::size_t points)
{
    Pointer p = pointerAt(0.1, 0.1, Button::Left);
    p.to = {0.9, 0.9};
    p.path.assign(points, Point{0.5, 0.5});
    return base(Kind::Drag, p);
}

// The text is there only to build the refused case; a chord that passes has keys and no text.
Action chord(std::vector<Key> keys, std::string text = {})
{
    return base(Kind::KeyChord, Keyboard{std::move(keys), std::move(text)});
}

Action navigate(std::string url)
{
    return base(Kind::Navigate, Location{std::move(url)});
}

struct Case {
    const char* name;
    Action action;
    const char* message; // empty: passes
};

// Builds the variants that need more than one expression first, then lists them with the simple
// ones. Limits come in pairs, one case at the limit and one just past it, such as 64 and 65 way
// points.
std::vector<Case> cases()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Action longID = base(Kind::Invoke, Element{"1", ""});
    // 128 bytes is the longest id that passes; the copy below adds one byte to cross the limit.
    longID.id = std::string(128, 'a');
    Action tooLongID = longID;
    tooLongID.id += 'a';
    Action blankID = longID;
    // Not empty but only spaces, which counts as no id at all.
    blankID.id = "   ";
    Action zeroRevision = base(Kind::Invoke, Element{"1", ""});
    zeroRevision.ownershipRevision = 0;

    // The point (1, 1) is the far corner and still inside, as both ends of the range from 0 to 1
    // belong to it.
    Pointer doubleClick = pointerAt(1, 1, Button::Left);
    doubleClick.clickCount = 2;
    Pointer tripleClick = doubleClick;
    tripleClick.clickCount = 3;
    Pointer moveWithCount = pointerAt(0.5, 0.5);
    moveWithCount.clickCount = 1;
    Pointer clickWithPath = pointerAt(0.5, 0.5, Button::Left);
    clickWithPath.path = {{0.2, 0.2}};
    Pointer sameModifiers = pointerAt(0.5, 0.5, Button::Left);
    sameModifiers.modifiers = {"SHIFT", "SHIFT"};
    Pointer lowerModifier = pointerAt(0.5, 0.5, Button::Left);
    lowerModifier.modifiers = {"shift"};
    Pointer fiveModifiers = pointerAt(0.5, 0.5, Button::Left);
    // SHIFT appears twice, yet the expected message is the one about extra parameters. The count
    // is thus checked before the names and their repetition.
    fiveModifiers.modifiers = {"SHIFT", "ALT", "META", "CONTROL", "SHIFT"};
    Pointer moveWithEnd = pointerAt(0.5, 0.5);
    // One coordinate other than zero is enough to count as a drag end, even with the other at 0.
    moveWithEnd.to = {0.5, 0};
    Pointer moveWithButton = pointerAt(0.5, 0.5, Button::Left);
    Pointer clickNoButton = pointerAt(0.5, 0.5);
    Pointer clickWithDelta = pointerAt(0.5, 0.5, Button::Left);
    clickWithDelta.deltaY = 1;
    // Has no way points, so the end at x = 2 is the only thing wrong.
    Action dragBadEnd = drag(0);
    std::get<Pointer>(dragBadEnd.payload).to = {2, 0};
    Action dragBadPath = drag(1);
    // NaN is neither below 0 nor above 1, so a check that only looks for values outside the range
    // would let it through.
    std::get<Pointer>(dragBadPath.payload).path[0] = {0.5, nan};

    // All nine keys differ, so the refusal is about their number and not about repetition.
    std::vector<Key> nine = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

    // Some entries depend on exact bytes. The text with a NUL passes its length, as the string
    // would otherwise end after the first letter. The bytes c3 28 lack a continuation byte, and ed
    // a0 80 encodes the surrogate U+D800. Waits are in nanoseconds, so 10'000'000'000 is ten
    // seconds. The prefix of the long URL has 14 characters, so 8193 - 14 more make 8193 in total.
    return {
        {"id of 128 bytes", longID, ""},
        {"id of 129 bytes", tooLongID, "动作缺少有效身份、观察或输入代次"},
        {"blank id", blankID, "动作缺少有效身份、观察或输入代次"},
        {"zero ownership revision", zeroRevision, "动作缺少有效身份、观察或输入代次"},
        {"set value with empty text", base(Kind::SetValue, Element{"2", ""}), ""},
        {"invoke with text", base(Kind::Invoke, Element{"2", "x"}), "语义动作载荷无效"},
        {"invoke with pointer payload", base(Kind::Invoke, pointerAt(0.5, 0.5)), "语义动作载荷无效"},
        {"click count 0", click(pointerAt(0.5, 0.5)), ""},
        {"double click at corner", base(Kind::Click, doubleClick), ""},
        {"click count 3", base(Kind::Click, tripleClick), "指针动作扩展参数无效"},
        {"move with click count", base(Kind::Move, moveWithCount), "指针动作扩展参数无效"},
        {"click with a way point", base(Kind::Click, clickWithPath), "指针动作扩展参数无效"},
        {"drag with 64 way points", drag(64), ""},
        {"drag with 65 way points", drag(65), "指针动作扩展参数无效"},
        {"repeated modifier", base(Kind::Click, sameModifiers), "指针修饰键无效或重复"},
        {"lower-case modifier", base(Kind::Click, lowerModifier), "指针修饰键无效或重复"},
        {"five modifiers", base(Kind::Click, fiveModifiers), "指针动作扩展参数无效"},
        {"point at origin", click(pointerAt(0, 0)), ""},
        {"point past the edge", click(pointerAt(1.0000001, 0.5)), "指针动作坐标无效"},
        {"NaN point", click(pointerAt(nan, 0.5)), "指针动作坐标无效"},
        {"NaN way point", dragBadPath, "拖拽路径坐标无效"},
        {"drag end outside", dragBadEnd, "拖拽终点无效"},
        {"move with end (0.5, 0)", base(Kind::Move, moveWithEnd), "当前动作不接受拖拽终点"},
        {"move with button", base(Kind::Move, moveWithButton), "当前动作不接受鼠标按钮"},
        {"click without button", base(Kind::Click, clickNoButton), "鼠标按钮无效"},
        {"click with delta", base(Kind::Click, clickWithDelta), "当前动作不接受滚动增量"},
        {"scroll (0, 0)", scroll(0, 0), "滚动增量无效"},
        {"scroll (0.4, 0)", scroll(0.4, 0), ""},
        {"scroll at the limits", scroll(10000, -10000), ""},
        {"scroll past the limit", scroll(10000.5, 0), "滚动增量无效"},
        {"scroll infinite", scroll(std::numeric_limits<double>::infinity(), 0), "滚动增量无效"},
        {"chord CONTROL C", chord({"CONTROL", "C"}), ""},
        {"chord with lower-case c", chord({"CONTROL", "c"}), "控制键无效或重复"},
        {"chord with repeated key", chord({"A", "A"}), "控制键无效或重复"},
        {"chord of nine keys", chord(nine), "组合键无效"},
        {"chord with text", chord({"A"}, "x"), "组合键无效"},
        {"chord without keyboard payload", base(Kind::KeyChord, Delay{1}), "键盘载荷无效"},
        {"type 32768 bytes", base(Kind::TypeText, Keyboard{{}, std::string(32768, 'x')}), ""},
        {"type 32769 bytes", base(Kind::TypeText, Keyboard{{}, std::string(32769, 'x')}), "输入文本无效"},
        {"type text with NUL", base(Kind::TypeText, Keyboard{{}, std::string("a\0b", 3)}), "输入文本无效"},
        {"type invalid UTF-8", base(Kind::TypeText, Keyboard{{}, "\xc3\x28"}), "输入文本无效"},
        {"type surrogate", base(Kind::TypeText, Keyboard{{}, "\xed\xa0\x80"}), "输入文本无效"},
        {"wait 0", base(Kind::Wait, Delay{0}), "等待时长无效"},
        {"wait 10 s", base(Kind::Wait, Delay{10'000'000'000}), ""},
        {"wait 10 s + 1 ns", base(Kind::Wait, Delay{10'000'000'001}), "等待时长无效"},
        {"snapshot", base(Kind::Snapshot, Snapshot{}), ""},
        {"snapshot without payload", base(Kind::Snapshot, {}), "截图载荷无效"},
        {"https with port", navigate("https://example.com:8443/a?b#c"), ""},
        {"upper-case scheme", navigate("HTTP://example.com"), ""},
        {"IPv6 host", navigate("http://[::1]:80/"), ""},
        {"user information", navigate("https://user:pw@example.com/"), "仅支持无嵌入凭据的 HTTP(S) 导航"},
        {"ftp", navigate("ftp://example.com/"), "仅支持无嵌入凭据的 HTTP(S) 导航"},
        {"http without host", navigate("http:///path"), "仅支持无嵌入凭据的 HTTP(S) 导航"},
        {"javascript", navigate("javascript:alert(1)"), "仅支持无嵌入凭据的 HTTP(S) 导航"},
        {"bad port", navigate("http://example.com:8x/"), "仅支持无嵌入凭据的 HTTP(S) 导航"},
        {"control character", navigate("http://exa\nmple.com/"), "仅支持无嵌入凭据的 HTTP(S) 导航"},
        {"URL of 8193 bytes", navigate("https://e.com/" + std::string(8193 - 14, 'a')), "导航地址无效"},
        {"kind 0", base(Kind::None, {}), "不支持的动作类别"},
        {"kind 14", base(static_cast<Kind>(14), {}), "不支持的动作类别"},
    };
}

TEST(ComputerValidateTest, FollowsTheRulesInOrder)
{
    // A failed comparison does not end the loop, so one run reports every case that deviates, by
    // name.
    for (const Case& c : cases()) {
        const Error err = c.action.validate();
        EXPECT_EQ(err.message(), c.message) << c.name;
    }
}

} // namespace
} // namespace computer::action
