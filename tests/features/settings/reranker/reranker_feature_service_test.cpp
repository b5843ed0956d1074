// The reranker setting's reads and saves against the fake node agent: the modes by their wire
// values, the failures by their kinds, and that a saved setting shows what the node agent stored.

#include "features/settings/reranker/data/reranker_feature_grpc_service.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/utils/app_errors.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_reranker_settings_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

// Each test gets a fresh fake service, server and channel. SetUp registers the service, starts the
// server and only then connects the channel. The server is handed a plain pointer to reranker, so
// reranker is declared first: members are destroyed in reverse order, and it therefore outlives
// the server.
class RerankerFeatureServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&reranker);
        server.start();
        channels.connectTo(server);
    }

    test::FakeRerankerSettingsService reranker;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
};

TEST_F(RerankerFeatureServiceTest, WithoutAConnectionNothingIsSent)
{
    // Unlike the fixture's channels, this one never had connectTo() called. Both calls must fail
    // with StateError, and the running fake must have recorded no save request.
    FakeAgentChannel none;
    RerankerFeatureGrpcService settings(none);
    EXPECT_THROW(waitForTask(settings.getRerankerConfig()), StateError);
    EXPECT_THROW(waitForTask(settings.setRerankerConfig({})), StateError);
    EXPECT_EQ(reranker.SetRerankerConfigRequests.size(), 0u);
}

TEST_F(RerankerFeatureServiceTest, RerankerModesReadAndWriteByTheirWireValues)
{
    RerankerFeatureGrpcService service(channels);
    struct Read {
        int wire;
        RerankerMode mode;
    };
    // Only 2 and 3 select another mode; 0, 1 and 9 all read as off, so a number without a mode of
    // its own does not fail the read.
    for (const Read& read : {Read{0, RerankerMode::off}, Read{1, RerankerMode::off}, Read{2, RerankerMode::builtin},
             Read{3, RerankerMode::plugin}, Read{9, RerankerMode::off}}) {
        llm::GetRerankerConfigResponse reply;
        reply.set_success(true);
        reply.mutable_settings()->set_mode(static_cast<llm::RAGRerankerMode>(read.wire));
        reply.mutable_settings()->set_provider_id("p");
        reranker.GetRerankerConfigReplies.push(UnaryReply<llm::GetRerankerConfigResponse>::success(reply));
        const RerankerConfig config = waitForTask(service.getRerankerConfig());
        // The reply leaves the model name unset, which protobuf reads as an empty string, hence
        // QString(). The provider id "p" survives even when the mode is off. The streamed wire
        // value tells which row failed, since all five share this line.
        EXPECT_EQ(config, (RerankerConfig{read.mode, QStringLiteral("p"), QString()})) << read.wire;
    }

    // A successful read without a settings message gives the default config. The same gap in a
    // save reply is an error, as the next test shows.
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
    // The request must still carry the caller's "bge-reranker", while the result above carries the
    // "bge-reranker-v2" of the reply.
    const auto sent = reranker.SetRerankerConfigRequests.last()->settings();
    EXPECT_EQ(sent.mode(), llm::RAG_RERANKER_MODE_PLUGIN);
    EXPECT_EQ(sent.provider_id(), "rerank-1");
    EXPECT_EQ(sent.model_name(), "bge-reranker");

    llm::SetRerankerConfigResponse off;
    off.set_success(true);
    off.mutable_settings()->set_mode(llm::RAG_RERANKER_MODE_OFF);
    reranker.SetRerankerConfigReplies.push(UnaryReply<llm::SetRerankerConfigResponse>::success(off));
    EXPECT_EQ(waitForTask(service.setRerankerConfig({})).mode, RerankerMode::off);
    // A default config is still sent as an explicit off mode.
    EXPECT_EQ(reranker.SetRerankerConfigRequests.last()->settings().mode(), llm::RAG_RERANKER_MODE_OFF);
}

TEST_F(RerankerFeatureServiceTest, RerankerFailuresReachTheCallerWithTheirKinds)
{
    RerankerFeatureGrpcService service(channels);
    // The RPC itself succeeds here and the refusal sits in the reply body, so it arrives as
    // CommonPublicFailure, not as GrpcPublicFailure.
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
    // EXPECT_THROW could check the type but not the kind, so the exception is caught by hand.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        waitForTask(service.getRerankerConfig());
        ADD_FAILURE() << "accepted";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::timeout);
    }
}

// copyWith() takes mode, model, provider, while the struct lists mode, provider, model. Both names
// are QStrings, so swapping them would compile; the last two checks pin the order.
TEST(RerankerConfig, CopyWithKeepsWhatIsNotGiven)
{
    const RerankerConfig config{RerankerMode::plugin, QStringLiteral("p"), QStringLiteral("m")};
    EXPECT_EQ(config.copyWith(RerankerMode::builtin), (RerankerConfig{RerankerMode::builtin, QStringLiteral("p"), QStringLiteral("m")}));
    EXPECT_EQ(config.copyWith(std::nullopt, QStringLiteral("m2")), (RerankerConfig{RerankerMode::plugin, QStringLiteral("p"), QStringLiteral("m2")}));
    EXPECT_EQ(config.copyWith(std::nullopt, std::nullopt, QStringLiteral("p2")), (RerankerConfig{RerankerMode::plugin, QStringLiteral("p2"), QStringLiteral("m")}));
}

} // namespace
} // namespace tolvane
