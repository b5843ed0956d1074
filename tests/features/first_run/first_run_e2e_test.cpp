// The demo's first run through the app's storage and preparation clients, with the fake node
// agent started as a new installation: the gate's status asks for the data root until onboarding
// has initialised one, and onboarding's local resources, as well as a knowledge base's, are
// planned and prepared without a failure.

#include "core/connection/plugin/plugin_grpc_service.h"
#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_client_channel.h"
#include "features/preparation/data/grpc_builtin_models_service.h"
#include "features/preparation/data/grpc_plugin_model_management_api.h"
#include "features/preparation/data/grpc_preparation_service.h"
#include "features/preparation/data/preparation_installer.h"
#include "features/preparation/state/preparation_controller.h"
#include "features/storage_setup/data/services/storage_setup_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "tests/core/connection/plugin/plugin_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace fm = brivanta::facade::models;

// Drives the storage and preparation clients against an agent process that each test starts in its
// own temporary home. The clients share one channel provider, which they take by reference before
// it holds a channel; SetUp fills it once the agent runs. Work reaches a controller as a
// selection, and the test pumps events until the phase shows that planning or preparing is over,
// then reads the snapshot. What one controller has prepared stays with the agent, so a later
// controller in the same test finds it there.
fm::PreparationSelection selectionOf(std::initializer_list<fm::PreparationTask> tasks)
{
    fm::PreparationSelection selection;
    for (fm::PreparationTask task : tasks)
        selection.add_tasks(task);
    selection.add_input_language_tags("zh");
    selection.set_output_language_tag("zh");
    return selection;
}

// Members are destroyed in reverse order of declaration, so the services go before the channel
// provider they refer to, and the temporary home goes last.
class FirstRunEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before start, because a process takes its environment when it is launched.
        agent.setEnvironment(QStringLiteral("FAKE_NODE_AGENT_STORAGE"), QStringLiteral("first-setup"));
        ASSERT_TRUE(agent.start());
        // Credentials and port are read only after start has succeeded. If an ASSERT fails here,
        // gtest skips the test body but still runs TearDown.
        QFile document(home.filePath(QStringLiteral("fake_node_agent/credentials.json")));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        channels.channel = std::make_shared<LocalClientChannel>(
            LocalChannelCredentials::decode(QString::fromUtf8(document.readAll())), agent.port());
    }
    void TearDown() override
    {
        // The channel is dropped while its agent still runs; resetting it is also fine when SetUp
        // ended before making one.
        channels.channel.reset();
        agent.stop();
    }

    std::unique_ptr<PreparationController> controllerFor(PreparationOwner owner, std::optional<CapabilityRoutingScope> scope)
    {
        // The empty deleter lends the fixture's own service to the controller without giving up
        // ownership, so a controller must go before the fixture does. The scope is copied into the
        // callable, which therefore answers the same on each call.
        return std::make_unique<PreparationController>(std::move(owner),
            std::shared_ptr<PreparationService>(&preparation, [](PreparationService*) {}), [scope] { return scope; });
    }

    QTemporaryDir home;
    test::FakeNodeAgentProcess agent{home.path()};
    test::SettableChannelProvider channels;
    FakePluginClients pluginClients{channels};
    GrpcBuiltinModelsService builtinModels{channels};
    PluginGrpcService plugins{channels, pluginClients};
    GrpcPluginModelManagementApi pluginModels{channels};
    std::shared_ptr<const PreparationInstaller> installer =
        std::make_shared<PreparationInstaller>(builtinModels, plugins, pluginModels);
    GrpcPreparationService preparation{channels, installer};
};

TEST_F(FirstRunEndToEnd, TheStatusAsksForTheDataRootUntilOnboardingHasInitialisedOne)
{
    StorageSetupGrpcService storage(channels);
    EXPECT_EQ(waitForTask(storage.getStatus()).gatePhase(), StorageSetupGatePhase::firstSetup);
    // The second call shows that asking for the status does not itself move the gate on.
    EXPECT_EQ(waitForTask(storage.getStatus()).gatePhase(), StorageSetupGatePhase::firstSetup) << "asked again";

    const QString root = QDir(home.path()).filePath(QStringLiteral("data-root"));
    EXPECT_EQ(waitForTask(storage.validateRoot(root)).outcome, StorageRootValidationOutcome::valid);
    EXPECT_TRUE(waitForTask(storage.initializeRoot(root)).success());

    EXPECT_EQ(waitForTask(storage.getStatus()).gatePhase(), StorageSetupGatePhase::ready);
}

TEST_F(FirstRunEndToEnd, OnboardingsResourcesArePlannedAndPreparedWithoutAFailure)
{
    const std::unique_ptr<PreparationController> onboarding = controllerFor(PreparationOwner::general(), std::nullopt);
    // Ready and completed both count as settled, and so does selecting. The waits after select
    // therefore rely on the phase having left its old value by the first check.
    const auto settled = [&] {
        const PreparationPhase phase = onboarding->state().phase;
        return phase != PreparationPhase::planning && phase != PreparationPhase::preparing
            && phase != PreparationPhase::verifying;
    };

    // What onboarding asks for as soon as it shows: present and verified already.
    onboarding->select(selectionOf({fm::PREPARATION_TASK_TEXT_KNOWLEDGE}));
    ASSERT_TRUE(test::pumpUntil(settled));
    ASSERT_EQ(onboarding->state().phase, PreparationPhase::completed);

    // Image search needs a model to download first.
    onboarding->select(selectionOf({fm::PREPARATION_TASK_TEXT_KNOWLEDGE, fm::PREPARATION_TASK_IMAGE_SEARCH}));
    ASSERT_TRUE(test::pumpUntil(settled));
    ASSERT_EQ(onboarding->state().phase, PreparationPhase::ready);
    ASSERT_TRUE(onboarding->state().snapshot);
    EXPECT_FALSE(onboarding->state().snapshot->blocked());
    // Bytes still to fetch are what tells this plan from the finished one below, where the same
    // figure must be 0.
    EXPECT_GT(onboarding->state().snapshot->plan().remaining_download().known_bytes(), 0u);

    onboarding->prepare();
    // The phase is still ready when prepare is called, and settled alone accepts ready, so the
    // wait first requires that phase to be left.
    ASSERT_TRUE(test::pumpUntil([&] { return onboarding->state().phase != PreparationPhase::ready && settled(); },
        std::chrono::seconds(30)));
    EXPECT_EQ(onboarding->state().phase, PreparationPhase::completed);
    EXPECT_EQ(onboarding->state().snapshot->plan().remaining_download().known_bytes(), 0u);

    // A knowledge base's quick set-up plans from the same models, now all present.
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
    const std::unique_ptr<PreparationController> knowledge =
        controllerFor(PreparationOwner::knowledgeBase(scope, QString()), scope);
    knowledge->select(selectionOf({fm::PREPARATION_TASK_IMAGE_SEARCH}));
    // Unlike settled, this wait also sits out selecting. No prepare call follows: completed has to
    // come from planning alone.
    ASSERT_TRUE(test::pumpUntil([&] {
        const PreparationPhase phase = knowledge->state().phase;
        return phase != PreparationPhase::selecting && phase != PreparationPhase::planning;
    }));
    EXPECT_EQ(knowledge->state().phase, PreparationPhase::completed);
}

} // namespace
} // namespace tolvane
