#include <gtest/gtest.h>

#include "runtime/computer/protocol/mapping.h"

namespace computer::protocol {
namespace {

wire::Action header(wire::ActionKind kind)
{
    wire::Action a;
    a.set_action_id("a-1");
    a.set_observation_id("obs-1");
    a.set_surface_revision(2);
    a.set_ownership_revision(1);
    a.set_kind(kind);
    return a;
}

wire::Action pointer(wire::ActionKind kind, bool withTo, int button = wire::BUTTON_LEFT)
{
    wire::Action a = header(kind);
    auto* p = a.mutable_pointer();
    p->mutable_at()->set_x(0.25);
    p->mutable_at()->set_y(0.75);
    p->set_button(static_cast<wire::Button>(button));
    if (withTo) {
        p->mutable_to()->set_x(1);
        p->mutable_to()->set_y(1);
    }
    return a;
}

TEST(ComputerDecodeActionTest, RefusesShapesBeforeValidation)
{
    wire::Action kind12 = header(static_cast<wire::ActionKind>(12));
    kind12.mutable_element()->set_element_id("1");
    wire::Action noPayload = header(wire::ACTION_KIND_INVOKE);
    wire::Action emptyDelay = header(wire::ACTION_KIND_WAIT);
    emptyDelay.mutable_delay();
    const struct {
        const char* name;
        wire::Action action;
        const char* message;
    } cases[] = {
        {"kind 12", kind12, "无效动作"},
        {"kind 14", header(static_cast<wire::ActionKind>(14)), "无效动作"},
        {"click with to", pointer(wire::ACTION_KIND_CLICK, true), "无效指针参数"},
        {"drag without to", pointer(wire::ACTION_KIND_DRAG, false), "无效指针参数"},
        {"button 4", pointer(wire::ACTION_KIND_CLICK, false, 4), "无效指针参数"},
        {"negative button", pointer(wire::ACTION_KIND_CLICK, false, -1), "无效指针参数"},
        {"no payload", noPayload, "缺少动作载荷"},
        {"wait of 0 ms", emptyDelay, "等待时长无效"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeAction(&c.action).err.message(), c.message) << c.name;
    }
    EXPECT_EQ(decodeAction(nullptr).err.message(), "无效动作");
}

TEST(ComputerDecodeActionTest, ConvertsPayloads)
{
    wire::Action wait = header(wire::ACTION_KIND_WAIT);
    wait.mutable_delay()->set_milliseconds(250);
    auto decoded = decodeAction(&wait);
    ASSERT_FALSE(decoded.err);
    EXPECT_EQ(std::get<action::Delay>(decoded.value.payload).duration, 250'000'000);

    wire::Action drag = pointer(wire::ACTION_KIND_DRAG, true);
    for (double x : {0.3, 0.6}) {
        auto* way = drag.mutable_pointer()->add_path();
        way->set_x(x);
        way->set_y(x);
    }
    decoded = decodeAction(&drag);
    ASSERT_FALSE(decoded.err) << decoded.err.message();
    const auto& p = std::get<action::Pointer>(decoded.value.payload);
    EXPECT_EQ(p.path.size(), 2u);
    EXPECT_EQ(p.at, (action::Point{0.25, 0.75}));
    EXPECT_EQ(p.to, (action::Point{1, 1}));
    EXPECT_EQ(decoded.value.surfaceRevision, 2u);

    // A click carrying an element payload decodes; validation refuses it.
    wire::Action clickWithElement = header(wire::ACTION_KIND_CLICK);
    clickWithElement.mutable_element()->set_element_id("1");
    decoded = decodeAction(&clickWithElement);
    EXPECT_EQ(decoded.err.message(), "指针动作坐标无效");
    EXPECT_EQ(decoded.value.id, "a-1");
}

TEST(ComputerEncodeTest, ObservationKeepsWireKindsAndCopiesTheImage)
{
    action::Observation o;
    o.id = "obs";
    o.surfaceRevision = 4;
    o.capturedAt = action::TimeStamp(std::chrono::microseconds(1'700'000'000'123'999));
    o.elements.push_back({"0", "", "AXButton", "OK", "", true, false,
        {action::Kind::Invoke, action::Kind::SetValue, action::Kind::Navigate, action::Kind::Snapshot}});
    wire::Observation m;
    encodeObservation(o, &m);
    EXPECT_FALSE(m.has_image());
    EXPECT_EQ(m.captured_at_unix_ms(), 1'700'000'000'123);
    ASSERT_EQ(m.elements(0).actions_size(), 2);
    EXPECT_EQ(m.elements(0).actions(1), wire::ACTION_KIND_SET_VALUE);

    o.image = action::Image{"image/png", 3, 2, "png-bytes"};
    encodeObservation(o, &m);
    ASSERT_TRUE(m.has_image());
    EXPECT_EQ(m.image().data(), "png-bytes");
    EXPECT_EQ(m.image().width(), 3u);
}

TEST(ComputerEncodeTest, ReceiptOutcomeIsShiftedByOne)
{
    wire::Receipt m;
    for (auto [outcome, expected] : {std::pair{action::Outcome::NotExecuted, wire::OUTCOME_NOT_EXECUTED},
             std::pair{action::Outcome::Executed, wire::OUTCOME_EXECUTED},
             std::pair{action::Outcome::Unknown, wire::OUTCOME_UNKNOWN}}) {
        encodeReceipt(action::Receipt{"a", outcome, {}, {}, "reason"}, &m);
        EXPECT_EQ(m.outcome(), expected);
    }
}

TEST(ComputerActionWireTest, OneofMembersKeepTheirNumbers)
{
    wire::Action delay;
    delay.mutable_delay()->set_milliseconds(1);
    wire::Action location;
    location.mutable_location()->set_url("u");
    EXPECT_EQ(static_cast<uint8_t>(delay.SerializeAsString()[0]), (9 << 3) | 2);
    EXPECT_EQ(static_cast<uint8_t>(location.SerializeAsString()[0]), (10 << 3) | 2);
}

} // namespace
} // namespace computer::protocol
