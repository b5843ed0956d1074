// SearchGrpcService against the fake node agent: what a page sends and which replies it refuses,
// the 15 s limit that cancels its whole scope, the LAN catalogue and a LAN hit's detail.

#include "tests/features/search/search_agent.h"

#include "features/search/data/search_grpc_service.h"
#include "features/search/data/search_texts.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace kbs = brivanta::facade::knowledge;

// Runs the real service against the fake agent. A test queues replies, which are handed out in the
// order they were pushed, and then reads back the recorded requests. The member order matters: the
// service is given the channel holder, so the holder is declared first and destroyed after it. The
// channel itself is put in by the constructor body, after the service exists, and a test may take
// it away again.
class SearchServiceTest : public ::testing::Test {
protected:
    SearchServiceTest() { channels.channel = agent.channel(); }

    // Turns a refusal into its text, so it can be compared with the constants. A task that
    // succeeds yields "accepted", which makes a missing refusal readable in the test output
    // instead of passing silently.
    template <class T>
    std::string failureOfTask(QCoro::Task<T> task)
    {
        try {
            waitForTask(std::move(task));
        } catch (const std::exception& error) {
            return error.what();
        }
        return "accepted";
    }

    // These three values must match the target inside test::lanHit. If they drift apart, the
    // service sees hits from another target and refuses the page as a conflict.
    SearchParams lanParams()
    {
        SearchParams params;
        params.query = QStringLiteral("合同");
        params.scope = SearchScope::lan;
        params.lanTarget = LanSearchTarget{"peer-1", "kb-lan", QByteArray(32, 'd')};
        return params;
    }

    // Obtains the hit by a real search, so its source and LAN target are set by the mapping. It
    // uses up one queued search reply and leaves one request recorded.
    SearchResult lanResult()
    {
        SearchRpcScope scope;
        agent.search.search.pushSuccess(test::searchReply({test::lanHit("f1")}, {}, kbs::SEARCH_SCOPE_LAN));
        return waitForTask(service.search(&scope, lanParams())).hits.at(0);
    }

    test::SearchAgent agent;
    test::SwappableChannel channels;
    SearchGrpcService service{channels};
};

TEST_F(SearchServiceTest, APageIsSentWholeAndMapped)
{
    // The reply's scope is left unspecified, which the mapping reads as local, so it does not
    // contradict the local request.
    auto reply = test::searchReply({test::localHit("f1"), test::localHit("f2")}, "t2", kbs::SEARCH_SCOPE_UNSPECIFIED, 30);
    reply.set_truncated(true);
    agent.search.search.pushSuccess(reply);
    SearchParams params;
    params.query = QStringLiteral("合同");
    params.knowledgeBaseIds = {"kb1"};
    params.pageToken = QStringLiteral("t1");
    // A null scope is allowed: the page is then fetched without a shared cancellation.
    const SearchPageResult page = waitForTask(service.search(nullptr, params));
    ASSERT_EQ(page.hits.size(), 2u);
    EXPECT_EQ(page.hits[1].fileRecordId, "f2");
    EXPECT_TRUE(page.hasMore());
    // The total is the one reported by the agent, 30, and not the number of hits on this page.
    EXPECT_EQ(page.totalCount, 30);
    EXPECT_TRUE(page.truncated);
    const kbs::SearchRequest sent = agent.search.search.requests().at(0);
    EXPECT_EQ(sent.page_token(), "t1");
    EXPECT_EQ(sent.mode(), kbs::SEARCH_MODE_HYBRID);
    // The server sees an absolute deadline, so the time left is measured after the call has ended
    // and is a little under 15 s. The lower bound of 10 s leaves room for a slow machine and still
    // shows that the limit was not set much shorter.
    const auto deadline = *agent.server.calls()[0].deadline - std::chrono::system_clock::now();
    EXPECT_LE(deadline, std::chrono::seconds(15));
    EXPECT_GT(deadline, std::chrono::seconds(10));
}

TEST_F(SearchServiceTest, RepliesThatContradictTheRequestFailWhole)
{
    // A default response has success unset, which is enough to refuse it.
    kbs::SearchResponse refused;
    agent.search.search.pushSuccess(refused);
    EXPECT_EQ(failureOfTask(service.search(nullptr, SearchParams{})), search_text::kResponseNotSuccessful);

    kbs::SearchResponse withError = test::searchReply({});
    withError.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    agent.search.search.pushSuccess(withError);
    EXPECT_THROW(waitForTask(service.search(nullptr, SearchParams{})), CommonPublicFailure)
        << "an error record fails the page even beside success";

    // There are no hits here, so the LAN scope of the reply alone contradicts the local request.
    agent.search.search.pushSuccess(test::searchReply({}, {}, kbs::SEARCH_SCOPE_LAN));
    EXPECT_EQ(failureOfTask(service.search(nullptr, SearchParams{})), search_text::kScopeOrIdentityConflict);

    // The first hit fits the requested target and the second comes from another peer. The page
    // fails as a whole; the foreign hit is not dropped quietly.
    auto otherPeer = test::lanHit("f2");
    *otherPeer.mutable_identity()->mutable_lan_target() = test::lanTarget("peer-2");
    agent.search.search.pushSuccess(test::searchReply({test::lanHit("f1"), otherPeer}, {}, kbs::SEARCH_SCOPE_LAN));
    EXPECT_EQ(failureOfTask(service.search(nullptr, lanParams())), search_text::kScopeOrIdentityConflict);
    // A local hit given the LAN knowledge base id still fails, so matching that id is not
    // sufficient.
    auto local = test::localHit("f3");
    local.mutable_identity()->set_knowledge_base_id("kb-lan");
    agent.search.search.pushSuccess(test::searchReply({local}, {}, kbs::SEARCH_SCOPE_LAN));
    EXPECT_EQ(failureOfTask(service.search(nullptr, lanParams())), search_text::kScopeOrIdentityConflict);

    // Without a channel the call fails before anything is sent, so the agent has seen the five
    // earlier requests and not a sixth.
    channels.channel.reset();
    EXPECT_EQ(failureOfTask(service.search(nullptr, SearchParams{})), search_text::kServiceUnavailable);
    EXPECT_EQ(agent.search.search.requests().size(), 5u);
}

TEST_F(SearchServiceTest, ACallOutlivingFifteenSecondsCancelsItsWholeScope)
{
    // Installed before the calls start, so their limit runs on fake milliseconds and the test need
    // not wait for real ones.
    ScopedFakeClock time;
    // One closed gate holds both replies back, which keeps both calls open until the limit is
    // reached.
    auto gate = std::make_shared<test::ReplyGate>();
    agent.search.search.push(test::UnaryReply<kbs::SearchResponse>::success(test::searchReply({}), gate));
    agent.search.search.push(test::UnaryReply<kbs::SearchResponse>::success(test::searchReply({}), gate));
    SearchRpcScope scope;
    std::vector<std::string> outcomes;
    // The coroutine reaches its captures through this lambda object, so the lambda, the scope and
    // the outcomes must outlive the tasks. Cancelled is told apart from other failure kinds
    // because the limit is expected to surface as a cancellation.
    auto run = [&]() -> QCoro::Task<> {
        try {
            co_await service.search(&scope, SearchParams{});
            outcomes.push_back("accepted");
        } catch (const GrpcPublicFailure& failure) {
            outcomes.push_back(failure.kind == GrpcPublicFailureKind::cancelled ? "cancelled" : "other");
        }
    };
    auto first = run();
    auto second = run();
    // Both calls must have reached the server before time moves; otherwise the limit could pass
    // before anything was sent.
    ASSERT_TRUE(test::pumpUntil([&] { return agent.server.calls().size() == 2; }));
    // One millisecond short of 15,000 nothing may happen; the next millisecond ends both calls.
    time.advance(14'999);
    EXPECT_TRUE(outcomes.empty());
    time.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"cancelled", "cancelled"}));
    EXPECT_TRUE(scope.isCancelled());
    // The scope stays cancelled for good: a third call through it fails at once and the server's
    // count remains 2.
    auto later = run();
    ASSERT_TRUE(test::pumpUntil([&] { return outcomes.size() == 3; }));
    EXPECT_EQ(outcomes.back(), "cancelled");
    EXPECT_EQ(agent.server.calls().size(), 2u) << "a cancelled scope sends nothing";
    // Releases the two replies still held on the server before the fixture is taken down.
    gate->open();
}

TEST_F(SearchServiceTest, TheLanCatalogueRefusesBadAndRepeatedEntries)
{
    kbs::ListLANSearchTargetsResponse good;
    good.set_success(true);
    auto* entry = good.add_targets();
    *entry->mutable_target() = test::lanTarget();
    entry->set_name("共享资料");
    good.set_truncated(true);
    // The second entry names the same peer and knowledge base with another fingerprint. As targets
    // the two compare unequal, yet the catalogue treats them as a repeat, so the fingerprint does
    // not count there.
    auto repeated = good;
    *repeated.add_targets()->mutable_target() = test::lanTarget("peer-1", "kb-lan", 'e');
    auto zero = good;
    zero.mutable_targets(0)->mutable_target()->set_execution_identity_sha256(std::string(32, '\0'));
    // The replies are used in this order, which the expectations below follow. The first is a
    // default response, without success. All four calls share one scope, so a refused reply must
    // not cancel it.
    agent.search.listLanTargets.pushSuccess(kbs::ListLANSearchTargetsResponse());
    agent.search.listLanTargets.pushSuccess(repeated);
    agent.search.listLanTargets.pushSuccess(zero);
    agent.search.listLanTargets.pushSuccess(good);
    SearchRpcScope scope;
    EXPECT_EQ(failureOfTask(service.listLanTargets(scope)), search_text::kLanCatalogUnavailable);
    EXPECT_EQ(failureOfTask(service.listLanTargets(scope)), search_text::kDuplicateLanEntry);
    EXPECT_EQ(failureOfTask(service.listLanTargets(scope)), search_text::kBadLanReference);
    const LanSearchCatalog catalog = waitForTask(service.listLanTargets(scope));
    ASSERT_EQ(catalog.entries.size(), 1u);
    EXPECT_EQ(catalog.entries[0].name, "共享资料");
    EXPECT_TRUE(catalog.truncated);
}

TEST_F(SearchServiceTest, ALanDetailNeedsItsOwnDocumentAndChunkAndAStillCurrentCaller)
{
    const SearchResult hit = lanResult();
    kbs::GetDocumentResponse document;
    document.set_success(true);
    document.mutable_document()->set_document_id("f1");
    document.mutable_document()->set_title("合同.pdf");
    // The same document with a source path added. Like a LAN hit, a LAN document may not carry
    // one, and that alone makes it unavailable.
    auto withPath = document;
    withPath.mutable_document()->set_source_path("/peer/path");
    kbs::GetChunkResponse chunk;
    chunk.set_success(true);
    chunk.mutable_chunk()->set_document_id("f1");
    chunk.mutable_chunk()->set_chunk_id("c1");
    chunk.mutable_chunk()->set_content("全文");
    auto otherChunk = chunk;
    otherChunk.mutable_chunk()->set_chunk_id("c9");

    SearchRpcScope scope;
    // Only the source is changed and the LAN target is still there; the detail needs both.
    SearchResult local = hit;
    local.source = SearchResultSource::local;
    EXPECT_EQ(failureOfTask(service.getLanDetail(local, scope, {})), search_text::kLanDetailWithoutReference);

    agent.search.getDocument.pushSuccess(withPath);
    EXPECT_EQ(failureOfTask(service.getLanDetail(hit, scope, {})), search_text::kLanDocumentUnavailable);
    agent.search.getDocument.pushSuccess(document);
    // An empty function means no check of the caller, as in the calls around this one. Here the
    // check says no after the document has arrived, and the detail stops before asking for the
    // chunk.
    EXPECT_EQ(failureOfTask(service.getLanDetail(hit, scope, [] { return false; })), search_text::kLanIdentityChanged);
    agent.search.getDocument.pushSuccess(document);
    // The chunk reply succeeds and belongs to the right document, but it is "c9" while the hit
    // names "c1".
    agent.search.getChunk.pushSuccess(otherChunk);
    EXPECT_EQ(failureOfTask(service.getLanDetail(hit, scope, {})), search_text::kLanChunkUnavailable);
    agent.search.getDocument.pushSuccess(document);
    agent.search.getChunk.pushSuccess(chunk);
    const LanSearchDetail detail = waitForTask(service.getLanDetail(hit, scope, [] { return true; }));
    EXPECT_EQ(detail, (LanSearchDetail{"合同.pdf", "全文"}));
    const auto sent = agent.search.getChunk.requests().back();
    EXPECT_EQ(sent.document_id(), "f1");
    EXPECT_EQ(sent.lan_target().peer_node_id(), "peer-1");
    // The two chunk requests come from the wrong chunk and from the accepted detail; the other
    // attempts ended earlier.
    EXPECT_EQ(agent.search.getChunk.requests().size(), 2u) << "no chunk call once the caller moved on";
}

} // namespace
} // namespace tolvane
