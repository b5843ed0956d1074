// The provider service and the web search operations against the fake node agent: nothing is
// sent without a channel, replies count only with `success` and their payload, failures keep
// their kinds, and keys travel only in the request that carries them.

#include "features/model_providers/data/provider_grpc_service.h"
#include "features/model_providers/data/runtime_model_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/utils/app_errors.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_feature_service.h"
#include "testing/fake_llm/fake_provider_model_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace common = brivanta::client::common;

// Each operation once, its result dropped.
struct Operation {
    // The short gRPC method name, from which the refusal test builds the path it expects at the
    // server.
    const char* method;
    // The service is passed in, so one table serves both the connected and the disconnected
    // service.
    std::function<QCoro::Task<void>(ProviderGrpcService&)> call;
};

// Wraps a call with any result type into a task without a result, so that operations returning
// lists, results or nothing fit in one table.
template <class Call>
Operation operation(const char* method, Call call)
{
    // The capture lives in the lambda object and not in the coroutine frame, so the stored
    // function must outlive the task it starts. The static table below sees to that.
    return {method, [call](ProviderGrpcService& service) -> QCoro::Task<void> { co_await call(service); }};
}

// One entry for each operation under test, with the smallest arguments that get it as far as
// sending. An operation added here is covered by the checks for a missing channel, a refusal and a
// failed call at once.
const std::vector<Operation>& operations()
{
    // Static, so the entries keep their addresses; the test without a channel holds references to
    // them in its lambdas.
    static const std::vector<Operation> all = {
        operation("ListProviders", [](ProviderGrpcService& s) { return s.listProviders(ProviderCapability::llm); }),
        operation("AddProvider", [](ProviderGrpcService& s) { return s.addProvider({.name = QStringLiteral("n")}); }),
        operation("UpdateProvider", [](ProviderGrpcService& s) { return s.updateProvider({.providerId = QStringLiteral("p1")}); }),
        operation("RemoveProvider", [](ProviderGrpcService& s) { return s.removeProvider(QStringLiteral("p1")); }),
        operation("TestProvider", [](ProviderGrpcService& s) { return s.testProvider(QStringLiteral("p1")); }),
        operation("ListPresets", [](ProviderGrpcService& s) { return s.listPresets(); }),
        operation("ListKeyGroups", [](ProviderGrpcService& s) { return s.listKeyGroups(); }),
        operation("GetAllDefaultModels", [](ProviderGrpcService& s) { return s.getAllDefaultModels(); }),
        operation("SetDefaultModel", [](ProviderGrpcService& s) { return s.setDefaultModel(ProviderCapability::vlm, QStringLiteral("p1")); }),
        operation("ListUnifiedModels", [](ProviderGrpcService& s) { return s.listUnifiedModels(); }),
        operation("ListRuntimeModels", [](ProviderGrpcService& s) { return s.listRuntimeModels(llm::PROVIDER_BACKEND_OLLAMA); }),
    };
    return all;
}

// No service is registered on this server, so the tests answer through the catch-all reply, which
// takes raw bytes and suits any method.
class ProviderServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        channels.connectTo(server);
    }

    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    // Built before SetUp connects the channels. Declared last, so it is destroyed before the
    // channels it refers to.
    ProviderGrpcService service{channels};
};

TEST_F(ProviderServiceTest, WithoutAChannelNothingIsBuiltOrSent)
{
    // Never connected, while the fixture's own channels are; a call that strayed to those would
    // show up in the server's list.
    FakeAgentChannel none;
    ProviderGrpcService disconnected(none);
    std::vector<std::function<QCoro::Task<void>()>> calls;
    for (const auto& op : operations())
        calls.push_back([&disconnected, &op] { return op.call(disconnected); });
    // A blank id would be refused too, but only after the connection check.
    calls.push_back([&]() -> QCoro::Task<void> { co_await disconnected.updateProvider({.providerId = QStringLiteral(" ")}); });
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            // The task's exception comes out here, whether the operation throws at once or when
            // awaited.
            waitForTask(calls[i]());
            ADD_FAILURE() << "call " << i << " went through";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("gRPC service unavailable")) << i;
        }
    }
    EXPECT_TRUE(server.calls().empty());
    // With no models either way, the runtime list cannot tell this from an empty answer.
    EXPECT_TRUE(waitForTask(RuntimeModelService::fetchForBackend(disconnected, 1)).isEmpty());
}

// Runs each operation through three answers: a reply with an error, a reply without success, and a
// failed gRPC call. The first and the last must keep distinct exception types so that callers can
// tell a refusal from a lost connection.
TEST_F(ProviderServiceTest, RefusedRepliesAndFailedCallsKeepTheirKinds)
{
    // This one message serves as the refusal for all the operations. Its bytes are parsed as each
    // method's own reply, which relies on the replies sharing the field for the error.
    llm::ListProvidersResponse refused;
    refused.mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    // A message with nothing set serializes to no bytes, and those parse as any of the reply types
    // with success false.
    llm::ListProvidersResponse noSuccess;
    for (const auto& op : operations()) {
        const std::string path = std::string("/brivanta.facade.llm.ProviderModelService/") + op.method;
        // Cleared for each operation, so the count of one below covers just its first call and
        // would reveal a retry.
        server.clearCalls();
        server.setCatchAllReply(grpc::Status::OK, refused.SerializeAsString());
        try {
            waitForTask(op.call(service));
            ADD_FAILURE() << path << " accepted a refusal";
        } catch (const CommonPublicFailure& failure) {
            EXPECT_EQ(failure.kind, CommonPublicFailureKind::notFound) << path;
        }
        ASSERT_EQ(server.calls().size(), 1u) << path;
        EXPECT_EQ(server.calls()[0].method, path);

        server.setCatchAllReply(grpc::Status::OK, noSuccess.SerializeAsString());
        // The exception type is left open here; what matters is that an empty reply is not taken
        // for success.
        EXPECT_ANY_THROW(waitForTask(op.call(service))) << path << " accepted a reply without success";

        server.setCatchAllReply(grpc::Status(grpc::StatusCode::UNAVAILABLE, "agent restarting"));
        try {
            waitForTask(op.call(service));
            ADD_FAILURE() << path << " survived a failed call";
        } catch (const GrpcPublicFailure& failure) {
            EXPECT_EQ(failure.kind, GrpcPublicFailureKind::connection) << path;
        }
    }

    // Success alone is not enough for a provider test: the report is its payload, so a reply
    // without one is an error that names the operation.
    llm::TestProviderResponse noReport;
    noReport.set_success(true);
    server.setCatchAllReply(grpc::Status::OK, noReport.SerializeAsString());
    try {
        waitForTask(service.testProvider(QStringLiteral("p1")));
        ADD_FAILURE() << "a test without its report passed";
    } catch (const LlmReplyError& error) {
        EXPECT_STREQ(error.what(), "testProvider returned no validation report");
    }
}

// Uses typed fake services that record each request, so these tests can check what was sent as
// well as what was read.
class ProviderModelServiceEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&providers);
        server.addService(&features);
        server.start();
        channels.connectTo(server);
    }

    // The fakes are declared before the server that refers to them and so outlive it on teardown.
    test::FakeProviderModelService providers;
    test::FakeFeatureService features;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    ProviderGrpcService service{channels};
};

// Each step queues one reply, makes the call and then looks at the recorded request. The same
// stored provider is used in the add and list replies, so both are checked against one source.
TEST_F(ProviderModelServiceEndToEnd, AProviderIsAddedListedUpdatedAndMadeDefaultOverMutualTls)
{
    llm::ProviderDetail stored;
    stored.set_provider_id("p1");
    stored.set_name("Mine");
    stored.set_is_active(true);
    stored.set_has_api_key(true);
    stored.add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    stored.mutable_validation_report()->set_status(llm::PROVIDER_VALIDATION_STATUS_PASSED);

    llm::AddProviderResponse added;
    // Success, provider and report are all needed; leaving out either payload would make the add
    // fail as an incomplete reply.
    added.set_success(true);
    *added.mutable_provider() = stored;
    *added.mutable_validation_report() = stored.validation_report();
    providers.AddProviderReplies.push(UnaryReply<llm::AddProviderResponse>::success(added));
    const auto result = waitForTask(service.addProvider({.name = QStringLiteral("Mine"),
        .backendType = llm::PROVIDER_BACKEND_OPENAI, .capabilities = {ProviderCapability::llm}, .apiKey = QStringLiteral("sk-1")}));
    EXPECT_TRUE(result.validationPassed);
    ASSERT_EQ(providers.AddProviderRequests.all().size(), 1u);
    EXPECT_EQ(providers.AddProviderRequests.all()[0].api_key(), "sk-1");
    EXPECT_EQ(providers.AddProviderRequests.all()[0].backend_type(), llm::PROVIDER_BACKEND_OPENAI);

    llm::ListProvidersResponse listed;
    listed.set_success(true);
    *listed.add_providers() = stored;
    providers.ListProvidersReplies.push(UnaryReply<llm::ListProvidersResponse>::success(listed));
    const auto list = waitForTask(service.listProviders(ProviderCapability::llm));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], convertProviderDetail(stored));
    EXPECT_TRUE(list[0].isUsable());
    EXPECT_EQ(providers.ListProvidersRequests.all().back().capability_filter(), llm::PROVIDER_CAPABILITY_LLM);
    // A queued reply answers one call, so the second listing needs its own.
    providers.ListProvidersReplies.push(UnaryReply<llm::ListProvidersResponse>::success(listed));
    waitForTask(service.listProviders());
    // Listing without a capability sends the unspecified value, which stands for no filter.
    EXPECT_EQ(providers.ListProvidersRequests.all().back().capability_filter(), llm::PROVIDER_CAPABILITY_UNSPECIFIED);

    // The gRPC call succeeds, but the reply carries neither success nor an error, just a failed
    // report. That is a returned result with validationPassed false and not an exception.
    llm::UpdateProviderResponse rejected;
    rejected.mutable_validation_report()->set_status(llm::PROVIDER_VALIDATION_STATUS_FAILED);
    providers.UpdateProviderReplies.push(UnaryReply<llm::UpdateProviderResponse>::success(rejected));
    const auto update = waitForTask(service.updateProvider({.providerId = QStringLiteral("p1"), .apiKey = QString()}));
    EXPECT_FALSE(update.validationPassed);
    EXPECT_EQ(update.validationReport.status, ProviderValidationStatus::failed);
    // The empty key given above must not reach the wire, where it could be read as a new value for
    // the stored key.
    EXPECT_FALSE(providers.UpdateProviderRequests.all()[0].has_api_key());

    llm::SetDefaultModelResponse done;
    done.set_success(true);
    providers.SetDefaultModelReplies.push(UnaryReply<llm::SetDefaultModelResponse>::success(done));
    waitForTask(service.setDefaultModel(ProviderCapability::textToSpeech, QStringLiteral("p1")));
    EXPECT_EQ(providers.SetDefaultModelRequests.all()[0].capability(), llm::PROVIDER_CAPABILITY_TEXT_TO_SPEECH);
}

// The service was built on the channel source while that led to the first server. After the switch
// the same service object must reach the second one, so it may not hold on to a channel between
// calls.
TEST_F(ProviderModelServiceEndToEnd, TheNextCallAfterAReconnectUsesTheNewChannel)
{
    test::FakeProviderModelService otherProviders;
    test::FakeNodeAgentServer other;
    other.addService(&otherProviders);
    other.start();
    llm::ListKeyGroupsResponse groups;
    groups.set_success(true);
    auto* group = groups.add_groups();
    group->set_group_id("g1");
    group->set_name("Team");
    // The count is sent to show that the expected record, built from id and name alone, is not
    // affected by it.
    group->set_key_count(3);
    otherProviders.ListKeyGroupsReplies.push(UnaryReply<llm::ListKeyGroupsResponse>::success(groups));

    channels.connectTo(other);
    EXPECT_EQ(waitForTask(service.listKeyGroups()),
        (QList<ProviderKeyGroup>{{QStringLiteral("g1"), QStringLiteral("Team")}}));
    // The first server is still running, so an empty list proves that nothing went over the old
    // connection.
    EXPECT_TRUE(server.calls().empty());
}

// The model without a display name shows its id in both places, as with bge-m3, so a list never
// has a blank row; a name that is given is used as it is.
TEST_F(ProviderModelServiceEndToEnd, RuntimeModelsShowTheirIdWithoutADisplayName)
{
    llm::ListRuntimeModelsResponse runtime;
    runtime.set_success(true);
    runtime.add_models()->set_model_id("bge-m3");
    auto* named = runtime.add_models();
    named->set_model_id("e5");
    named->set_display_name("E5 small");
    providers.ListRuntimeModelsReplies.push(UnaryReply<llm::ListRuntimeModelsResponse>::success(runtime));
    EXPECT_EQ(waitForTask(RuntimeModelService::fetchForBackend(service, llm::PROVIDER_BACKEND_LOCAL_E5)),
        (QList<RuntimeModel>{{QStringLiteral("bge-m3"), QStringLiteral("bge-m3")}, {QStringLiteral("e5"), QStringLiteral("E5 small")}}));
    // The runtime lists are slow to answer; they get 8 s, not the default 30.
    const auto deadline = server.calls().back().deadline;
    ASSERT_TRUE(deadline);
    // Some of the time has already passed when this is checked, so the remainder can be compared
    // with an upper bound but not with exactly 8 s.
    EXPECT_LE(*deadline - std::chrono::system_clock::now(), std::chrono::seconds(8));
}

} // namespace
} // namespace tolvane
