// The transcript state: live items merged by sequence, the cache of 20 meetings, and the
// notifier's pages, edits and failures over the fake node agent.

#include "tests/features/meeting/meeting_agent.h"

#include "features/meeting/state/utterance_list_notifier.h"
#include "features/meeting/state/utterance_merge.h"

#include "core/feedback/app_feedback_notifier.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Tests the transcript in two layers: first the merge functions and the cache on plain lists, then
// the notifier that uses them, with replies scripted on a fake agent. Small builders make items
// and response pages, and shape() turns a list into one string, so order, partial marks and texts
// are compared at once. In the notifier tests a reply is queued before the call that consumes it,
// and the state is read once loading has ended. Notifiers share one cache, which is how a live
// item received by one shows up in another.
UtteranceItem item(int sequence, QString text = {}, bool partial = false, QString meeting = QStringLiteral("m1"))
{
    UtteranceItem u;
    u.meetingId = meeting;
    // The id follows from the sequence alone, so a partial and a final item of sequence 7 are both
    // u7 and differ just in text and flag.
    u.utteranceId = QStringLiteral("u%1").arg(sequence);
    u.sequence = sequence;
    u.text = text;
    u.isPartial = partial;
    return u;
}

UtteranceList list(std::initializer_list<int> sequences)
{
    UtteranceList out;
    for (int s : sequences)
        out.push_back(item(s));
    return out;
}

// Writes an item as sequence, p if partial, then text: a partial 4 with the text live becomes
// 4plive.
QString shape(const UtteranceList& items)
{
    QStringList parts;
    for (const auto& u : items)
        parts << QString::number(u.sequence) + (u.isPartial ? QStringLiteral("p") : QString()) + u.text;
    return parts.join(QLatin1Char(' '));
}

TEST(UtteranceMergeTest, LiveItemsGoBySequence)
{
    const struct {
        UtteranceList held;
        UtteranceItem incoming;
        // The position of a newly inserted item, or no value when a held item was replaced and the
        // list did not grow.
        std::optional<std::size_t> index;
        const char* after;
    } cases[] = {
        {list({3, 5, 8}), item(6), 2, "3 5 6 8"},
        {list({3, 5, 8}), item(9), 3, "3 5 8 9"},
        {{item(7, "a", true)}, item(7, "b"), std::nullopt, "7b"},
        {{item(7, "a")}, item(7, "b", true), 1, "7a 7pb"},
        {{item(7, "a", true)}, item(7, "b", true), std::nullopt, "7pb"},
        {{item(7, "a"), item(7, "b", true)}, item(7, "c"), std::nullopt, "7c 7pb"},
    };
    // A partial replaces a held partial but not a final: 7a stays and 7pb goes in behind it at
    // index 1. A final replaces the first item of its sequence, so 7a 7pb with 7c becomes 7c 7pb.
    for (const auto& c : cases) {
        // The merge changes the list in place, so it works on a copy of the constant row.
        UtteranceList held = c.held;
        EXPECT_EQ(mergeLiveItem(held, c.incoming), c.index) << c.after;
        EXPECT_EQ(shape(held), QString::fromUtf8(c.after));
    }
}

TEST(UtteranceMergeTest, AReloadKeepsUnstoredPartialsAndDropsStaleFinals)
{
    const UtteranceList loaded = {item(3, "n"), item(1, "n")};
    // The loaded 1n wins over the cached 1o, the partial 4 stays because the load does not have
    // it, and the final 9 goes because the load no longer lists it.
    const UtteranceList cached = {item(1, "o"), item(4, "live", true), item(9, "gone")};
    EXPECT_EQ(shape(mergeLoadedWithCached(loaded, cached)), QStringLiteral("1n 3n 4plive"));
    // A further page is appended and sorted; an item whose sequence is held already is kept as well.
    EXPECT_EQ(shape(appendPage({item(1), item(4, "held")}, {item(3), item(4, "page"), item(5)})),
        QStringLiteral("1 3 4held 4page 5"));
}

TEST(UtteranceMergeTest, TheCacheKeepsTheTwentyMeetingsUsedLast)
{
    UtteranceLruCache cache;
    // Fills the cache to its limit with m0 to m19, m0 being the oldest.
    for (int i = 0; i < 20; ++i)
        cache.write(QStringLiteral("m%1").arg(i), list({i}));
    cache.read(QStringLiteral("m0"));   // refreshed, so m1 is now the oldest
    cache.write(QStringLiteral("m20"), list({20}));
    EXPECT_EQ(cache.size(), 20u);
    EXPECT_TRUE(cache.contains(QStringLiteral("m0")));
    EXPECT_FALSE(cache.contains(QStringLiteral("m1")));
    EXPECT_TRUE(cache.read(QStringLiteral("absent")).empty());
    // Reading a missing meeting must not create an entry, which would push out a real one.
    EXPECT_FALSE(cache.contains(QStringLiteral("absent")));
}

// Builds a reply in the order given, unsorted if the test wants it so. Texts are t plus the
// sequence, which tells loaded items from those made by item(). A page built without a token is
// the last one.
mt::GetUtterancesResponse page(std::initializer_list<int> sequences, std::string next = {})
{
    mt::GetUtterancesResponse response;
    for (int s : sequences) {
        auto* u = response.add_utterances();
        u->set_meeting_id("m1");
        u->set_utterance_id("u" + std::to_string(s));
        u->set_sequence(s);
        u->set_text("t" + std::to_string(s));
    }
    response.set_next_page_token(std::move(next));
    return response;
}

class UtteranceListTest : public ::testing::Test {
protected:
    // The notifiers use this shared instance, and the tests reuse m1; without clearing, partials
    // of one test would turn up in the next.
    void SetUp() override { UtteranceLruCache::instance().clear(); }
    void TearDown() override { UtteranceLruCache::instance().clear(); }

    // Returns a notifier whose first load has ended, well or badly. With a meeting given, queue
    // the reply before calling this, since build() starts the load.
    std::unique_ptr<UtteranceListNotifier> make(std::optional<QString> meeting = QStringLiteral("m1"))
    {
        auto notifier = std::make_unique<UtteranceListNotifier>(gateway, &feedback, meeting);
        notifier->build();
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // has a return value.
        EXPECT_TRUE(test::pumpUntil([&] { return !notifier->state().isLoading(); }));
        return notifier;
    }
    static QString shapeOf(const UtteranceListNotifier& n)
    {
        // The marker keeps a state without a value apart from an empty list, whose shape is an
        // empty string.
        return n.state().hasValue() ? shape(n.state().value()) : QStringLiteral("<none>");
    }

    test::MeetingAgent agent;
    // Built from the agent's channels, so it must stay declared after the agent.
    MeetingGrpcService gateway{agent.channels};
    AppFeedbackNotifier feedback;
};

TEST_F(UtteranceListTest, WithoutASelectionTheListIsEmptyAndNothingIsAsked)
{
    auto notifier = make(std::nullopt);
    EXPECT_EQ(shapeOf(*notifier), QString());
    waitForTask(notifier->loadMore());
    EXPECT_FALSE(waitForTask(notifier->editUtterance(QStringLiteral("u1"), QStringLiteral("x"))));
    // Covers the build, the further page and the edit above: none of them may reach the server.
    EXPECT_TRUE(agent.server.calls().empty());
}

TEST_F(UtteranceListTest, PagesSortAndMergeLiveItemsOfOtherMeetingsSurviveUntilSelected)
{
    // A live item of m1 while another meeting is shown reaches only the cache.
    agent.records.getUtterances.pushSuccess(page({}));
    auto other = make(QStringLiteral("m2"));
    // item() makes it an item of m1 by default, while this notifier shows m2.
    other->appendFromEvent(item(4, "live", true));
    EXPECT_EQ(shapeOf(*other), QString());

    agent.records.getUtterances.pushSuccess(page({3, 1}, "p2"));
    auto notifier = make();
    // The page came as 3, 1 and is sorted; the partial 4 comes from the cache, where the other
    // notifier left it.
    EXPECT_EQ(shapeOf(*notifier), QStringLiteral("1t1 3t3 4plive"));
    EXPECT_TRUE(notifier->hasMore());

    QSignalSpy inserted(notifier.get(), &UtteranceListNotifier::inserted);
    notifier->appendFromEvent(item(2, "new"));
    ASSERT_EQ(inserted.count(), 1);
    // The signal carries the row of the new item: 2 goes between 1 and 3, at index 1.
    EXPECT_EQ(inserted.at(0).at(0).toInt(), 1);

    // The next page is appended as it comes: an item listed already is listed again.
    agent.records.getUtterances.pushSuccess(page({3, 5}));
    waitForTask(notifier->loadMore());
    EXPECT_EQ(shapeOf(*notifier), QStringLiteral("1t1 2new 3t3 3t3 4plive 5t5"));
    EXPECT_FALSE(notifier->hasMore());
    // The token received with the first page must be sent back to get the second.
    EXPECT_EQ(agent.records.getUtterances.requests().back().page_token(), "p2");
}

TEST_F(UtteranceListTest, EditsReplaceTheTextOnlyWhenTheNodeAgentAccepts)
{
    agent.records.getUtterances.pushSuccess(page({1, 2}));
    auto notifier = make();
    mt::UpdateUtteranceResponse refused;
    // The call itself succeeds and the refusal is in the response body, so the notifier has to
    // look at the error field and not just at the call's status.
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    agent.records.updateUtterance.pushSuccess(refused);
    EXPECT_FALSE(waitForTask(notifier->editUtterance(QStringLiteral("u2"), QStringLiteral("改"))));
    EXPECT_EQ(shapeOf(*notifier), QStringLiteral("1t1 2t2"));

    agent.records.updateUtterance.pushSuccess({});
    EXPECT_TRUE(waitForTask(notifier->editUtterance(QStringLiteral("u2"), QStringLiteral("改"))));
    EXPECT_EQ(shapeOf(*notifier), QStringLiteral("1t1 2改"));
    EXPECT_TRUE(notifier->state().value()[1].isEdited);
    // The agent must receive the new text, not only the local list.
    EXPECT_EQ(agent.records.updateUtterance.requests().back().text(), "改");
}

TEST_F(UtteranceListTest, AFailedFirstPageShowsThePublicMessageNeverTheRawText)
{
    // First kind of failure: the call ends with a gRPC error status. The message then begins with
    // 加载发言记录异常.
    agent.records.getUtterances.pushFailure(grpc::Status(grpc::StatusCode::INTERNAL, "raw /secret/path"));
    auto notifier = make();
    ASSERT_TRUE(notifier->state().hasError());
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_TRUE(feedback.state()->message.startsWith(QStringLiteral("加载发言记录异常：")));
    EXPECT_FALSE(feedback.state()->message.contains(QStringLiteral("secret")));

    // Second kind: the call succeeds but its response holds an error, and the message begins with
    // 加载发言记录失败 instead.
    mt::GetUtterancesResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    refused.mutable_error()->set_message("raw secret");
    agent.records.getUtterances.pushSuccess(refused);
    auto again = make();
    EXPECT_TRUE(again->state().hasError());
    // Both notifiers report to the same feedback object, so the different opening also proves that
    // this message replaced the first.
    EXPECT_TRUE(feedback.state()->message.startsWith(QStringLiteral("加载发言记录失败：")));
    EXPECT_FALSE(feedback.state()->message.contains(QStringLiteral("secret")));
}

} // namespace
} // namespace tolvane
