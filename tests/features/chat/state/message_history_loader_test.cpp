/*
 * Feeds the history loader scripted pages and checks what it makes of them: the merged list, the
 * page tokens it asks with, or the error that ends the load. A helper runs the loading coroutine
 * to its end and turns a thrown exception into text, so a test can compare results and failures
 * alike. Messages are built in their stored form, and the tests assert on the chat messages they
 * become.
 */
#include "features/chat/state/message_history_loader.h"

#include "core/services/common_public_failure.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

llm::Message stored(const std::string& id, llm::MessageRole role, const std::string& content,
    llm::ChatMessageStatus status = llm::CHAT_MESSAGE_STATUS_COMPLETED)
{
    llm::Message message;
    message.set_message_id(id);
    message.set_thread_id("t");
    message.set_role(role);
    message.set_content(content);
    message.set_status(status);
    return message;
}

// An empty `next` marks the last page.
llm::ListThreadMessagesResponse page(std::vector<llm::Message> messages, const std::string& next = {})
{
    llm::ListThreadMessagesResponse response;
    response.set_success(true);
    for (auto& message : messages)
        *response.add_messages() = message;
    response.set_next_page_token(next);
    return response;
}

// Runs the loader over scripted pages; the fake answers at once, so a few passes of the event
// loop finish it.
struct Loaded {
    bool done = false;
    std::optional<QList<ChatMessage>> messages;
    QString error;
};

Loaded load(std::vector<llm::ListThreadMessagesResponse> pages, QList<std::optional<std::string>>* tokens = nullptr)
{
    // Shared, because the fetcher is copied on its way to the loader and all copies have to
    // advance the same position.
    auto next = std::make_shared<size_t>(0);
    auto loaded = std::make_shared<Loaded>();
    MessagePageFetcher fetch = [pages, next, tokens](std::optional<std::string> token)
        -> QCoro::Task<llm::ListThreadMessagesResponse> {
        if (tokens)
            tokens->append(token);
        // Past the end the last page is served again, so a loader that asks too often gets an
        // answer instead of an out-of-range error.
        const size_t at = std::min((*next)++, pages.size() - 1);
        co_return pages.at(at);
    };
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine frame, whereas captures would die with the temporary lambda at the end of this
    // statement.
    [](MessagePageFetcher fetch, std::shared_ptr<Loaded> out) -> QCoro::Task<void> {
        try {
            out->messages = co_await loadPersistedMessages(std::move(fetch));
        } catch (const std::exception& error) {
            out->error = QString::fromUtf8(error.what());
        }
        out->done = true;
    }(fetch, loaded);
    // The bound turns a load that never finishes into a failed expectation instead of a hanging
    // test.
    for (int pass = 0; pass < 100 && !loaded->done; ++pass)
        QCoreApplication::processEvents();
    EXPECT_TRUE(loaded->done);
    return *loaded;
}

TEST(MessageHistoryLoader, PagingRules)
{
    const auto user = stored("m1", llm::MESSAGE_ROLE_USER, "hi");
    auto changed = user;
    changed.set_content("edited");

    QList<std::optional<std::string>> tokens;
    // The second page repeats m1 unchanged and ends with a token of blanks, which counts as no
    // token: two requests are made, the first without a token, the second with "next".
    const Loaded twoPages = load({page({user}, "next"), page({user, stored("m2", llm::MESSAGE_ROLE_ASSISTANT, "yo")}, "  ")}, &tokens);
    ASSERT_TRUE(twoPages.messages) << twoPages.error.toStdString();
    EXPECT_EQ(twoPages.messages->size(), 2);   // the repeated identical copy shows once
    EXPECT_EQ(tokens, (QList<std::optional<std::string>>{std::nullopt, std::string("next")}));

    // A token seen before would lead round the same pages for ever, so the load fails.
    EXPECT_EQ(load({page({user}, "a"), page({}, "a")}).error, QStringLiteral("listMessages returned a repeated page token"));
    // The same id with different text fails the load: neither copy is preferred.
    EXPECT_EQ(load({page({user}, "a"), page({changed})}).error,
        QStringLiteral("listMessages returned conflicting snapshots for one message"));

    llm::ListThreadMessagesResponse refused;
    refused.set_success(false);
    // A response without success gives no list at all, not an empty one.
    EXPECT_FALSE(load({refused}).messages.has_value());
}

TEST(MessageHistoryLoader, WhatAnAssistantHistoryMessageShows)
{
    // Three of the five survive, in stored order: a blank completed answer and the tool output are
    // dropped, while the failed answer stays although it is blank.
    const Loaded loaded = load({page({
        stored("blank", llm::MESSAGE_ROLE_ASSISTANT, "  \n"),
        stored("failed", llm::MESSAGE_ROLE_ASSISTANT, " ", llm::CHAT_MESSAGE_STATUS_ERROR),
        stored("unknown", llm::MESSAGE_ROLE_ASSISTANT, "text", llm::CHAT_MESSAGE_STATUS_UNSPECIFIED),
        stored("tool", llm::MESSAGE_ROLE_TOOL, "output"),
        stored("who", llm::MESSAGE_ROLE_UNSPECIFIED, "q"),
    })});
    ASSERT_TRUE(loaded.messages) << loaded.error.toStdString();
    ASSERT_EQ(loaded.messages->size(), 3);
    const ChatMessage& failed = loaded.messages->at(0);
    EXPECT_EQ(failed.id, QStringLiteral("failed"));
    // An unspecified status isn't taken for success: the message is shown as an error, with a
    // failure filled in by the loader.
    const ChatMessage& unknown = loaded.messages->at(1);
    EXPECT_EQ(unknown.status, MessageStatus::error);
    ASSERT_TRUE(unknown.failure.has_value());
    EXPECT_EQ(unknown.failure->code, brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_EQ(unknown.failure->recoveryAction, AgentRecoveryAction::contactSupport);
    // A message with an unspecified role is shown as the user's.
    EXPECT_EQ(loaded.messages->at(2).role, MessageRole::user);
    EXPECT_FALSE(loaded.messages->at(2).isStreaming);
}

TEST(MessageHistoryLoader, InconsistentVoiceMessageFailsTheLoad)
{
    // The transcript is declared available but left empty, a contradiction that fails the whole
    // load instead of skipping the message.
    auto voice = stored("v", llm::MESSAGE_ROLE_USER, "");
    voice.mutable_native_audio()->set_media_session_id("s");
    voice.mutable_native_audio()->set_media_session_generation("1");
    voice.mutable_native_audio()->set_input_turn_id("turn");
    voice.mutable_native_audio()->set_transcript_state(llm::NATIVE_AUDIO_TRANSCRIPT_STATE_AVAILABLE);
    EXPECT_EQ(load({page({voice})}).error, QStringLiteral("原生音频字幕状态与正文矛盾"));
    // With the text present the same message loads, which shows that the transcript alone was the
    // cause.
    voice.mutable_native_audio()->set_transcript("hello");
    const Loaded ok = load({page({voice})});
    ASSERT_TRUE(ok.messages);
    EXPECT_EQ(ok.messages->at(0).nativeAudio->transcript, QStringLiteral("hello"));
    // One missing identity field is enough to fail, even with a consistent transcript.
    voice.mutable_native_audio()->clear_input_turn_id();
    EXPECT_EQ(load({page({voice})}).error, QStringLiteral("原生音频消息身份缺失"));
}

} // namespace
} // namespace tolvane
