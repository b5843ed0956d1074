// The installer against the fake node agent: the calls it makes in order, the progress it
// reports, the checks that stop it and the token that cancels it.

#include "tests/features/preparation/plan_builders.h"
#include "tests/features/preparation/preparation_agent.h"

#include "core/utils/app_errors.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;
namespace pc = brivanta::client::plugins::common;
using brivanta::client::common::WORKER_TYPE_ASR;

// Full method paths as the fake server records them. The call counts and the check of the call
// order compare against these strings.
const char* const kListModels = "/brivanta.client.plugins.management.PluginPreparationService/ListPluginModels";
const char* const kInstallModel = "/brivanta.client.plugins.management.PluginPreparationService/InstallPluginModel";
const char* const kListInstalled = "/brivanta.client.plugins.management.PluginPreparationService/ListInstalledPlugins";
const char* const kDetails = "/brivanta.client.plugins.management.PluginPreparationService/GetMarketPluginDetails";
const char* const kInstallPlan = "/brivanta.client.plugins.management.PluginPreparationService/GetPluginInstallPlan";
const char* const kInstallPlugin = "/brivanta.client.plugins.management.PluginPreparationService/InstallPlugin";

// An empty required revision accepts whatever revision is listed; "r2" clashes with the "r1" that
// modelSnapshot() gives by default.
fm::PreparationResource modelResource(const std::string& requiredRevision = {})
{
    fm::PreparationResource resource;
    resource.set_resource_id("asr-model");
    auto* model = resource.mutable_plugin_model();
    model->set_plugin_id("asr-plugin");
    model->set_worker_type(WORKER_TYPE_ASR);
    model->set_model_id("whisper-s");
    model->set_required_revision(requiredRevision);
    return resource;
}

// CPU_PREFERRED is the default because the installer goes ahead with it; AUTO is refused before
// the first call.
fm::PreparationResource packageResource(pm::PluginDevicePreference preference = pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED)
{
    fm::PreparationResource resource;
    resource.set_resource_id("asr-package");
    auto* package = resource.mutable_plugin_package();
    package->set_plugin_id("asr-plugin");
    package->set_worker_type(WORKER_TYPE_ASR);
    package->set_device_preference(preference);
    return resource;
}

// The default id matches modelResource(). Compatibility is left unset, which the installer
// accepts; only an explicit false makes the model unusable.
pc::ModelSnapshot modelSnapshot(pc::ModelRuntimeStatus status, const std::string& id = "whisper-s",
    const std::string& revision = "r1")
{
    pc::ModelSnapshot snapshot;
    snapshot.mutable_definition()->set_model_id(id);
    snapshot.mutable_definition()->mutable_repository()->set_revision(revision);
    snapshot.mutable_runtime()->set_status(status);
    return snapshot;
}

pm::ListPluginModelsResponse modelList(std::initializer_list<pc::ModelSnapshot> models)
{
    pm::ListPluginModelsResponse response;
    for (const auto& model : models) {
        *response.add_models() = model;
    }
    return response;
}

// The target matches modelResource() and carries no machine id, so the event passes the
// installer's target check until a test changes it.
pm::PluginModelStatusEvent modelEvent(pc::ModelRuntimeStatus status, bool terminal, std::int64_t downloaded = 0,
    std::int64_t total = 0)
{
    pm::PluginModelStatusEvent event;
    event.mutable_target()->set_model_id("whisper-s");
    event.mutable_target()->set_worker_type(WORKER_TYPE_ASR);
    event.mutable_runtime()->set_status(status);
    event.mutable_runtime()->set_bytes_downloaded(downloaded);
    event.mutable_runtime()->set_bytes_total(total);
    event.set_terminal(terminal);
    return event;
}

// The TTS entry is there in both variants. An installer that matched on the plugin id alone would
// take the package for installed even when withPackage is false.
pm::ListInstalledPluginsResponse installedList(bool withPackage)
{
    pm::ListInstalledPluginsResponse response;
    auto* other = response.add_plugins()->mutable_info();
    other->set_plugin_id("asr-plugin");
    other->set_worker_type(brivanta::client::common::WORKER_TYPE_TTS);   // same id, other worker
    if (withPackage) {
        auto* info = response.add_plugins()->mutable_info();
        info->set_plugin_id("asr-plugin");
        info->set_worker_type(WORKER_TYPE_ASR);
    }
    return response;
}

// A plan the installer accepts: it has a version, runs on the CPU and asks for no GPU acceptance.
// The refusal test changes one of these at a time.
pm::GetPluginInstallPlanResponse cpuPlan()
{
    pm::GetPluginInstallPlanResponse plan;
    plan.set_plugin_id("asr-plugin");
    plan.set_version("1.2.0");
    plan.set_planned_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CPU);
    return plan;
}

// The stage and the completed flag are set separately, since they are separate fields of the
// event.
pm::InstallPluginProgress packageEvent(pm::InstallStage stage, bool completed)
{
    pm::InstallPluginProgress event;
    event.set_plugin_id("asr-plugin");
    event.set_stage(stage);
    event.set_completed(completed);
    return event;
}

// Collects what one install reports. The callbacks hold it through a shared pointer, so it
// outlives the function that started the install.
struct Outcome {
    std::vector<PreparationProgress> events;
    bool ended = false;
    std::exception_ptr error;

    // Turns the error into text that a test can compare. An empty string means a clean end or an
    // install still running, so check ended as well where that matters.
    QString failure() const
    {
        if (!error) {
            return {};
        }
        try {
            std::rethrow_exception(error);
        } catch (const AppError& e) {
            return e.message();
        } catch (const PreparationCancelled&) {
            return QStringLiteral("PreparationCancelled");
        } catch (...) {
            return QStringLiteral("other");
        }
    }
};

class InstallerTest : public ::testing::Test {
protected:
    // Starts an install and returns without pumping, so a test can act while a call is pending.
    // The subscription is kept in the fixture; a second start() replaces it.
    std::shared_ptr<Outcome> start(const fm::PreparationResource& resource)
    {
        auto outcome = std::make_shared<Outcome>();
        subscription = agent.installer.install(resource, token,
            {[outcome](const PreparationProgress& p) { outcome->events.push_back(p); },
                [outcome](std::exception_ptr e) {
                    outcome->ended = true;
                    outcome->error = e;
                }});
        return outcome;
    }
    // Starts an install and pumps until it ends. On a timeout the check fails but the partial
    // outcome is still returned.
    Outcome run(const fm::PreparationResource& resource)
    {
        auto outcome = start(resource);
        EXPECT_TRUE(pumpUntil([&] { return outcome->ended; }));
        return *outcome;
    }
    std::size_t calls(const char* method) const { return agent.server.callsTo(method).size(); }

    PreparationAgent agent;
    std::shared_ptr<PreparationCancellation> token = std::make_shared<PreparationCancellation>();
    // Declared last so that it is destroyed first, before the token and the agent it came from.
    StreamSubscriptionPtr subscription;
};

TEST_F(InstallerTest, ABuiltinResourceForwardsItsProgressUnderTheResourceId)
{
    agent.models.InstallBuiltinModelScripts.push(StreamScript<fm::BuiltinModelProgress>()
            .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_DOWNLOADING, 3, 9))
            .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_COMPLETED, 9, 9)));

    // The resource id and the model id differ on purpose: the agent speaks of "ocr", while the
    // listener must see "ocr-res".
    const Outcome outcome = run(builtinResource("ocr-res", "ocr"));

    EXPECT_EQ(outcome.failure(), "");
    ASSERT_EQ(outcome.events.size(), 2u);
    EXPECT_EQ(outcome.events[0], (PreparationProgress{"ocr-res", false, 3, 9}));
    EXPECT_EQ(outcome.events[1], (PreparationProgress{"ocr-res", true, 9, 9}));
}

TEST_F(InstallerTest, ABuiltinStreamWithoutCompletionEndsWithoutATerminalEvent)
{
    agent.models.InstallBuiltinModelScripts.push(StreamScript<fm::BuiltinModelProgress>()
            .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_DOWNLOADING, 3, 9)));

    const Outcome outcome = run(builtinResource("ocr-res", "ocr"));

    // Ending without a completed event is no error for a built-in model, whereas a plugin model
    // stream then fails. A caller has to look for the completed event itself and not rely on the
    // clean end.
    EXPECT_EQ(outcome.failure(), "");
    ASSERT_EQ(outcome.events.size(), 1u);
    EXPECT_FALSE(outcome.events[0].completed);
}

TEST_F(InstallerTest, AnInstalledModelIsOnlyVerified)
{
    // A fallback and not a single reply, because the installer lists the models twice here and
    // gets the same answer both times.
    agent.services.pluginPreparation.ListPluginModelsReplies.setFallback(
        UnaryReply<pm::ListPluginModelsResponse>::success(modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_ACTIVE)})));

    const Outcome outcome = run(modelResource());

    EXPECT_EQ(outcome.failure(), "");
    ASSERT_EQ(outcome.events.size(), 1u);
    // The byte counts are zero because this event comes from the check of the list and not from a
    // download.
    EXPECT_EQ(outcome.events[0], (PreparationProgress{"asr-model", true, 0, 0}));
    // One list decides whether an install is needed, the other verifies the result. The second is
    // made even though nothing was installed.
    EXPECT_EQ(calls(kListModels), 2u);
    EXPECT_EQ(calls(kInstallModel), 0u);
    const auto listed = agent.services.pluginPreparation.ListPluginModelsRequests.last();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->worker_type(), WORKER_TYPE_ASR);
    // The list is narrowed to the one model wanted, so the reply should hold exactly one entry; a
    // reply with two is refused in ModelFailures.
    ASSERT_EQ(listed->model_ids_size(), 1);
    EXPECT_EQ(listed->model_ids(0), "whisper-s");
}

TEST_F(InstallerTest, AMissingModelIsInstalledThenVerified)
{
    auto& prep = agent.services.pluginPreparation;
    // The replies are used in order: the first list says the model is missing, the second, after
    // the install, says it is there. Swapped, the first would make the installer skip the
    // download.
    prep.ListPluginModelsReplies.push(UnaryReply<pm::ListPluginModelsResponse>::success(
        modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED)})));
    prep.ListPluginModelsReplies.push(UnaryReply<pm::ListPluginModelsResponse>::success(
        modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_INSTALLED)})));
    prep.InstallPluginModelScripts.push(StreamScript<pm::PluginModelStatusEvent>()
            .message(modelEvent(pc::MODEL_RUNTIME_STATUS_DOWNLOADING, false, 40, 100))
            .message(modelEvent(pc::MODEL_RUNTIME_STATUS_INSTALLED, true, 100, 100)));

    const Outcome outcome = run(modelResource());

    EXPECT_EQ(outcome.failure(), "");
    ASSERT_EQ(outcome.events.size(), 3u);
    EXPECT_EQ(outcome.events[0], (PreparationProgress{"asr-model", false, 40, 100}));
    // This is the stream's terminal event, with all 100 of 100 bytes, yet it is passed on as not
    // completed. Only the second list earns the completed event that follows.
    EXPECT_EQ(outcome.events[1], (PreparationProgress{"asr-model", false, 100, 100}));
    EXPECT_EQ(outcome.events[2], (PreparationProgress{"asr-model", true, 0, 0}));
    const auto sent = prep.InstallPluginModelRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->target().model_id(), "whisper-s");
    EXPECT_EQ(sent->target().worker_type(), WORKER_TYPE_ASR);
    // The target names no machine, which fits the rule in ModelFailures that an event naming one
    // is refused.
    EXPECT_TRUE(sent->target().machine_id().empty());
    EXPECT_TRUE(sent->request_id().empty());
    EXPECT_FALSE(sent->force());
}

TEST_F(InstallerTest, ModelFailures)
{
    pc::ModelSnapshot incompatible = modelSnapshot(pc::MODEL_RUNTIME_STATUS_INSTALLED);
    // The runtime status stays INSTALLED, so only the compatibility flag can cause the refusal.
    incompatible.mutable_compatibility()->set_compatible(false);
    pm::PluginModelStatusEvent otherMachine = modelEvent(pc::MODEL_RUNTIME_STATUS_DOWNLOADING, false);
    // Everything but the machine id matches the request, so this case fails on that field alone.
    otherMachine.mutable_target()->set_machine_id("peer");
    pm::PluginModelStatusEvent failedEvent = modelEvent(pc::MODEL_RUNTIME_STATUS_DOWNLOADING, false);
    failedEvent.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
    const auto missing = modelSnapshot(pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED);

    // lists are the replies in the order they are used, events the install stream. installs is the
    // number of install calls expected: 0 means the first list already ended the work.
    struct Case {
        const char* name;
        std::vector<pm::ListPluginModelsResponse> lists;
        std::vector<pm::PluginModelStatusEvent> events;
        std::string requiredRevision;
        const char* failure;
        std::size_t installs;
    };
    // The first four cases fail on the first list, the other six after the install call. In "other
    // revision, installed" the list holds r1 and the resource wants r2: the installer refuses and
    // does not install over the active model. In "not installed afterwards" the stream itself
    // succeeds, and the second list, which still says NOT_INSTALLED, causes the failure.
    const std::vector<Case> cases = {
        {"listed twice", {modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_INSTALLED), modelSnapshot(pc::MODEL_RUNTIME_STATUS_INSTALLED)})},
            {}, "", "Exact model revision unavailable", 0},
        {"another id", {modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_INSTALLED, "other")})}, {}, "",
            "Exact model revision unavailable", 0},
        {"incompatible", {modelList({incompatible})}, {}, "", "Exact model revision unavailable", 0},
        {"other revision, installed", {modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_ACTIVE)})}, {}, "r2",
            "Exact model revision unavailable", 0},
        {"terminal not installed", {modelList({missing})}, {modelEvent(pc::MODEL_RUNTIME_STATUS_ERROR, true)}, "",
            "Model installation failed", 1},
        {"no terminal", {modelList({missing})}, {modelEvent(pc::MODEL_RUNTIME_STATUS_DOWNLOADING, false)}, "",
            "Model stream ended without terminal", 1},
        {"event after terminal", {modelList({missing})},
            {modelEvent(pc::MODEL_RUNTIME_STATUS_INSTALLED, true), modelEvent(pc::MODEL_RUNTIME_STATUS_INSTALLED, false)},
            "", "Invalid model preparation event", 1},
        {"another machine", {modelList({missing})}, {otherMachine}, "", "Invalid model preparation event", 1},
        {"event error", {modelList({missing})}, {failedEvent}, "", "Preparation: ERROR_CODE_INVALID_REQUEST", 1},
        {"not installed afterwards", {modelList({missing}), modelList({missing})},
            {modelEvent(pc::MODEL_RUNTIME_STATUS_INSTALLED, true)}, "", "Model verification failed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new agent for each case, so that unused replies and call counts do not carry over. The
        // token is shared by the cases, which works because none of them cancels it.
        PreparationAgent fresh;
        for (const auto& list : c.lists) {
            fresh.services.pluginPreparation.ListPluginModelsReplies.push(UnaryReply<pm::ListPluginModelsResponse>::success(list));
        }
        StreamScript<pm::PluginModelStatusEvent> script;
        for (const auto& event : c.events) {
            script.message(event);
        }
        // Queued for every case, even those that must not install; the call count below shows
        // whether it was used.
        fresh.services.pluginPreparation.InstallPluginModelScripts.push(script);

        auto outcome = std::make_shared<Outcome>();
        // The named local keeps the subscription alive until the install has ended.
        auto running = fresh.installer.install(modelResource(c.requiredRevision), token,
            {[outcome](const PreparationProgress& p) { outcome->events.push_back(p); },
                [outcome](std::exception_ptr e) {
                    outcome->ended = true;
                    outcome->error = e;
                }});
        ASSERT_TRUE(pumpUntil([&] { return outcome->ended; }));
        EXPECT_EQ(outcome->failure(), QString::fromUtf8(c.failure));
        EXPECT_EQ(fresh.server.callsTo(kInstallModel).size(), c.installs);
        // No failure may report completion, not even when the stream delivered a terminal
        // INSTALLED event before a later check failed.
        for (const auto& event : outcome->events) {
            EXPECT_FALSE(event.completed);
        }
    }
}

TEST_F(InstallerTest, AnInstalledPackageIsReListedAndReportedDone)
{
    agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
        UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList(true)));

    const Outcome outcome = run(packageResource());

    EXPECT_EQ(outcome.failure(), "");
    ASSERT_EQ(outcome.events.size(), 1u);
    EXPECT_TRUE(outcome.events[0].completed);
    // As with models, the second list is the verification. The market details and the install are
    // skipped because the package was found in the first.
    EXPECT_EQ(calls(kListInstalled), 2u);
    EXPECT_EQ(calls(kDetails), 0u);
    EXPECT_EQ(calls(kInstallPlugin), 0u);
    EXPECT_FALSE(agent.services.pluginPreparation.ListInstalledPluginsRequests.last()->include_runtime_status());
}

TEST_F(InstallerTest, AMissingPackageIsPlannedForTheCpuInstalledAndVerified)
{
    auto& prep = agent.services.pluginPreparation;
    // The first reply lists only the TTS entry with the same plugin id, so the package counts as
    // missing; the second adds the ASR entry that the verification looks for.
    prep.ListInstalledPluginsReplies.push(UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList(false)));
    prep.ListInstalledPluginsReplies.push(UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList(true)));
    // An empty details reply is enough to go on; the version to install comes from the plan.
    prep.GetMarketPluginDetailsReplies.push(UnaryReply<pm::GetMarketPluginDetailsResponse>::success({}));
    prep.GetPluginInstallPlanReplies.push(UnaryReply<pm::GetPluginInstallPlanResponse>::success(cpuPlan()));
    prep.InstallPluginScripts.push(StreamScript<pm::InstallPluginProgress>()
            .message(packageEvent(pm::INSTALL_STAGE_DOWNLOADING, false))
            .message(packageEvent(pm::INSTALL_STAGE_COMPLETED, true)));

    const Outcome outcome = run(packageResource());

    EXPECT_EQ(outcome.failure(), "");
    std::vector<std::string> order;
    // Takes the server's whole log and not counts for each method, so a wrong order and an extra
    // call both fail the comparison.
    for (const auto& call : agent.server.calls()) {
        order.push_back(call.method);
    }
    EXPECT_EQ(order, (std::vector<std::string>{kListInstalled, kDetails, kInstallPlan, kInstallPlugin, kListInstalled}));
    ASSERT_EQ(outcome.events.size(), 3u);
    EXPECT_FALSE(outcome.events[0].completed);
    // The agent marked this event completed, but it is still reported as unfinished, because the
    // package has not been listed again yet.
    EXPECT_FALSE(outcome.events[1].completed);
    EXPECT_TRUE(outcome.events[2].completed);
    const auto sent = prep.InstallPluginRequests.last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->plugin_id(), "asr-plugin");
    // The resource names no version; this one was taken over from the install plan.
    EXPECT_EQ(sent->version(), "1.2.0");
    EXPECT_FALSE(sent->auto_start());
    EXPECT_EQ(sent->worker_type(), WORKER_TYPE_ASR);
    EXPECT_EQ(sent->device_preference(), pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED);
    // The installer does not accept a GPU on the user's behalf; a plan that requires it is refused
    // in PackageRefusals.
    EXPECT_FALSE(sent->has_gpu_acceptance());
    const auto plan = prep.GetPluginInstallPlanRequests.last();
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->user_id().empty());
}

TEST_F(InstallerTest, PackageRefusals)
{
    pm::GetPluginInstallPlanResponse gpu = cpuPlan();
    gpu.set_gpu_acceptance_required(true);
    pm::GetPluginInstallPlanResponse unversioned = cpuPlan();
    unversioned.set_version("");

    // Each plan has one flaw and still names the CPU as its device. Both give the same message, so
    // a planned CPU device alone is not enough.
    for (const auto& plan : {gpu, unversioned}) {
        PreparationAgent fresh;
        auto& prep = fresh.services.pluginPreparation;
        // The package has to be missing, or the installer would never ask for a plan.
        prep.ListInstalledPluginsReplies.setFallback(UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList(false)));
        prep.GetMarketPluginDetailsReplies.push(UnaryReply<pm::GetMarketPluginDetailsResponse>::success({}));
        prep.GetPluginInstallPlanReplies.push(UnaryReply<pm::GetPluginInstallPlanResponse>::success(plan));
        auto outcome = std::make_shared<Outcome>();
        // No progress callback is given, as this test looks only at how the install ends.
        auto running = fresh.installer.install(packageResource(), token,
            {nullptr, [outcome](std::exception_ptr e) {
                 outcome->ended = true;
                 outcome->error = e;
             }});
        ASSERT_TRUE(pumpUntil([&] { return outcome->ended; }));
        EXPECT_EQ(outcome->failure(), "CPU preparation plan unavailable");
        EXPECT_TRUE(fresh.server.callsTo(kInstallPlugin).empty());
    }

    // Refused before any list call, which the zero count on the next line confirms. The agents
    // used in the loop above were separate, so their calls do not show up here.
    EXPECT_EQ(run(packageResource(pm::PLUGIN_DEVICE_PREFERENCE_AUTO)).failure(), "Invalid preparation device");
    EXPECT_EQ(calls(kListInstalled), 0u);

    // A provider is neither a model nor a package, so there is nothing to install and the resource
    // is refused.
    fm::PreparationResource provider;
    provider.set_resource_id("cloud");
    provider.mutable_provider()->set_provider_id("p");
    EXPECT_EQ(run(provider).failure(), "Resource is not installable");
}

TEST_F(InstallerTest, TheTokenEndsAPendingWait)
{
    // The gate holds the reply back at the agent, so the call is certain to be pending when the
    // token fires.
    auto gate = std::make_shared<ReplyGate>();
    agent.services.pluginPreparation.ListInstalledPluginsReplies.push(
        UnaryReply<pm::ListInstalledPluginsResponse>::success(installedList(false), gate));
    auto outcome = start(packageResource());
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));

    token->cancel();

    // Checked without pumping in between: cancel() must end the install before it returns and not
    // in a later turn of the event loop.
    EXPECT_TRUE(outcome->ended);
    EXPECT_EQ(outcome->failure(), "PreparationCancelled");
    gate->open();
    // The list call itself cannot be cancelled: its late answer arrives and is dropped.
    ASSERT_TRUE(pumpUntil([&] { return agent.channels.channel->calls().openCalls() == 0; }));
    // Runs whatever the late answer has queued. If the installer still went on from it, the
    // details call would show up in the count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(kDetails), 0u);
}

TEST_F(InstallerTest, TheTokenCancelsAPendingModelList)
{
    // The held reply says NOT_INSTALLED, so an installer that carried on after the cancel would
    // start an install.
    auto gate = std::make_shared<ReplyGate>();
    agent.services.pluginPreparation.ListPluginModelsReplies.push(UnaryReply<pm::ListPluginModelsResponse>::success(
        modelList({modelSnapshot(pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED)}), gate));
    auto outcome = start(modelResource());
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));

    token->cancel();

    EXPECT_EQ(outcome->failure(), "PreparationCancelled");
    // The gate is never opened here, so the count can fall only because the waiting call ended.
    // The package list differs: its call runs on until the reply is let through.
    EXPECT_TRUE(pumpUntil([&] { return gate->waiting() == 0; }));   // the call itself was cancelled
    EXPECT_EQ(calls(kInstallModel), 0u);
}

TEST_F(InstallerTest, CancellingTheSubscriptionStopsTheStreamQuietly)
{
    auto gate = std::make_shared<ReplyGate>();
    // The gate stands between the two events, so the stream is halfway through when it is
    // cancelled and the completed event has not been sent.
    agent.models.InstallBuiltinModelScripts.push(StreamScript<fm::BuiltinModelProgress>()
            .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_DOWNLOADING, 1, 9))
            .waitFor(gate)
            .message(builtinProgress("ocr", fm::BUILTIN_MODEL_STAGE_COMPLETED, 9, 9)));
    auto outcome = start(builtinResource("ocr-res", "ocr"));
    // Both conditions are needed: the first event must have reached the listener, and the agent
    // must be holding the second.
    ASSERT_TRUE(pumpUntil([&] { return outcome->events.size() == 1 && gate->waiting() == 1; }));

    subscription->cancel();

    EXPECT_TRUE(pumpUntil([&] { return gate->waiting() == 0; }));
    // Cancelling the subscription does not call onDone, unlike the token, which ends the install
    // with PreparationCancelled. Code that waits for onDone must not cancel this way.
    EXPECT_FALSE(outcome->ended);
    EXPECT_EQ(outcome->events.size(), 1u);
}

} // namespace
} // namespace tolvane
