// The visual index service: every rule of its replies and arguments with its fixed text (one bad
// record refuses the whole reply), and the calls' scope: 120 s limit, cancellation, late replies.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/data/visual/visual_conversions.h"
#include "features/knowledge/data/visual/visual_format_error.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tolvane {
namespace {

using testing::waitForTask;
using namespace std::chrono_literals;

// Tests the reply conversions directly, then the same rules through GrpcVisualService against a
// fake agent. The builders give replies that pass, and each case spoils one of them, so a refusal
// can be put down to that one change. failureOf turns an outcome into text, either the exception's
// message or "accepted", and failureOfTask does the same for a coroutine. Replies queued on the
// agent are used up in call order, so in the longer tests the order of pushes and calls has to
// match. The authority and the search scope are shared by the calls of one test.
kb::VisualSpaceIdentity identity(const std::string& key = "clip")
{
    kb::VisualSpaceIdentity id;
    id.set_key(key);
    id.set_model_id("m");
    id.set_model_revision("r");
    id.set_assets_sha256(std::string(32, 'a'));
    id.set_image_preprocessing_revision("i");
    id.set_image_preprocessing_sha256(std::string(32, 'b'));
    id.set_text_preprocessing_revision("t");
    id.set_text_preprocessing_sha256(std::string(32, 'c'));
    id.set_dimension(512);
    id.set_normalization(kb::VISUAL_NORMALIZATION_L2);
    id.set_metric(kb::VISUAL_METRIC_COSINE);
    return id;
}

// The defaults fit searchText: kb1 is one of its bases, and the model key equals the key it asks
// for. Changing either one gives a hit from outside the search.
kb::VisualSearchHit hit(const std::string& base = "kb1", const std::string& generation = "g1")
{
    kb::VisualSearchHit h;
    auto* l = h.mutable_locator();
    l->set_knowledge_base_id(base);
    l->set_file_record_id("f");
    l->set_asset_id("a");
    l->set_source_sha256("s");
    l->set_generation(generation);
    l->set_model_key("clip");
    h.set_width(100);
    h.set_height(50);
    // The box ends exactly on the image's edges, 90 + 10 = 100 across and 40 + 10 = 50 down, and
    // the cosine is at its upper limit. One step further on any of them must be refused.
    h.mutable_bounds()->set_x(90);
    h.mutable_bounds()->set_y(40);
    h.mutable_bounds()->set_width(10);
    h.mutable_bounds()->set_height(10);
    h.set_cosine(1.0);
    return h;
}

// Lets accepted and refused cases be compared in one line. An exception not derived from
// std::exception passes through and fails the test.
std::string failureOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "accepted";
}

TEST(VisualConversions, EachRuleRefusesWithItsText)
{
    using Edit = std::function<void(kb::VisualSpaceIdentity&)>;
    const std::pair<const char*, Edit> identityCases[] = {
        {"empty key", [](auto& i) { i.clear_key(); }},
        {"empty model revision", [](auto& i) { i.clear_model_revision(); }},
        {"zero dimension", [](auto& i) { i.set_dimension(0); }},
        {"short digest", [](auto& i) { i.set_text_preprocessing_sha256(std::string(31, 'c')); }},
        {"other metric", [](auto& i) { i.set_metric(kb::VISUAL_METRIC_UNSPECIFIED); }},
        {"other normalization", [](auto& i) { i.set_normalization(kb::VISUAL_NORMALIZATION_UNSPECIFIED); }},
    };
    // Shows that the unspoiled identity passes, so the refusals below come from the edits.
    EXPECT_EQ(identityFromProto(identity()).key, "clip");
    for (const auto& [name, edit] : identityCases) {
        auto broken = identity();
        edit(broken);
        EXPECT_EQ(failureOf([&] { identityFromProto(broken); }), "Invalid visual model identity") << name;
    }

    // A disabled configuration may come without an identity of its own, which then reads as
    // absent, but it still has to carry the built-in one.
    kb::VisualConfigurationResponse disabled;
    disabled.mutable_configuration()->set_knowledge_base_id("kb1");
    *disabled.mutable_builtin_identity() = identity();
    const auto snapshot = configurationFromProto(disabled, "kb1");
    EXPECT_FALSE(snapshot.configuration.identity);
    EXPECT_EQ(snapshot.builtinIdentity.key, "clip");
    // The reply speaks of kb1 while kb2 was asked for, so an answer about another knowledge base
    // is not taken over.
    EXPECT_EQ(failureOf([&] { configurationFromProto(disabled, "kb2"); }), "Invalid visual configuration");
    auto enabled = disabled;
    enabled.mutable_configuration()->set_enabled(true);
    enabled.mutable_configuration()->set_revision("r1");
    // Enabled and with a revision, yet without an identity: switching the index on makes the
    // identity required.
    EXPECT_EQ(failureOf([&] { configurationFromProto(enabled, "kb1"); }), "Invalid visual configuration");
    auto noBuiltin = disabled;
    noBuiltin.clear_builtin_identity();
    // The text is the identity's and not the configuration's, because the missing message is
    // caught by the identity check.
    EXPECT_EQ(failureOf([&] { configurationFromProto(noBuiltin, "kb1"); }), "Invalid visual model identity");

    // 0 is what a state never set reads as, and 9 stands for a number this client does not know.
    // Protobuf can deliver both, so the conversion has to refuse them itself.
    for (int state : {0, 9}) {
        kb::VisualFileStatus status;
        status.set_state(static_cast<kb::VisualFileState>(state));
        EXPECT_EQ(failureOf([&] { fileFromProto(status); }), "Unknown visual file state") << state;
    }

    using HitEdit = std::function<void(kb::VisualSearchHit&)>;
    // NaN compares false with everything, so a test for "below -1 or above 1" alone would let it
    // through. With x at 91 the box ends at 101, past the width of 100. With y at 0xFFFFFFFF,
    // adding the height of 10 in 32 bits gives 9, which would look as if it fitted into 50, so the
    // sum must not wrap.
    const std::tuple<const char*, HitEdit, bool> hitCases[] = {
        {"bounds touch the edges", [](auto&) {}, true},
        {"cosine -1", [](auto& h) { h.set_cosine(-1.0); }, true},
        {"cosine NaN", [](auto& h) { h.set_cosine(std::nan("")); }, false},
        {"cosine infinite", [](auto& h) { h.set_cosine(std::numeric_limits<double>::infinity()); }, false},
        {"cosine above 1", [](auto& h) { h.set_cosine(1.0000001); }, false},
        {"bounds width 0", [](auto& h) { h.mutable_bounds()->set_width(0); }, false},
        {"bounds past the right edge", [](auto& h) { h.mutable_bounds()->set_x(91); }, false},
        {"bounds wrap around", [](auto& h) { h.mutable_bounds()->set_y(0xFFFFFFFFu); }, false},
        {"empty generation", [](auto& h) { h.mutable_locator()->clear_generation(); }, false},
    };
    for (const auto& [name, edit, accepted] : hitCases) {
        auto h = hit();
        edit(h);
        EXPECT_EQ(failureOf([&] { hitFromProto(h); }), accepted ? "accepted" : "Invalid visual hit") << name;
    }
}

class VisualServiceTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    // The task is made by the caller, outside the try block in failureOf. A refusal is seen here
    // because a coroutine keeps its exception in the task until it is awaited.
    template <class T>
    std::string failureOfTask(QCoro::Task<T> task)
    {
        return failureOf([&] { waitForTask(std::move(task)); });
    }

    // Carries the identity with key "clip", the key searchText asks for by default, so a test that
    // wants a mismatch has to replace it.
    kb::VisualSearchResponse searchReply(std::vector<kb::VisualSearchHit> hits)
    {
        kb::VisualSearchResponse reply;
        reply.set_success(true);
        *reply.mutable_identity() = identity();
        for (auto& h : hits)
            *reply.add_hits() = h;
        return reply;
    }

    // The default text has blanks around it on purpose: the request is later checked to hold "a
    // cat".
    QCoro::Task<VisualSearchResult> searchText(std::vector<std::string> bases = {"kb1", "kb2"},
        std::string text = "  a cat ", std::string key = "clip")
    {
        return visual.search(authority, scope, std::move(bases), std::move(key), VisualTextQuery{std::move(text)});
    }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    GrpcVisualService visual{channels};
    // One scope serves all calls of a test, so cancelling it also ends the calls made later.
    SearchRpcScope scope;
    VisualAuthority authority{3, "profile", 7, "space"};
};

TEST_F(VisualServiceTest, ArgumentsAreRefusedBeforeAnythingIsSent)
{
    std::vector<std::string> ids(1001, "f");
    EXPECT_EQ(failureOfTask(visual.files(authority, scope, "kb1", ids)), "Too many visual file identities");
    // The names differ from one another, so it is their number that is refused here; the repeated
    // name has its own case below.
    std::vector<std::string> seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen.push_back("kb" + std::to_string(i));
    EXPECT_EQ(failureOfTask(searchText(seventeen)), "Invalid visual search scope");
    EXPECT_EQ(failureOfTask(searchText({"kb1", "kb1"})), "Invalid visual search scope");
    EXPECT_EQ(failureOfTask(searchText({"kb1"}, "x", "")), "Invalid visual search scope");
    // Blanks and a line break are trimmed first, so this counts as an empty query.
    EXPECT_EQ(failureOfTask(searchText({"kb1"}, " \n ")), "Empty visual query");
    // An empty image and one a single byte over the limit get the same text.
    for (qsizetype size : {qsizetype{0}, GrpcVisualService::kMaxQueryImageBytes + 1}) {
        EXPECT_EQ(failureOfTask(visual.search(authority, scope, {"kb1"}, "clip", VisualImageQuery{QByteArray(size, 'x'), "p"})),
            "Visual image exceeds limit");
    }
    // Generation 0 counts as having no authority, although profile and space are filled in.
    VisualAuthority noGeneration{0, "profile", 7, "space"};
    EXPECT_EQ(failureOfTask(visual.configuration(noGeneration, scope, "kb1")), "Visual authority unavailable");
    EXPECT_EQ(failureOfTask(visual.knowledgeBases(noGeneration, scope)), "Visual authority unavailable");
    // The fake server saw no call at all, so the refusals above were made on the client's side.
    EXPECT_TRUE(agent.server.calls().empty());
}

TEST_F(VisualServiceTest, OneBadRecordRefusesTheWholeReply)
{
    kb::ListVisualFileStatesResponse files;
    files.set_success(true);
    auto* a = files.add_files();
    a->set_file_record_id("f1");
    a->set_state(kb::VISUAL_FILE_STATE_READY);
    auto twice = files;
    *twice.add_files() = *a;
    // The added file has no state either, yet the expected text is about the identity: the id is
    // checked against the ids asked for before the state is converted.
    auto stranger = files;
    stranger.add_files()->set_file_record_id("f9");
    agent.visual.listFileStates.pushSuccess(twice);
    agent.visual.listFileStates.pushSuccess(stranger);
    agent.visual.listFileStates.pushSuccess(files);
    EXPECT_EQ(failureOfTask(visual.files(authority, scope, "kb1", {"f1", "f2"})), "Invalid visual file identity");
    EXPECT_EQ(failureOfTask(visual.files(authority, scope, "kb1", {"f1", "f2"})), "Invalid visual file identity");
    const auto fewer = waitForTask(visual.files(authority, scope, "kb1", {"f1", "f2"}));
    ASSERT_EQ(fewer.size(), 1u) << "ids left out are simply missing";
    EXPECT_EQ(fewer[0].phase, VisualFilePhase::ready);

    // Two different mismatches: here the reply as a whole names another model, while otherModel
    // below has the right identity but one hit that belongs to another model.
    auto otherKey = searchReply({});
    *otherKey.mutable_identity() = identity("other");
    auto otherModel = searchReply({hit()});
    otherModel.mutable_hits(0)->mutable_locator()->set_model_key("other");
    agent.visual.search.pushSuccess(otherKey);
    agent.visual.search.pushSuccess(searchReply({hit("kb3")}));
    agent.visual.search.pushSuccess(otherModel);
    // The same locator twice is refused, while the next reply, whose hits differ in generation
    // alone, is accepted: the generation is part of what makes a hit unique.
    agent.visual.search.pushSuccess(searchReply({hit(), hit()}));
    agent.visual.search.pushSuccess(searchReply({hit("kb1", "g1"), hit("kb1", "g2")}));
    EXPECT_EQ(failureOfTask(searchText()), "Visual model identity changed");
    EXPECT_EQ(failureOfTask(searchText()), "Invalid visual hit identity");
    EXPECT_EQ(failureOfTask(searchText()), "Invalid visual hit identity");
    EXPECT_EQ(failureOfTask(searchText()), "Invalid visual hit identity");
    EXPECT_EQ(waitForTask(searchText()).hits.size(), 2u) << "locators differing only in generation";
    const auto sent = agent.visual.search.requests().back();
    EXPECT_EQ(sent.text(), "a cat");
    // The caller passes no count, so 20 is the service's own choice.
    EXPECT_EQ(sent.top_k(), 20u);
    EXPECT_EQ(sent.scope().profile_generation(), 3u);

    kb::VisualPreviewResponse preview;
    preview.set_success(true);
    // Success without image bytes is refused, so a caller does not get an empty picture as a
    // result.
    agent.visual.getPreview.pushSuccess(preview);
    // The channel's default receive limit (4 MiB) stops larger replies before they reach the check.
    preview.set_jpeg(std::string(1024, 'j'));
    agent.visual.getPreview.pushSuccess(preview);
    EXPECT_EQ(failureOfTask(visual.preview(authority, scope, {})), "Invalid visual preview");
    EXPECT_EQ(waitForTask(visual.preview(authority, scope, {})).size(), 1024);

    kb::ListKnowledgeBasesResponse page;
    page.set_success(true);
    page.add_knowledge_bases()->set_knowledge_base_id("kb1");
    page.set_next_page_token("t1");
    // The second page ends the listing but names kb1 again, so the repeated base is the one thing
    // wrong with it.
    auto repeatBase = page;
    repeatBase.set_next_page_token("");
    agent.admin.listKnowledgeBases.pushSuccess(page);
    agent.admin.listKnowledgeBases.pushSuccess(repeatBase);
    EXPECT_EQ(failureOfTask(visual.knowledgeBases(authority, scope)), "Invalid KB catalog");
    // Here the base is new, but the page points to cursor t1 again. Following it would ask for the
    // same page without end.
    auto second = page;
    second.mutable_knowledge_bases(0)->set_knowledge_base_id("kb2");
    agent.admin.listKnowledgeBases.pushSuccess(page);
    agent.admin.listKnowledgeBases.pushSuccess(second);
    EXPECT_EQ(failureOfTask(visual.knowledgeBases(authority, scope)), "Repeated KB cursor");

    kb::VisualConfigurationResponse refused;   // success false, no error record
    agent.visual.getConfiguration.pushSuccess(refused);
    // Caught by type because the code matters here. With no error record in the reply, the failure
    // falls back to the internal error code.
    try {
        waitForTask(visual.configuration(authority, scope, "kb1"));
        ADD_FAILURE() << "a refused configuration was accepted";
    } catch (const CommonPublicFailure& failure) {
        EXPECT_EQ(failure.code, brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    }
}

TEST_F(VisualServiceTest, ACallOutlivingItsLimitCancelsTheWholeScope)
{
    // Has to exist before the call starts, so that the 120 s limit is timed by the fake clock.
    ScopedFakeClock time;
    // Holds the reply back until opened, so the limit is what ends the call.
    auto gate = std::make_shared<test::ReplyGate>();
    kb::VisualConfigurationResponse reply;
    agent.visual.getConfiguration.push(test::UnaryReply<kb::VisualConfigurationResponse>::success(reply, gate));

    std::optional<std::string> outcome;
    // A named closure: the coroutine reads its captures while suspended.
    auto configure = [&]() -> QCoro::Task<> {
        try {
            co_await visual.configuration(authority, scope, "kb1");
            outcome = "accepted";
        } catch (const GrpcError& error) {
            outcome = error.status.error_message();
        }
    };
    auto running = configure();
    ASSERT_TRUE(test::pumpUntil([&] { return !agent.server.calls().empty(); }));
    // The deadline sent to the server is in real time, unlike the client's timer. It was set a
    // moment ago, so a little less than its full length remains, and 115 s leaves room for a slow
    // machine.
    const auto deadline = *agent.server.calls()[0].deadline - std::chrono::system_clock::now();
    EXPECT_GT(deadline, 115s);

    // One millisecond before the limit nothing has happened; the next one ends the call.
    time.advance(119'999);
    EXPECT_FALSE(outcome);
    time.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return outcome.has_value(); }));
    // This is the status message inside the GrpcError. The later check reads what() instead, hence
    // its different text.
    EXPECT_EQ(outcome, "搜索请求已取消");
    EXPECT_TRUE(scope.isCancelled());

    // Later calls in the scope fail at once; nothing more is sent.
    EXPECT_EQ(failureOfTask(visual.configuration(authority, scope, "kb1")), "gRPC call failed");
    EXPECT_EQ(agent.server.calls().size(), 1u);
    // Releases the held reply before the fixture is torn down.
    gate->open();
}

} // namespace
} // namespace tolvane
