// The media peer of the endpoint's tests gathers its candidates on GStreamer's threads and keeps
// them until its owner asks: it calls its owner only from the owner's own call, so a rig being
// torn down (its handler's captures half gone) is never called into.

#include "testing/fake_media_peer/fake_media_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tolvane::test {
namespace {

TEST(FakeMediaPeerTest, ItsCandidatesReachItsOwnerOnlyWhenAskedOnTheAskingThread)
{
    FakeMediaPeer peer(FakeMediaPeer::Role::offerer);
    std::vector<std::thread::id> callers;
    std::vector<std::string> candidates;
    peer.onLocalCandidate = [&](unsigned, const std::string& candidate) {
        callers.push_back(std::this_thread::get_id());
        candidates.push_back(candidate);
    };
    peer.createOffer();
    ASSERT_TRUE(peer.waitForUndelivered(std::chrono::seconds(20))) << "no candidate was gathered";
    EXPECT_TRUE(callers.empty()) << "the peer called its owner on a thread of its own";

    const std::size_t delivered = peer.deliverLocalCandidates();
    EXPECT_GT(delivered, 0u);
    ASSERT_EQ(callers.size(), delivered);
    for (const std::thread::id caller : callers) {
        EXPECT_EQ(caller, std::this_thread::get_id());
    }
    EXPECT_NE(candidates.front().find("127.0.0.1"), std::string::npos) << candidates.front();
}

}  // namespace
}  // namespace tolvane::test
