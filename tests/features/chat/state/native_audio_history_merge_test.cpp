/*
 * Pins how stored messages are merged with those already listed under the same id. The stored side
 * normally wins, but a listed answer keeps its text while it streams, or while it is interrupted
 * and the stored one is unfinished. Listed messages that storage lacks survive only if they are
 * streaming.
 */
#include "features/chat/state/native_audio_history_merge.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The defaults describe a finished message, so a case names only what differs.
ChatMessage message(const char* id, const char* content, bool streaming = false,
    MessageStatus status = MessageStatus::completed)
{
    ChatMessage m;
    m.id = QString::fromLatin1(id);
    m.threadId = QStringLiteral("thread-1");
    m.content = QString::fromLatin1(content);
    m.isStreaming = streaming;
    m.status = status;
    return m;
}

NativeAudioMessage audio(NativeAudioTranscript state, const char* transcript)
{
    return {QStringLiteral("session-1"), QStringLiteral("gen-1"), QStringLiteral("in-1"), state,
        QString::fromUtf8(transcript)};
}

TEST(NativeAudioHistoryMerge, WhichSideOfEachMessageStays)
{
    const struct {
        const char* name;
        ChatMessage listed;
        ChatMessage stored;
        QString content;   // of the merged message
    } cases[] = {
        {"persisted wins over a finished listed message", message("m", "shown"), message("m", "stored"),
            QStringLiteral("stored")},
        {"a streaming answer keeps its text", message("m", "shown", true), message("m", "stored"),
            QStringLiteral("shown")},
        {"an interrupted answer stays while the stored one is unfinished",
            message("m", "shown", false, MessageStatus::connectionInterrupted),
            message("m", "stored", false, MessageStatus::pending), QStringLiteral("shown")},
        {"an interrupted answer gives way to a finished stored one",
            message("m", "shown", false, MessageStatus::connectionInterrupted), message("m", "stored"),
            QStringLiteral("stored")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChatMessage stored = c.stored;
        // Only the stored copy carries audio, so finding it in the result proves it was taken over
        // even where the listed text stays.
        stored.nativeAudio = audio(NativeAudioTranscript::available, "几点了");
        const QList<ChatMessage> merged = mergeNativeAudioHistory({stored}, {c.listed});
        ASSERT_EQ(merged.size(), 1);
        EXPECT_EQ(merged[0].content, c.content);
        EXPECT_EQ(merged[0].nativeAudio, stored.nativeAudio) << "the audio is always the persisted one";
    }
}

TEST(NativeAudioHistoryMerge, OnlyListedStreamingMessagesTheThreadLacksStayAtTheEnd)
{
    // x is finished and not stored, so it goes. a is on both sides and appears once. live is not
    // stored but still streaming, so it follows a.
    const QList<ChatMessage> merged = mergeNativeAudioHistory({message("a", "stored a")},
        {message("x", "gone"), message("a", "shown a"), message("live", "", true)});
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].id, QStringLiteral("a"));
    EXPECT_EQ(merged[1].id, QStringLiteral("live"));
}

} // namespace
} // namespace tolvane
