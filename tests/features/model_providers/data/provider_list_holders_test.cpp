// The provider and model list holders against the fake node agent: empty with no call while
// signed out, loaded after sign-in (the capability lists keep usable providers only), empty again
// after sign-out, and a failed call is the holder's error.

#include "features/model_providers/data/provider_grpc_service.h"
#include "features/model_providers/data/provider_list_providers.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/fake_llm/fake_provider_model_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::UnaryReply;
namespace common = brivanta::client::common;

// Builds a wire provider carrying an id and the two fields that decide whether it counts as
// usable: the active flag and the validation status. Everything else stays at its protobuf
// default.
llm::ProviderDetail provider(const char* id, bool active, llm::ProviderValidationStatus status)
{
    llm::ProviderDetail detail;
    detail.set_provider_id(id);
    detail.set_is_active(active);
    detail.mutable_validation_report()->set_status(status);
    return detail;
}

class ProviderListHolders : public ::testing::Test {
protected:
    // The replies are registered before the server starts and the channel is connected, so no call
    // can arrive ahead of its answer.
    void SetUp() override
    {
        llm::ListProvidersResponse listed;
        listed.set_success(true);
        *listed.add_providers() = provider("usable", true, llm::PROVIDER_VALIDATION_STATUS_PASSED);
        *listed.add_providers() = provider("off", false, llm::PROVIDER_VALIDATION_STATUS_PASSED);
        *listed.add_providers() = provider("failing", true, llm::PROVIDER_VALIDATION_STATUS_FAILED);
        // A fallback answers however many calls come, which the first test needs: it asks for
        // providers six times and queues nothing.
        providers.ListProvidersReplies.setFallback(UnaryReply<llm::ListProvidersResponse>::success(listed));
        llm::ListUnifiedModelsResponse models;
        models.set_success(true);
        models.add_models()->set_model_id("qwen");
        providers.ListUnifiedModelsReplies.setFallback(UnaryReply<llm::ListUnifiedModelsResponse>::success(models));
        server.addService(&providers);
        server.start();
        channels.connectTo(server);
    }

    void signIn(bool signedIn) { container.read(authStatusProvider).set(AuthStatus{.isLoggedIn = signedIn}); }

    // Pumps until the holder stops loading, then reduces its value to ids so that provider and
    // model lists can be compared alike. A holder with an error or without a value gives a marker
    // entry, because an empty list is what the signed-out checks expect and would hide the
    // failure.
    template <class Notifier>
    QStringList loaded(Notifier& holder)
    {
        // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(test::pumpUntil([&] { return !holder.state().isLoading(); }));
        QStringList ids;
        // The error is checked as well as the value, so a value standing beside an error is not
        // taken as a good load.
        if (!holder.state().hasValue() || holder.state().hasError())
            return {QStringLiteral("<no value>")};
        for (const auto& item : holder.state().value()) {
            // The item type depends on the template argument, so the branch that does not fit is
            // discarded at compile time; a plain if would need both members on each record.
            if constexpr (requires { item.providerId; })
                ids.append(item.providerId);
            else
                ids.append(item.modelId);
        }
        return ids;
    }

    // Counts the calls to one method of the provider service; the server records the full gRPC
    // path, so the short name is prefixed here.
    std::size_t callsTo(const char* method) const
    {
        return server.callsTo(std::string("/brivanta.facade.llm.ProviderModelService/") + method).size();
    }

    // Members are destroyed in reverse order: the container with its gateway goes first, then the
    // channels it refers to, then the server, and the fake service last.
    test::FakeProviderModelService providers;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    // The gateway is built on the channels before SetUp connects them; this works because the
    // connection is looked up when a call is made.
    ProviderContainer container{
        {providerGatewayProvider.overrideWithValue(std::make_shared<ProviderGrpcService>(channels))}};
};

TEST_F(ProviderListHolders, EmptyWhileSignedOutLoadedAfterSignInEmptyAgainAfterSignOut)
{
    const QStringList none;
    const QStringList usable{QStringLiteral("usable")};
    const QStringList all{QStringLiteral("usable"), QStringLiteral("off"), QStringLiteral("failing")};
    const QStringList models{QStringLiteral("qwen")};
    // Reads the seven holders one after the other, since a braced list is evaluated left to right.
    // The expected vectors below rely on this order: four capability lists, all providers, then
    // the two model lists.
    const auto readAll = [&] {
        return std::vector<QStringList>{loaded(container.read(llmProviderListProvider)),
            loaded(container.read(vlmProviderListProvider)), loaded(container.read(embeddingProviderListProvider)),
            loaded(container.read(aiProvidersByCapabilityProvider(ProviderCapability::rerank))),
            loaded(container.read(aiProviderListProvider)),
            loaded(container.read(unifiedModelListProvider(common::WORKER_TYPE_LLM))),
            loaded(container.read(allUnifiedModelsProvider))};
    };

    signIn(false);
    EXPECT_EQ(readAll(), (std::vector<QStringList>(7, none)));
    EXPECT_TRUE(server.calls().empty());

    signIn(true);
    // The capability lists drop "off" because it is inactive and "failing" because its validation
    // failed; the unfiltered provider list keeps all three.
    EXPECT_EQ(readAll(), (std::vector<QStringList>{usable, usable, usable, usable, all, models, models}));
    // Four capability lists and the unfiltered one make five calls; the two model lists go to
    // ListUnifiedModels and are counted through their worker types below.
    EXPECT_EQ(callsTo("ListProviders"), 5u);
    std::vector<int> filters;
    for (const auto& request : providers.ListProvidersRequests.all())
        filters.push_back(request.capability_filter());
    // Sorting removes the order of the reads, so the expected list has to stand in ascending enum
    // value.
    std::sort(filters.begin(), filters.end());
    EXPECT_EQ(filters, (std::vector<int>{llm::PROVIDER_CAPABILITY_UNSPECIFIED, llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING,
                           llm::PROVIDER_CAPABILITY_LLM, llm::PROVIDER_CAPABILITY_VLM, llm::PROVIDER_CAPABILITY_RERANK}));
    std::vector<int> workerTypes;
    for (const auto& request : providers.ListUnifiedModelsRequests.all())
        workerTypes.push_back(request.worker_type());
    std::sort(workerTypes.begin(), workerTypes.end());
    EXPECT_EQ(workerTypes, (std::vector<int>{common::WORKER_TYPE_UNSPECIFIED, common::WORKER_TYPE_LLM}));

    // The value stays until invalidated; invalidating asks again.
    loaded(container.read(llmProviderListProvider));
    EXPECT_EQ(callsTo("ListProviders"), 5u);
    container.invalidate(llmProviderListProvider);
    EXPECT_EQ(loaded(container.read(llmProviderListProvider)), usable);
    EXPECT_EQ(callsTo("ListProviders"), 6u);

    // Signing out empties the lists without asking the server, so the count stays at the six calls
    // made so far.
    signIn(false);
    EXPECT_EQ(readAll(), (std::vector<QStringList>(7, none)));
    EXPECT_EQ(callsTo("ListProviders"), 6u);
}

TEST_F(ProviderListHolders, AFailedCallIsTheHoldersError)
{
    // Queued before sign-in so that the first call takes this failure instead of the successful
    // fallback from SetUp.
    providers.ListProvidersReplies.push(
        UnaryReply<llm::ListProvidersResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    signIn(true);
    // The state is looked at directly, because loaded() would turn the error into its marker and
    // lose the difference between an error and a missing value.
    auto& llms = container.read(llmProviderListProvider);
    ASSERT_TRUE(test::pumpUntil([&] { return !llms.state().isLoading(); }));
    EXPECT_TRUE(llms.state().hasError());
}

} // namespace
} // namespace tolvane
