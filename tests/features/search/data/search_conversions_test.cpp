// The search wire mapping: the request built from the parameters, every identity rule of a hit
// with its text, the LAN target rule, and the paging rules (tokens, merging, the depth limit).

#include "tests/features/search/search_agent.h"
#include "tests/features/search/data/failure_text.h"

#include "features/search/data/search_conversions.h"
#include "features/search/data/search_texts.h"
#include "features/search/state/search_paging.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using test::failureOf;

// Goes through fromLanTarget instead of filling the struct by hand, so the request test below also
// relies on that conversion: the 32 bytes of 'd' it checks have to survive the trip from wire to
// domain and back.
LanSearchTarget target()
{
    return fromLanTarget(test::lanTarget());
}

TEST(SearchConversions, RequestCarriesModeAndScopeByPositionAndRefusesMismatches)
{
    // Pairs are spelled out because the two enumerations use different words: fullText travels as
    // KEYWORD and semantic as VECTOR. A swapped pair would still compile, so this table is what
    // holds the mapping in place.
    struct Case {
        SearchMode mode;
        kbs::SearchMode wire;
    };
    for (const Case c : {Case{SearchMode::fullText, kbs::SEARCH_MODE_KEYWORD}, Case{SearchMode::hybrid, kbs::SEARCH_MODE_HYBRID},
             Case{SearchMode::semantic, kbs::SEARCH_MODE_VECTOR}}) {
        SearchParams params;
        // The blanks on both sides matter: buildRequest must not trim, so the same four characters
        // are expected on the wire.
        params.query = QStringLiteral(" 合同 ");
        params.mode = c.mode;
        params.knowledgeBaseIds = {"kb1", "kb2"};
        params.pageToken = QString();
        const kbs::SearchRequest request = buildRequest(params);
        EXPECT_EQ(request.mode(), c.wire);
        EXPECT_EQ(request.scope(), kbs::SEARCH_SCOPE_LOCAL);
        EXPECT_EQ(request.query(), " 合同 ") << "the query goes as stored";
        // Neither number is set by this test, so 20 and 50 are what parameters left alone turn
        // into. Changing a default shows up here.
        EXPECT_EQ(request.top_k(), 20);
        EXPECT_EQ(request.page_size(), 50);
        EXPECT_TRUE(request.page_token().empty());
        EXPECT_EQ(request.knowledge_base_ids_size(), 2);
        // The space and the profile generation must stay at their wire defaults, empty and 0; the
        // builder does not fill them in.
        EXPECT_TRUE(request.space_id().empty());
        EXPECT_EQ(request.profile_generation(), 0u);
    }
    // The accepted form of a LAN search: the scope and a target together, with no knowledge bases.
    // The mismatches further down each break this pairing or its local counterpart.
    SearchParams lan;
    lan.scope = SearchScope::lan;
    lan.lanTarget = target();
    lan.pageToken = QStringLiteral("t2");
    const kbs::SearchRequest request = buildRequest(lan);
    EXPECT_EQ(request.scope(), kbs::SEARCH_SCOPE_LAN);
    ASSERT_EQ(request.lan_targets_size(), 1);
    EXPECT_EQ(request.lan_targets(0).execution_identity_sha256(), std::string(32, 'd'));
    EXPECT_EQ(request.page_token(), "t2");

    // The refused combinations: the knowledge network scope, a LAN scope without a target, a LAN
    // scope with a target and knowledge bases as well, and a target while the scope is still the
    // default local one.
    const std::function<void(SearchParams&)> mismatches[] = {
        [](SearchParams& p) { p.scope = SearchScope::knowledgeNetwork; },
        [](SearchParams& p) { p.scope = SearchScope::lan; },
        [](SearchParams& p) { p.scope = SearchScope::lan; p.lanTarget = target(); p.knowledgeBaseIds = {"kb1"}; },
        [](SearchParams& p) { p.lanTarget = target(); },
    };
    for (const auto& edit : mismatches) {
        // Fresh parameters for each edit; otherwise a target left behind by one case would change
        // what the next case tests.
        SearchParams params;
        edit(params);
        EXPECT_EQ(failureOf([&] { buildRequest(params); }), search_text::kScopeTargetMismatch);
    }
}

// Each case starts from a hit that maps cleanly and breaks one rule, so the expected text can only
// come from that rule. The LAN cases first replace the local hit with a valid LAN hit and then
// damage it.
TEST(SearchConversions, EveryHitRuleRefusesWithItsText)
{
    using Edit = std::function<void(kbs::SearchHit&)>;
    // A local hit relabelled as LAN fails because it has no LAN target. A LAN hit fails when it
    // carries a source path or when its knowledge base differs from the one in its target. The
    // fingerprint must be exactly 32 bytes, hence 31 and 33 on either side, and 32 zero bytes are
    // refused although the length is right.
    const std::pair<Edit, const char*> cases[] = {
        {[](auto& h) { h.clear_identity(); }, search_text::kIncompleteIdentity},
        {[](auto& h) { h.mutable_identity()->clear_space_id(); }, search_text::kIncompleteIdentity},
        {[](auto& h) { h.mutable_identity()->clear_chunk_id(); }, search_text::kIncompleteIdentity},
        {[](auto& h) { h.set_source(kbs::SEARCH_HIT_SOURCE_UNSPECIFIED); }, search_text::kMissingSource},
        {[](auto& h) { h.set_source(kbs::SEARCH_HIT_SOURCE_LAN); }, search_text::kBadLanHit},
        {[](auto& h) { h = test::lanHit("f"); h.set_source_path("/x"); }, search_text::kBadLanHit},
        {[](auto& h) { h = test::lanHit("f"); h.mutable_identity()->set_knowledge_base_id("kb-other"); }, search_text::kBadLanHit},
        {[](auto& h) { h = test::lanHit("f"); h.mutable_identity()->mutable_lan_target()->set_execution_identity_sha256(std::string(31, 'd')); },
            search_text::kBadLanReference},
        {[](auto& h) { h = test::lanHit("f"); h.mutable_identity()->mutable_lan_target()->set_execution_identity_sha256(std::string(33, 'd')); },
            search_text::kBadLanReference},
        {[](auto& h) { h = test::lanHit("f"); h.mutable_identity()->mutable_lan_target()->set_execution_identity_sha256(std::string(32, '\0')); },
            search_text::kBadLanReference},
        {[](auto& h) { h = test::lanHit("f"); h.mutable_identity()->mutable_lan_target()->clear_peer_node_id(); },
            search_text::kBadLanReference},
    };
    for (const auto& [edit, text] : cases) {
        kbs::SearchHit hit = test::localHit("f");
        edit(hit);
        EXPECT_EQ(failureOf([&] { toSearchResult(hit, QDateTime::currentDateTime()); }), text);
    }
    // The hit in this reply is valid; the missing execution record alone makes the whole page
    // fail.
    EXPECT_EQ(failureOf([&] {
        auto reply = test::searchReply({test::localHit("f")});
        reply.clear_execution();
        toSearchPageResult(reply, QDateTime::currentDateTime());
    }), search_text::kMissingExecution);
}

TEST(SearchConversions, MapsFieldsScopesAndEnumerations)
{
    kbs::SearchHit hit = test::localHit("f1");
    hit.set_score(0.1f);
    auto* reason = hit.add_reasons();
    reason->set_kind(kbs::SEARCH_HIT_REASON_KIND_RERANK);
    reason->set_score(0.5f);
    // 42 is a kind without a name in the client. It has to arrive as unknown, in its place in the
    // list, and must not make the hit fail.
    hit.add_reasons()->set_kind(static_cast<kbs::SearchHitReasonKind>(42));
    const QDateTime mapped = QDateTime::currentDateTime();
    SearchResult result = toSearchResult(hit, mapped);
    // Widening 0.1f to double gives about 0.1000000015, so comparing with the literal 0.1 would
    // fail.
    EXPECT_EQ(result.score, static_cast<double>(0.1f)) << "the score arrives as the nearest float";
    EXPECT_EQ(result.reasons[0].kind, SearchHitReasonKind::rerank);
    EXPECT_EQ(result.reasons[1].kind, SearchHitReasonKind::unknown);
    EXPECT_EQ(result.createdAt, QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    EXPECT_FALSE(result.lanTarget);
    // Without a creation time the hit takes the time of mapping as createdAt, while
    // receivedCreatedAt stays empty. That difference lets merging tell a received time from a
    // substituted one.
    hit.clear_created_at();
    result = toSearchResult(hit, mapped);
    EXPECT_EQ(result.createdAt, mapped);
    EXPECT_FALSE(result.receivedCreatedAt);

    // Two separate conversions must be equal and hash alike, as Qt's hashed containers require of
    // keys. A different fingerprint alone, 'e' for 'd', already makes another target.
    const LanSearchTarget a = fromLanTarget(test::lanTarget());
    const LanSearchTarget b = fromLanTarget(test::lanTarget());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, fromLanTarget(test::lanTarget("peer-1", "kb-lan", 'e')));

    // An unspecified scope reads as local, and the wire's DHT scope is the knowledge network. Code
    // 9 has no name here and becomes unknown, keeping its place after the known degradation.
    kbs::SearchExecutionInfo execution;
    execution.set_requested_scope(kbs::SEARCH_SCOPE_UNSPECIFIED);
    execution.set_effective_scope(kbs::SEARCH_SCOPE_DHT);
    auto* degradation = execution.add_degradations();
    degradation->set_code(kbs::SEARCH_DEGRADATION_CODE_RERANK_UNAVAILABLE);
    degradation->set_provider_id("p");
    execution.add_degradations()->set_code(static_cast<kbs::SearchDegradationCode>(9));
    const SearchExecutionInfo info = toSearchExecution(execution);
    EXPECT_EQ(info.requestedScope, SearchScope::local);
    EXPECT_EQ(info.effectiveScope, SearchScope::knowledgeNetwork);
    EXPECT_EQ(info.degradations[0], (SearchDegradation{SearchDegradationCode::rerankUnavailable, "p"}));
    EXPECT_EQ(info.degradations[1].code, SearchDegradationCode::unknown);
}

// Numbered sample hits, so a test sets the overlap of two pages by its arguments: results(0, 3)
// holds f0 to f2 and results(1, 3) holds f1 to f3.
std::vector<SearchResult> results(int from, int count)
{
    std::vector<SearchResult> list;
    for (int i = from; i < from + count; ++i)
        list.push_back(toSearchResult(test::localHit("f" + std::to_string(i)), QDateTime::currentDateTime()));
    return list;
}

TEST(SearchPaging, TokensMustMoveOnAndRepeatsMustRepeatExactly)
{
    QSet<QString> seen;
    // No token and a null token both mean that there is no further page; neither is remembered, so
    // only "t1" counts towards the size of 1.
    acceptSearchToken(std::nullopt, seen);
    acceptSearchToken(QString(), seen);
    acceptSearchToken(QStringLiteral("t1"), seen);
    EXPECT_EQ(seen.size(), 1);
    // Following a token already seen would fetch the same pages again without end. A token with
    // white space at either end is refused with the same text, even though it was not seen before.
    EXPECT_EQ(failureOf([&] { acceptSearchToken(QStringLiteral("t1"), seen); }), search_text::kCursorStuck);
    EXPECT_EQ(failureOf([&] { acceptSearchToken(QStringLiteral(" t2"), seen); }), search_text::kCursorStuck);
    EXPECT_EQ(failureOf([&] { acceptSearchToken(QStringLiteral("t2\n"), seen); }), search_text::kCursorStuck);

    const auto first = results(0, 3);
    // Three hits plus three, of which f1 and f2 are repeats, leave four.
    EXPECT_EQ(mergeSearchHits(first, results(1, 3)).size(), 4u) << "identical repeats add nothing";

    // A repeat without a creation time is the same repeat: the time of mapping is not compared.
    kbs::SearchHit untimed = test::localHit("u");
    untimed.clear_created_at();
    // The two mappings lie five seconds apart, so their createdAt values differ while both lack a
    // received time.
    const auto once = mergeSearchHits({}, {toSearchResult(untimed, QDateTime::currentDateTime().addSecs(-5))});
    EXPECT_EQ(mergeSearchHits(once, {toSearchResult(untimed, QDateTime::currentDateTime())}).size(), 1u);

    // Each edit changes one thing in f1, which the first page already holds. Another chunk of the
    // same file is therefore a conflict and not a second hit, and so is a repeat that lost its
    // creation time when the first copy had one.
    const std::function<void(kbs::SearchHit&)> changes[] = {
        [](auto& h) { h.mutable_identity()->set_chunk_id("c2"); },
        [](auto& h) { h.set_impression_id("other"); },
        [](auto& h) { h.set_score(0.5f); },
        [](auto& h) { h.add_highlights("x"); },
        [](auto& h) { h.clear_created_at(); },
    };
    for (const auto& change : changes) {
        kbs::SearchHit hit = test::localHit("f1");
        change(hit);
        EXPECT_EQ(failureOf([&] { mergeSearchHits(first, {toSearchResult(hit, QDateTime::currentDateTime())}); }),
            search_text::kIdentityContentConflict);
    }
    // The knowledge base belongs to a hit's identity: the same file id in "kb2" is a new hit, so
    // three become four.
    kbs::SearchHit otherBase = test::localHit("f1");
    otherBase.mutable_identity()->set_knowledge_base_id("kb2");
    EXPECT_EQ(mergeSearchHits(first, {toSearchResult(otherBase, QDateTime::currentDateTime())}).size(), 4u);
}

} // namespace
} // namespace tolvane
