/*
 * Fills protobuf messages with secrets and checks two ways of erasing them.
 * overwriteMessageStrings zeroes the bytes but keeps lengths, element counts and field presence,
 * while wipeMessage also leaves the message cleared.
 */
#include "core/grpc/message_wipe.h"

#include "brivanta/facade/llm/chat.pb.h"
#include "brivanta/facade/llm/features.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Comparing with this string checks the length as well as the bytes, as std::string equality does
// not stop at a NUL.
std::string zeros(std::size_t count)
{
    return std::string(count, '\0');
}

// Every secret-bearing shape a request has: plain and optional strings, bytes, repeated strings,
// repeated and nested messages, the set member of a oneof. Numbers and flags stay as they are.
TEST(MessageWipe, OverwritesEveryStringInPlaceAndKeepsTheShape)
{
    llm::UpdateMCPServerRequest update;
    update.set_server_id("srv-1");
    update.set_api_key("sk-live-0123456789abcdef0123456789");   // beyond the short-string buffer
    update.add_args("--token=abc");
    auto* env = update.add_env();
    env->set_key("API_TOKEN");
    env->set_value("t0p-secret");
    update.set_is_enabled(true);
    // Taken before the overwrite: an equal address afterwards shows that the secret's own buffer
    // was zeroed, not swapped for a new one with the old bytes left in freed memory.
    const char* keyBuffer = update.api_key().data();

    llm::InstallMCPServerRequest install;
    install.set_plan_digest(std::string("\x01\x02\x03", 3));
    auto* secret = install.add_secrets();
    secret->set_key("PASSWORD");
    secret->set_value("hunter2");
    install.set_user_approved(true);

    llm::UserInputValue answer;
    answer.set_text("my answer");

    overwriteMessageStrings(update);
    overwriteMessageStrings(install);
    overwriteMessageStrings(answer);

    EXPECT_EQ(update.api_key().data(), keyBuffer);
    // Each count is the length of the value set above, such as 5 for "srv-1" and 11 for
    // "--token=abc". Keys are zeroed like values.
    EXPECT_EQ(update.server_id(), zeros(5));
    EXPECT_EQ(update.api_key(), zeros(34));
    ASSERT_EQ(update.args_size(), 1);
    EXPECT_EQ(update.args(0), zeros(11));
    EXPECT_EQ(update.env(0).key(), zeros(9));
    EXPECT_EQ(update.env(0).value(), zeros(10));
    EXPECT_TRUE(update.has_api_key());
    EXPECT_TRUE(update.is_enabled());

    EXPECT_EQ(install.plan_digest(), zeros(3));
    EXPECT_EQ(install.secrets(0).value(), zeros(7));
    EXPECT_TRUE(install.user_approved());

    EXPECT_TRUE(answer.has_text());
    EXPECT_EQ(answer.text(), zeros(9));
}

TEST(MessageWipe, WipeClearsAndLeavesUnsetFieldsUnset)
{
    llm::UpdateMCPServerRequest update;
    update.set_api_key("sk-live");
    update.add_env()->set_value("v");
    wipeMessage(update);
    EXPECT_FALSE(update.has_api_key());
    EXPECT_EQ(update.env_size(), 0);
    EXPECT_FALSE(update.has_tool_filter());

    llm::UpdateMCPServerRequest empty;
    overwriteMessageStrings(empty);
    EXPECT_FALSE(empty.has_tool_filter());   // nothing is created while walking
    // Even an empty submessage, once present, takes a tag and a length byte, so a size of 0 rules
    // out that one was created.
    EXPECT_EQ(empty.ByteSizeLong(), 0u);
}

} // namespace
} // namespace tolvane
