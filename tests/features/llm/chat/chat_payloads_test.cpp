// The user's turn as sent, how stored messages are read, and the tool call list that streamed
// announcements build.

#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/chat/chat_requests.h"
#include "features/llm/data/chat/chat_tool_call_deltas.h"
#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

#include <gtest/gtest.h>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;

// Field numbers present in an encoded message, in wire order.
std::vector<int> wireTags(const std::string& bytes)
{
    std::vector<int> tags;
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
        static_cast<int>(bytes.size()));
    while (const auto tag = in.ReadTag()) {
        tags.push_back(static_cast<int>(google::protobuf::internal::WireFormatLite::GetTagFieldNumber(tag)));
        if (!google::protobuf::internal::WireFormatLite::SkipField(&in, tag))
            break;
    }
    return tags;
}

TEST(ChatRequests, SendsOnlyTheChoicesOfTheTurn)
{
    ChatTurn plain;
    plain.threadId = "t1";
    plain.userMessage = "hello";
    const auto request = ChatRequests::build(plain);
    EXPECT_EQ(request.thread_id(), "t1");
    EXPECT_EQ(request.user_message(), "hello");
    // No override, no web search, default reasoning and mode: nothing but thread and text.
    EXPECT_EQ(wireTags(request.SerializeAsString()), (std::vector<int>{2, 3}));

    ChatTurn full = plain;
    full.providerIdOverride = "p";
    full.selectedToolIds = {"tool"};
    full.selectedSkillIds = {"skill"};
    full.reasoningEffort = llm::REASONING_EFFORT_DISABLED;
    full.webSearch = true;
    full.collaborationMode = llm::COLLABORATION_MODE_PLAN;
    full.attachments.emplace_back().set_name("a.txt");
    const auto rich = ChatRequests::build(full);
    EXPECT_EQ(wireTags(rich.SerializeAsString()), (std::vector<int>{2, 3, 4, 10, 30, 31, 32, 35, 36}));
    EXPECT_TRUE(rich.web_search_mode().enabled());
    EXPECT_EQ(rich.reasoning_effort(), llm::REASONING_EFFORT_DISABLED);
    EXPECT_EQ(rich.temperature_override(), 0.0f);
    EXPECT_EQ(rich.max_tokens_override(), 0);
}

TEST(ChatRequests, RefusesATurnWithoutThreadOrWithUnknownChoices)
{
    ChatTurn noThread;
    noThread.threadId = "  ";
    EXPECT_THROW(ChatRequests::build(noThread), LlmRequestError);
    ChatTurn badEffort;
    badEffort.threadId = "t";
    badEffort.reasoningEffort = static_cast<llm::ReasoningEffort>(9);
    EXPECT_THROW(ChatRequests::build(badEffort), LlmRequestError);
    ChatTurn badMode;
    badMode.threadId = "t";
    badMode.collaborationMode = static_cast<llm::CollaborationMode>(7);
    EXPECT_THROW(ChatRequests::build(badMode), LlmRequestError);
}

TEST(ChatMessageReading, ShowsMessagesAndUsageByTheirFields)
{
    struct Case {
        llm::MessageRole role;
        int prompt, completion, total;
        bool shown, usage;
    };
    const Case cases[] = {
        {llm::MESSAGE_ROLE_ASSISTANT, 10, 5, 15, true, true},
        {llm::MESSAGE_ROLE_USER, 3, 4, 0, true, false},   // parts without a total show nothing
        {llm::MESSAGE_ROLE_TOOL, 0, 0, 9, false, true},
        {llm::MESSAGE_ROLE_UNSPECIFIED, 0, 0, 1, true, true},
    };
    for (const auto& c : cases) {
        llm::Message message;
        message.set_role(c.role);
        message.set_prompt_tokens(c.prompt);
        message.set_completion_tokens(c.completion);
        message.set_total_tokens(c.total);
        EXPECT_EQ(ChatMessageReading::isShown(message), c.shown) << c.role;
        EXPECT_EQ(ChatMessageReading::showsUsage(message), c.usage) << c.total;
    }
}

TEST(ChatMessageReading, CreationTimeFallsBackToReceipt)
{
    const QDateTime received = QDateTime::fromMSecsSinceEpoch(5'000, Qt::UTC);
    llm::Message message;
    EXPECT_EQ(ChatMessageReading::createdAt(message, received), received);
    message.mutable_created_at()->set_seconds(100);
    message.mutable_created_at()->set_nanos(250'000'000);
    EXPECT_EQ(ChatMessageReading::createdAt(message, received).toMSecsSinceEpoch(), 100'250);
}

TEST(ChatMessageReading, AFailureIsReadOnlyForErroneousMessages)
{
    llm::Message message;
    message.set_status(llm::CHAT_MESSAGE_STATUS_COMPLETED);
    message.mutable_failure()->set_code(common::ERROR_CODE_NOT_FOUND);
    EXPECT_FALSE(ChatMessageReading::failure(message));

    message.set_status(llm::CHAT_MESSAGE_STATUS_ERROR);
    EXPECT_EQ(ChatMessageReading::failure(message)->code(), common::ERROR_CODE_NOT_FOUND);

    message.clear_failure();
    const auto standIn = ChatMessageReading::failure(message);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->code(), common::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_EQ(standIn->origin(), llm::AGENT_FAILURE_ORIGIN_ORCHESTRATION);
    EXPECT_EQ(standIn->recovery_action(), llm::AGENT_RECOVERY_ACTION_CONTACT_SUPPORT);
    EXPECT_FALSE(standIn->retryable_without_changes());
}

TEST(ChatMessageReading, ToolCallFailureCodesAndStepNumbers)
{
    struct Case {
        int code;
        common::ErrorCode read;
    };
    const Case cases[] = {
        {common::ERROR_CODE_UNSPECIFIED, common::ERROR_CODE_INTERNAL_ERROR},
        {common::ERROR_CODE_SUCCESS, common::ERROR_CODE_INTERNAL_ERROR},
        {987654, common::ERROR_CODE_INTERNAL_ERROR},
        {common::ERROR_CODE_NOT_FOUND, common::ERROR_CODE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        llm::StreamToolCallInfo info;
        info.mutable_failure()->set_code(static_cast<common::ErrorCode>(c.code));
        EXPECT_EQ(ChatMessageReading::toolCallFailureCode(info), c.read) << c.code;
    }
    EXPECT_FALSE(ChatMessageReading::toolCallFailureCode(llm::StreamToolCallInfo()));

    llm::AgentStepInfo step;
    EXPECT_FALSE(ChatMessageReading::appliesStepInfo(step));
    step.set_step_number(1);
    EXPECT_TRUE(ChatMessageReading::appliesStepInfo(step));
}

llm::StreamToolCallDelta delta(int index, std::string id, std::string name)
{
    llm::StreamToolCallDelta d;
    d.set_index(index);
    d.set_id(std::move(id));
    d.set_name(std::move(name));
    return d;
}

TEST(ChatToolCallDeltas, BuildsTheAnswersToolCalls)
{
    using Entries = std::vector<ChatToolCallEntry>;
    struct Case {
        const char* name;
        std::vector<llm::StreamToolCallDelta> deltas;
        Entries expected;
    };
    const Case cases[] = {
        {"padding below a late index", {delta(2, "c", "search")}, {{}, {}, {"c", "search"}}},
        {"id fills only a missing id", {delta(2, "c", "search"), delta(0, "a", ""), delta(2, "x", "")},
            {{"a", ""}, {}, {"c", "search"}}},
        {"id arrives after the name", {delta(0, "", "read"), delta(0, "r1", "")}, {{"r1", "read"}}},
        {"a named delta replaces its position", {delta(0, "a", "one"), delta(0, "b", "two")}, {{"b", "two"}}},
        {"questions to the user are not listed", {delta(0, "q", "ask_user"), delta(1, "q", "ask_user")}, {}},
        {"an id for no entry is dropped", {delta(3, "z", "")}, {}},
    };
    for (const auto& c : cases) {
        ChatToolCallDeltas calls;
        for (const auto& d : c.deltas)
            calls.apply(d);
        EXPECT_EQ(calls.entries(), c.expected) << c.name;
    }
}

TEST(ChatToolCallDeltas, RefusesIndexesOutOfRange)
{
    ChatToolCallDeltas calls;
    EXPECT_THROW(calls.apply(delta(-1, "a", "x")), LlmReplyError);
    EXPECT_THROW(calls.apply(delta(ChatToolCallDeltas::kMaxToolCalls, "a", "x")), LlmReplyError);
    EXPECT_TRUE(calls.entries().empty());
}

} // namespace
} // namespace tolvane
