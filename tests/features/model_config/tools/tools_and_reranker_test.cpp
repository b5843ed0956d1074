// The tools holder and the reranker setting against the fake node agent: what is asked, what a
// failure leaves on screen, and that a saved setting shows what the node agent stored.

#include "features/model_config/tools/available_tools_grpc_service.h"
#include "features/model_config/tools/available_tools_notifier.h"
#include "features/model_config/tools/reranker_feature_grpc_service.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_reranker_settings_service.h"
#include "testing/fake_llm/fake_tool_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

// Builds a successful reply: "search" becomes id "id-search" with the description "does search".
// An empty list gives a success with no tools, which differs from a refusal.
llm::ListAvailableToolsResponse toolsReply(std::initializer_list<const char*> names)
{
    llm::ListAvailableToolsResponse reply;
    reply.set_success(true);
    for (const char* name : names) {
        auto* tool = reply.add_tools();
        tool->set_tool_id(std::string("id-") + name);
        tool->set_name(name);
        tool->set_description(std::string("does ") + name);
    }
    return reply;
}

class ToolsAndRerankerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both services are registered before the server starts, and the channel connects only
        // once it is running.
        server.addService(&tools);
        server.addService(&reranker);
        server.start();
        channels.connectTo(server);
    }

    // The fakes are declared before the server that holds pointers to them, so they outlive it at
    // teardown.
    test::FakeToolService tools;
    test::FakeRerankerSettingsService reranker;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

TEST_F(ToolsAndRerankerTest, AFailedLoadKeepsTheToolsAndShowsThePublicMessageUntilTheNextSuccess)
{
    auto service = std::make_shared<AvailableToolsGrpcService>(channels);
    AvailableToolsNotifier notifier(service);
    EXPECT_EQ(notifier.state(), AvailableToolsState{});

    tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(toolsReply({"search", "read"})));
    waitForTask(notifier.load());
    const QList<ToolInfo> first = {{QStringLiteral("search"), QStringLiteral("does search")},
        {QStringLiteral("read"), QStringLiteral("does read")}};
    // The fields are the loading flag, the tools and the error. The expected tools give only name
    // and description, though the reply also carried ids.
    EXPECT_EQ(notifier.state(), (AvailableToolsState{false, first, std::nullopt}));
    ASSERT_TRUE(tools.ListAvailableToolsRequests.last());
    // The request does not limit itself to visible tools.
    EXPECT_FALSE(tools.ListAvailableToolsRequests.last()->visible_only());
    EXPECT_EQ(tools.ListAvailableToolsRequests.last()->category_filter(), 0);

    // The call itself succeeds and the refusal travels in the body, as success=false with an
    // error. This takes a different path from a failed gRPC status.
    llm::ListAvailableToolsResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(common::ERROR_CODE_FORBIDDEN);
    refused.mutable_error()->set_message("raw node agent text");
    tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(refused));
    // Becomes true only if a change is announced while loading and the earlier tools are still
    // there at that moment. Looking after the load would miss a list that was cleared and then put
    // back.
    bool sawLoading = false;
    QObject::connect(&notifier, &NotifierBase::changed, &notifier, [&] {
        if (notifier.state().isLoading)
            sawLoading = notifier.state().tools == first;
    });
    waitForTask(notifier.load());
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_EQ(notifier.state().tools, first);
    ASSERT_TRUE(notifier.state().error);
    EXPECT_FALSE(notifier.state().error->contains(QStringLiteral("raw node agent text")));
    // The expected message is made from the same error by the same mapping, so the test holds when
    // the wording changes, while the check above makes sure the server's raw text does not leak
    // into it.
    CommonPublicFailure expected = commonPublicFailureFromError(&refused.error());
    EXPECT_EQ(*notifier.state().error, publicErrorMessage(expected));

    // An empty success is a real answer: it replaces the two old tools and clears the error, which
    // brings the holder back to a state equal to its initial one.
    tools.ListAvailableToolsReplies.push(UnaryReply<llm::ListAvailableToolsResponse>::success(toolsReply({})));
    waitForTask(notifier.load());
    EXPECT_EQ(notifier.state(), AvailableToolsState{});
}

TEST_F(ToolsAndRerankerTest, WithoutAConnectionNothingIsSentAndTheToolsHolderShowsAFailure)
{
    // This channel is never connected. The fixture's server still runs, so its request counts can
    // show that nothing was sent.
    FakeAgentChannel none;
    auto service = std::make_shared<AvailableToolsGrpcService>(none);
    // The service throws to its caller, while the notifier built on it catches the failure and
    // keeps it as state, so load() below finishes normally.
    EXPECT_THROW(waitForTask(service->listAvailableTools()), StateError);
    AvailableToolsNotifier notifier(service);
    waitForTask(notifier.load());
    EXPECT_FALSE(notifier.state().isLoading);
    EXPECT_TRUE(notifier.state().error);

    RerankerFeatureGrpcService settings(none);
    EXPECT_THROW(waitForTask(settings.getRerankerConfig()), StateError);
    EXPECT_THROW(waitForTask(settings.setRerankerConfig({})), StateError);
    EXPECT_EQ(tools.ListAvailableToolsRequests.size(), 0u);
    EXPECT_EQ(reranker.SetRerankerConfigRequests.size(), 0u);
}

TEST_F(ToolsAndRerankerTest, RerankerModesReadAndWriteByTheirWireValues)
{
    RerankerFeatureGrpcService service(channels);
    struct Read {
        int wire;
        RerankerMode mode;
    };
    // Wire values 0 and 1 both read as off, 2 as builtin and 3 as plugin; 9, beyond the listed
    // modes, falls back to off instead of failing.
    for (const Read& read : {Read{0, RerankerMode::off}, Read{1, RerankerMode::off}, Read{2, RerankerMode::builtin},
             Read{3, RerankerMode::plugin}, Read{9, RerankerMode::off}}) {
        llm::GetRerankerConfigResponse reply;
        reply.set_success(true);
        // The cast lets a plain number through, including one with no mode of its own.
        reply.mutable_settings()->set_mode(static_cast<llm::RAGRerankerMode>(read.wire));
        reply.mutable_settings()->set_provider_id("p");
        reranker.GetRerankerConfigReplies.push(UnaryReply<llm::GetRerankerConfigResponse>::success(reply));
        const RerankerConfig config = waitForTask(service.getRerankerConfig());
        // The provider id is kept even when the mode reads as off. The wire value is printed to
        // tell which row failed.
        EXPECT_EQ(config, (RerankerConfig{read.mode, QStringLiteral("p"), QString()})) << read.wire;
    }

    // A read without any settings gives the default config. A save answered the same way is an
    // error, as the failure test shows.
    llm::GetRerankerConfigResponse bare;
    bare.set_success(true);
    reranker.GetRerankerConfigReplies.push(UnaryReply<llm::GetRerankerConfigResponse>::success(bare));
    EXPECT_EQ(waitForTask(service.getRerankerConfig()), RerankerConfig{});

    // The node agent stores another model than the one sent: the result shows what it stored.
    llm::SetRerankerConfigResponse stored;
    stored.set_success(true);
    stored.mutable_settings()->set_mode(llm::RAG_RERANKER_MODE_PLUGIN);
    stored.mutable_settings()->set_provider_id("rerank-1");
    stored.mutable_settings()->set_model_name("bge-reranker-v2");
    reranker.SetRerankerConfigReplies.push(UnaryReply<llm::SetRerankerConfigResponse>::success(stored));
    const RerankerConfig saved = waitForTask(service.setRerankerConfig(
        {RerankerMode::plugin, QStringLiteral("rerank-1"), QStringLiteral("bge-reranker")}));
    EXPECT_EQ(saved, (RerankerConfig{RerankerMode::plugin, QStringLiteral("rerank-1"), QStringLiteral("bge-reranker-v2")}));
    // Copied, because a later request changes what last() refers to. The request carries the
    // caller's "bge-reranker", while the returned config above has the stored "bge-reranker-v2".
    const auto sent = reranker.SetRerankerConfigRequests.last()->settings();
    EXPECT_EQ(sent.mode(), llm::RAG_RERANKER_MODE_PLUGIN);
    EXPECT_EQ(sent.provider_id(), "rerank-1");
    EXPECT_EQ(sent.model_name(), "bge-reranker");

    llm::SetRerankerConfigResponse off;
    off.set_success(true);
    off.mutable_settings()->set_mode(llm::RAG_RERANKER_MODE_OFF);
    reranker.SetRerankerConfigReplies.push(UnaryReply<llm::SetRerankerConfigResponse>::success(off));
    // A default config is sent with the mode set explicitly to OFF, so switching the reranker off
    // is stated on the wire.
    EXPECT_EQ(waitForTask(service.setRerankerConfig({})).mode, RerankerMode::off);
    EXPECT_EQ(reranker.SetRerankerConfigRequests.last()->settings().mode(), llm::RAG_RERANKER_MODE_OFF);
}

TEST_F(ToolsAndRerankerTest, RerankerFailuresReachTheCallerWithTheirKinds)
{
    RerankerFeatureGrpcService service(channels);
    // A refusal in the reply body surfaces as CommonPublicFailure, whereas the failed gRPC status
    // further down becomes GrpcPublicFailure; callers can tell the two apart by type.
    llm::SetRerankerConfigResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_code(common::ERROR_CODE_INVALID_PARAMETER);
    reranker.SetRerankerConfigReplies.push(UnaryReply<llm::SetRerankerConfigResponse>::success(refused));
    EXPECT_THROW(waitForTask(service.setRerankerConfig({RerankerMode::builtin})), CommonPublicFailure);

    // A save that does not say what was stored is not taken as "off".
    llm::SetRerankerConfigResponse silent;
    silent.set_success(true);
    reranker.SetRerankerConfigReplies.push(UnaryReply<llm::SetRerankerConfigResponse>::success(silent));
    EXPECT_THROW(waitForTask(service.setRerankerConfig({RerankerMode::builtin})), CommonPublicFailure);

    reranker.GetRerankerConfigReplies.push(UnaryReply<llm::GetRerankerConfigResponse>::failure(
        grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "slow")));
    // Caught by hand because EXPECT_THROW checks only the type, and the kind matters here:
    // DEADLINE_EXCEEDED has to arrive as timeout. Reaching the line after the call means nothing
    // was thrown.
    try {
        waitForTask(service.getRerankerConfig());
        ADD_FAILURE() << "accepted";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::timeout);
    }
}

TEST(RerankerConfig, CopyWithKeepsWhatIsNotGiven)
{
    const RerankerConfig config{RerankerMode::plugin, QStringLiteral("p"), QStringLiteral("m")};
    // The argument order differs from the struct's: copyWith takes mode, model name, provider id,
    // while the braces take mode, provider id, model name. So copyWith(nullopt, "m2") changes the
    // model and leaves provider "p". Both are strings, so swapping them would still compile.
    EXPECT_EQ(config.copyWith(RerankerMode::builtin), (RerankerConfig{RerankerMode::builtin, QStringLiteral("p"), QStringLiteral("m")}));
    EXPECT_EQ(config.copyWith(std::nullopt, QStringLiteral("m2")), (RerankerConfig{RerankerMode::plugin, QStringLiteral("p"), QStringLiteral("m2")}));
    EXPECT_EQ(config.copyWith(std::nullopt, std::nullopt, QStringLiteral("p2")), (RerankerConfig{RerankerMode::plugin, QStringLiteral("p2"), QStringLiteral("m")}));
}

} // namespace
} // namespace tolvane
