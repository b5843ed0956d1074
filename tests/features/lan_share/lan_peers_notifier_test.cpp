// The live peer list in fake time: how each event changes it, the one-shot fallback, and the
// reconnect waits of 5, 10, 20, 40 and 60 s.

#include "features/lan_share/state/lan_peers_notifier.h"
#include "features/lan_share/state/peer_search_notifier.h"

#include "scripted_lan_stream.h"

#include "core/async/delay.h"
#include "core/services/grpc_error.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_lan/sample_lan.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace ls = brivanta::facade::lan_share;

// Online unless told otherwise, which matters for the offline event below: the records it carries
// still say online.
LanPeerInfo peer(const QString& id, bool online = true, int kbs = 0)
{
    LanPeerInfo info;
    info.peerId = id;
    info.online = online;
    for (int i = 0; i < kbs; ++i)
        info.knowledgeBases.append({QStringLiteral("kb"), QString(), {}});
    return info;
}

LanPeerEvent event(LanPeerEventType type, QList<LanPeerInfo> peers)
{
    return LanPeerEvent{type, std::move(peers)};
}

QStringList idsOf(const QList<LanPeerInfo>& peers)
{
    QStringList ids;
    for (const auto& p : peers)
        ids.append(p.peerId);
    return ids;
}

class LanPeersNotifierTest : public ::testing::Test {
protected:
    LanPeersNotifierTest()
    {
        source.watch = stream.opener();
        // The call is counted before the wait, so a fallback still under way already shows in
        // `fallbackCalls`. Whether it fails is read after the wait. The coroutine reaches `this`
        // through the lambda object, which therefore has to outlive a suspended call.
        source.listPeers = [this]() -> QCoro::Task<QList<LanPeerInfo>> {
            ++fallbackCalls;
            if (fallbackDelayMs > 0)
                co_await delay(fallbackDelayMs);
            if (fallbackFails)
                throw GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
            co_return QList<LanPeerInfo>(fallbackPeers);  // QCoro moves from what co_return names
        };
    }

    // Lets posted work such as the fallback finish without moving the fake clock, so no reconnect
    // comes due by it.
    void settle() { QCoreApplication::processEvents(); }

    ScopedFakeClock clock;
    test::ScriptedLanStream<LanPeerEvent> stream;
    LanPeersSource source;
    QList<LanPeerInfo> fallbackPeers{peer("fallback")};
    bool fallbackFails = false;
    qint64 fallbackDelayMs = 0;
    int fallbackCalls = 0;
};

TEST_F(LanPeersNotifierTest, EventsReplaceInsertAndMarkOffline)
{
    LanPeersNotifier notifier(source);
    notifier.start();
    EXPECT_TRUE(notifier.state().hasValue());
    EXPECT_FALSE(notifier.state().isLoading());
    EXPECT_TRUE(notifier.peers().isEmpty());

    stream.send(event(LanPeerEventType::snapshot, {peer("a", true, 2), peer("b")}));
    // c stands first in the event but is new, so it goes to the end. a is known and is replaced
    // where it stands, its knowledge bases going from 2 to 1. The order stays a, b, c.
    stream.send(event(LanPeerEventType::updated, {peer("c"), peer("a", true, 1)}));
    EXPECT_EQ(idsOf(notifier.peers()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(notifier.peers().at(0).knowledgeBases.size(), 1);

    // The type of the event decides, not the record: `peer("a")` says online and a is still marked
    // offline and loses its knowledge bases. A peer the list does not know is not added by going
    // offline.
    stream.send(event(LanPeerEventType::offline, {peer("a"), peer("unknown")}));
    EXPECT_EQ(idsOf(notifier.peers()), (QStringList{"a", "b", "c"}));
    EXPECT_FALSE(notifier.peers().at(0).online);
    EXPECT_TRUE(notifier.peers().at(0).knowledgeBases.isEmpty());
    EXPECT_TRUE(notifier.peers().at(1).online);

    stream.send(event(LanPeerEventType::online, {peer("d")}));
    EXPECT_EQ(idsOf(notifier.state().value()), (QStringList{"a", "b", "c", "d"}));
    // An empty snapshot is a full answer too and clears the list; it is not taken as "no news".
    stream.send(event(LanPeerEventType::snapshot, {}));
    EXPECT_TRUE(notifier.peers().isEmpty());
}

TEST_F(LanPeersNotifierTest, AFailureAfterASnapshotKeepsItAndReopensAfterFiveSeconds)
{
    LanPeersNotifier notifier(source);
    notifier.start();
    stream.send(event(LanPeerEventType::snapshot, {peer("a")}));
    stream.fail();
    settle();
    EXPECT_EQ(idsOf(notifier.peers()), QStringList{"a"});  // the fallback loaded but does not replace
    EXPECT_EQ(fallbackCalls, 1);

    // One millisecond short of the wait nothing may open, and the last one opens the stream.
    // `opened` counts openings so far, while `openCount` leaves out the one that failed.
    clock.advance(4'999);
    EXPECT_EQ(stream.opened.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(stream.opened.size(), 2u);
    EXPECT_EQ(stream.openCount(), 1);
    EXPECT_EQ(notifier.nextReconnectDelayMs(), 5'000);
}

TEST_F(LanPeersNotifierTest, EachReportBeforeTheReopeningDoublesTheWait)
{
    // A stream that reports its failure n times before the timer fires is reopened after the
    // n-th wait of 5, 10, 20, 40, 60, 60 s; the reopening sets the wait back to 5 s.
    const std::pair<int, qint64> cases[] = {{1, 5'000}, {2, 10'000}, {3, 20'000}, {4, 40'000}, {5, 60'000},
        {6, 60'000}};
    for (const auto& [reports, wait] : cases) {
        SCOPED_TRACE(reports);
        // The scripted stream is shared by the cases, so its openings are cleared. The notifier is
        // new each time and starts again from a wait of 5 s.
        stream.opened.clear();
        LanPeersNotifier notifier(source);
        notifier.start();
        // No time passes between the reports, so each one replaces the wait before it. After
        // three, the stream opens at 20 s and not at 5 or 10. The fifth would double 40 s to 80 s
        // and is held at 60 s.
        for (int i = 0; i < reports; ++i)
            stream.fail();
        settle();
        // No snapshot ever arrived in this case, so here the fallback's list is taken.
        EXPECT_EQ(idsOf(notifier.peers()), QStringList{"fallback"});
        clock.advance(wait - 1);
        EXPECT_EQ(stream.opened.size(), 1u);
        clock.advance(1);
        EXPECT_EQ(stream.opened.size(), 2u);
        EXPECT_EQ(notifier.nextReconnectDelayMs(), 5'000);
    }
}

TEST_F(LanPeersNotifierTest, AnErrorThenTheEndReopensTenSecondsLater)
{
    LanPeersNotifier notifier(source);
    notifier.start();
    // The error and the end that follows it count as two reports. Each one loads the fallback, and
    // the second doubles the wait from 5 s to 10 s.
    stream.fail();
    stream.end();
    settle();
    EXPECT_EQ(fallbackCalls, 2);
    clock.advance(9'999);
    EXPECT_EQ(stream.opened.size(), 1u);
    clock.advance(1);
    EXPECT_EQ(stream.opened.size(), 2u);
}

TEST_F(LanPeersNotifierTest, AFailedFallbackIsAnEmptyList)
{
    fallbackFails = true;
    stream.failToOpen = true;
    LanPeersNotifier notifier(source);
    notifier.start();
    settle();
    // The error of the fallback does not reach the state: it holds a value, an empty list, and not
    // an error.
    EXPECT_TRUE(notifier.state().hasValue());
    EXPECT_TRUE(notifier.peers().isEmpty());
    EXPECT_EQ(fallbackCalls, 1);
    EXPECT_FALSE(notifier.isReconnectPending());  // a stream that never opened is not reopened by a timer
}

TEST_F(LanPeersNotifierTest, RefreshYieldsToTheStreamsSnapshotAndBlocksTheReconnectTimer)
{
    LanPeersNotifier notifier(source);
    notifier.start();
    stream.fail();  // a reconnect is due in 5 s
    settle();
    // Set only after the first fallback has finished, so the delay applies to the refresh alone.
    // From here the reconnect is due at 5 s and the refresh ends at 8 s.
    fallbackDelayMs = 8'000;
    auto refreshing = notifier.refresh();
    EXPECT_TRUE(notifier.state().isLoading());
    stream.send(event(LanPeerEventType::snapshot, {peer("live")}));
    clock.advance(5'000);  // the timer fires while the refresh loads: nothing
    // Taken after the timer's moment and compared once the refresh has ended, so the check does
    // not depend on how many streams the refresh itself opens.
    const size_t opened = stream.opened.size();
    clock.advance(3'000);
    // The clock has reached 8 s before this wait. The refresh sleeps on the fake clock, which
    // moves only through `advance`. Its answer, "fallback", must not replace the "live" snapshot
    // that came in meanwhile.
    testing::waitForTask(std::move(refreshing));
    EXPECT_EQ(stream.opened.size(), opened);
    EXPECT_FALSE(notifier.isReconnectPending());
    EXPECT_FALSE(notifier.state().isLoading());
    EXPECT_EQ(idsOf(notifier.peers()), QStringList{"live"});
}

TEST(PeerSearchNotifierTest, AddressesAndNodeIdsGoOutAsTheRuleSays)
{
    struct Sent {
        PeerSearchMode mode;
        QString nodeId, address;
    };
    // The search function holds `sent` and `answer` by reference, so both are declared before the
    // notifier. Changing `answer` later changes what the next search finds.
    std::vector<Sent> sent;
    QList<LanPeerInfo> answer;
    PeerSearchNotifier search([&](PeerSearchMode mode, QString nodeId, QString address) -> QCoro::Task<PeerSearchResult> {
        sent.push_back({mode, nodeId, address});
        co_return PeerSearchResult{answer};
    });
    search.setMode(PeerSearchMode::network);

    // The spaces are trimmed and an IPv4 address with a port goes out as an address in network
    // mode. "peer-studio" is no address, so it goes out as a node id in local mode although
    // network is selected. "192.168.1.5.6" has five parts and counts as a node id too.
    testing::waitForTask(search.search(QStringLiteral(" 192.168.1.5:50051 ")));
    testing::waitForTask(search.search(QStringLiteral("peer-studio")));
    testing::waitForTask(search.search(QStringLiteral("192.168.1.5.6")));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].mode, PeerSearchMode::network);
    EXPECT_EQ(sent[0].address, "192.168.1.5:50051");
    EXPECT_EQ(sent[0].nodeId, "");
    EXPECT_EQ(sent[1].mode, PeerSearchMode::local);
    EXPECT_EQ(sent[1].nodeId, "peer-studio");
    EXPECT_EQ(sent[2].nodeId, "192.168.1.5.6");
    // An answer without peers is reported as not found, although the call itself succeeded.
    EXPECT_EQ(search.state().errorMsg, PeerSearchState::kNotFound);
    EXPECT_FALSE(search.state().isSearching);

    answer = {peer("found")};
    testing::waitForTask(search.search(QStringLiteral("found")));
    EXPECT_FALSE(search.state().errorMsg.has_value());
    ASSERT_TRUE(search.state().results.has_value());
    EXPECT_EQ(search.state().results->size(), 1);

    // A blank query sends nothing, so `sent` stays at 4, and it clears the earlier results and
    // message. The selected mode is still network: local mode was used for the node id searches
    // only and never stored.
    testing::waitForTask(search.search(QStringLiteral("   ")));
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_FALSE(search.state().results.has_value());
    EXPECT_FALSE(search.state().errorMsg.has_value());
    EXPECT_EQ(search.state().mode, PeerSearchMode::network);
}

TEST(PeerSearchNotifierTest, AFailureKeepsTheResultsAndShowsASafeMessage)
{
    bool fail = false;
    PeerSearchNotifier search([&](PeerSearchMode, QString, QString) -> QCoro::Task<PeerSearchResult> {
        if (fail)
            throw GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw transport text"));
        co_return PeerSearchResult{{peer("a")}};
    });
    testing::waitForTask(search.search(QStringLiteral("a")));
    fail = true;
    testing::waitForTask(search.search(QStringLiteral("b")));
    // The message shown must be there and not be empty, yet hold none of the transport's own text.
    // The one result of "a" stays although the query now reads "b".
    ASSERT_TRUE(search.state().errorMsg.has_value());
    EXPECT_FALSE(search.state().errorMsg->contains(QStringLiteral("raw transport text")));
    EXPECT_FALSE(search.state().errorMsg->isEmpty());
    ASSERT_TRUE(search.state().results.has_value());
    EXPECT_EQ(search.state().results->size(), 1);
    EXPECT_EQ(search.state().query, "b");
}

} // namespace
} // namespace tolvane
