// The model card's state: the status stream opened again a second after it ends (from the last
// sequence), an install followed to its end, a cancel, and the request ids.

#include "features/plugins/presentation/models/model_lifecycle_card.h"
#include "features/plugins/presentation/models/model_lifecycle_controller.h"
#include "features/plugins/state/plugin_model_providers.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/themed_placement/themed_placement.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_plugins/fake_plugin_model_service.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {
namespace {

using test::StreamScript;
using test::UnaryReply;
using test::pumpUntil;
namespace pc = brivanta::client::plugins::common;
namespace common = brivanta::client::common;

// The id goes into both the definition and the runtime, so the two halves agree on which model
// they describe. The display name is built from it: "whisper-small" gives "whisper-small model".
// Progress, the active flag and compatibility stay at their protobuf defaults, and a test that
// needs them sets them on the returned copy.
pc::ModelSnapshot model(const std::string& id, pc::ModelRuntimeStatus status)
{
    pc::ModelSnapshot snapshot;
    snapshot.mutable_definition()->set_model_id(id);
    snapshot.mutable_definition()->set_display_name(id + " model");
    snapshot.mutable_definition()->set_selectable(true);
    snapshot.mutable_runtime()->set_model_id(id);
    snapshot.mutable_runtime()->set_status(status);
    return snapshot;
}

// With the operation argument left out, the event carries an empty operation id and so belongs to
// no operation. Snapshots, runtime and the terminal flags are not filled in here; they must be
// added before the event is handed to a script, as the script is built from the finished message.
pm::PluginModelStatusEvent event(std::int64_t sequence, const std::string& modelId, const std::string& operation = {})
{
    pm::PluginModelStatusEvent e;
    e.set_sequence(sequence);
    e.mutable_target()->set_model_id(modelId);
    e.set_operation_id(operation);
    return e;
}

// Runs a controller against fake services over a channel to a fake server, with time under the
// test's control. Each test scripts its replies first and calls make() afterwards, because start()
// already sends requests. Members are destroyed in reverse order, so the services, the server and
// the channel outlast the api and the controller that use them.
class ModelLifecycleTest : public ::testing::Test {
protected:
    ModelLifecycleTest()
    {
        server.addService(&models);
        server.addService(&preparation);
        server.start();
        channels.channel = test::channelTo(server);
        pm::ListPluginModelsResponse listed;
        *listed.add_models() = model("whisper-small", pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED);
        // Both services answer with the same single model, so the content of a list never tells
        // which one was asked. Tests of the routing look at the request counts of the two fakes
        // instead.
        models.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(listed));
        preparation.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(listed));
        // By default the status stream stays open and sends nothing. A stream that ended would arm
        // a reconnect, and the tests that count pending timers or subscriptions would then see one
        // they did not ask for.
        models.SubscribePluginModelStatusScripts.setFallback(StreamScript<pm::PluginModelStatusEvent>().stayOpen());
        models.ListQuarantinedModelSnapshotsReplies.setFallback(
            UnaryReply<pm::ListQuarantinedModelSnapshotsResponse>::success({}));
    }
    ~ModelLifecycleTest() override
    {
        // The controller has to go before the calls are drained: while it lives it holds its
        // status stream, which by default stays open. The server and channel still exist at this
        // point, since members are destroyed only after this body has run.
        controller.reset();
        test::drainCalls(server, channels.channel);
    }

    std::unique_ptr<ModelLifecycleController> make()
    {
        // Both callbacks capture the fixture and not a value, so a test can flip signedIn halfway
        // through and the next read sees it. It also means the controller must not outlive the
        // fixture.
        return std::make_unique<ModelLifecycleController>(api, common::WORKER_TYPE_ASR, [this] { return signedIn; },
            [this](const QString& text) { errors << text; });
    }

    test::FakePluginModelManagementService models;
    test::FakePluginPreparationService preparation;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    // This lambda is created before signedIn is initialised, as members are set up in the order
    // they are declared. That works because it captures just the fixture pointer and reads the
    // flag when it is called. The optional it returns holds a value each time, so the undecided
    // sign-in state does not occur in this fixture.
    std::shared_ptr<const GrpcPluginModelManagementApi> api =
        std::make_shared<GrpcPluginModelManagementApi>(channels, [this] { return std::optional<bool>(signedIn); });
    bool signedIn = true;
    QStringList errors;
    // Declared ahead of the controller so that it is destroyed after it; the reconnect timer the
    // controller arms is counted and fired by this clock.
    ScopedFakeClock clock;
    std::unique_ptr<ModelLifecycleController> controller;
};

TEST_F(ModelLifecycleTest, TheStatusStreamReopensOneSecondAfterItEndsFromTheLastSequence)
{
    // The event names no model and no operation. What matters is its sequence, 4, which must come
    // back as the starting point of the next subscription.
    auto withSnapshot = event(4, "");
    *withSnapshot.add_snapshot() = model("whisper-small", pc::MODEL_RUNTIME_STATUS_INSTALLED);
    // Without stayOpen() this stream ends after its one message, which is what sets off the
    // reconnect. The script is used once; the second subscription gets the fixture's open stream,
    // so no further reconnect follows.
    models.SubscribePluginModelStatusScripts.push(StreamScript<pm::PluginModelStatusEvent>().message(withSnapshot));
    controller = make();
    controller->start();
    // The end of the stream reaches the controller through the event loop, hence the pumping. The
    // timer must be armed before the clock is moved, or the advance would pass without anything to
    // fire.
    ASSERT_TRUE(pumpUntil([&] { return clock.pendingTimerCount() == 1; })) << "the ended stream arms one reconnect";
    EXPECT_EQ(controller->lastSequence(), 4);
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading(); }));
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 1u);
    // The delay is approached in two parts, first to one millisecond short of it and then over the
    // edge, so that a delay set too short or too long shows up.
    clock.advance(ModelLifecycleController::kReconnectDelayMs - 1);
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 1u);
    clock.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return models.SubscribePluginModelStatusRequests.size() == 2; }));
    // Sequence 4 was the last one received, so the new subscription asks for what comes after 4
    // and nothing is replayed or lost across the gap.
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.last()->after_sequence(), 4);
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.last()->worker_type(), common::WORKER_TYPE_ASR);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ModelLifecycleTest, SignedOutNoStreamIsOpened)
{
    // Set before start(), because the sign-in state is consulted when the first load and the
    // stream are decided.
    signedIn = false;
    controller = make();
    controller->start();
    // Waits for a model to be there as well as for the loading flag, so the counts below are taken
    // after the reply has arrived and not before the load got going.
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading() && !controller->models().empty(); }));
    EXPECT_FALSE(controller->hasStatusStream());
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 0u);
    EXPECT_EQ(models.ListPluginModelsRequests.size(), 0u) << "signed out, the list comes from the preparation service";
    EXPECT_EQ(preparation.ListPluginModelsRequests.size(), 1u);
    EXPECT_EQ(models.ListQuarantinedModelSnapshotsRequests.size(), 0u) << "quarantines are asked for only when signed in";
}

TEST_F(ModelLifecycleTest, SigningInOpensTheStreamAndReloadsAndSigningOutClosesItForGood)
{
    signedIn = false;
    controller = make();
    controller->start();
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading(); }));
    // The flag is changed before the controller is told. The api reads the flag at the time of the
    // call, so with the two lines swapped the reload could still go to the preparation service.
    signedIn = true;
    controller->signedInChanged(true);
    ASSERT_TRUE(pumpUntil([&] { return controller->hasStatusStream() && !controller->isLoading(); }));
    EXPECT_EQ(models.ListPluginModelsRequests.size(), 1u) << "signed in, the list comes from the management service";
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 1u);

    signedIn = false;
    controller->signedInChanged(false);
    // No pumping comes before this check: signedInChanged(false) must have closed the stream by
    // the time it returns.
    EXPECT_FALSE(controller->hasStatusStream());
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "no reconnect is armed";
    // Five whole delays go by, enough for a reconnect that was armed in spite of the sign-out to
    // fire several times.
    clock.advance(5 * ModelLifecycleController::kReconnectDelayMs);
    EXPECT_EQ(models.SubscribePluginModelStatusRequests.size(), 1u);
}

TEST_F(ModelLifecycleTest, QuarantinesFollowEachListLoadAndADeletionLoadsThemAgain)
{
    pm::ListQuarantinedModelSnapshotsResponse two;
    auto* first = two.add_snapshots();
    first->set_quarantine_id("q-1");
    first->set_original_name("whisper-tampered.bin");
    first->set_size_bytes(1536LL * 1024 * 1024);
    first->set_reason("签名校验失败");
    two.add_snapshots()->set_quarantine_id("q-2");
    // Holds just q-2, which is what the service would list once q-1 has been deleted.
    pm::ListQuarantinedModelSnapshotsResponse one;
    *one.add_snapshots() = two.snapshots(1);
    // Pushed replies are handed out in order: the first list load gets two entries and the load
    // after the successful deletion gets one. A load after the refused deletion would use up the
    // second reply too early, and the size check after the refusal would fail.
    models.ListQuarantinedModelSnapshotsReplies.push(UnaryReply<pm::ListQuarantinedModelSnapshotsResponse>::success(two));
    models.ListQuarantinedModelSnapshotsReplies.push(UnaryReply<pm::ListQuarantinedModelSnapshotsResponse>::success(one));
    controller = make();
    // The owner is set before start() so that the first quarantine request already carries the
    // plugin id.
    controller->setQuarantineOwner(QStringLiteral("asr-local"));
    controller->start();
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading() && controller->quarantines().size() == 2; }));
    EXPECT_EQ(models.ListQuarantinedModelSnapshotsRequests.last()->plugin_id(), "asr-local");

    // Success is false and the error field is left unset, so the controller has no server text to
    // show and must fall back on its own.
    pm::DeleteQuarantinedModelSnapshotResponse refused;
    refused.set_success(false);
    pm::DeleteQuarantinedModelSnapshotResponse deleted;
    deleted.set_success(true);
    models.DeleteQuarantinedModelSnapshotReplies.push(UnaryReply<pm::DeleteQuarantinedModelSnapshotResponse>::success(refused));
    models.DeleteQuarantinedModelSnapshotReplies.push(UnaryReply<pm::DeleteQuarantinedModelSnapshotResponse>::success(deleted));
    testing::waitForTask(controller->deleteQuarantine(controller->quarantines().front()));
    EXPECT_EQ(errors, QStringList({"删除隔离模型失败"})) << "no success and no error is a failure";
    EXPECT_EQ(controller->quarantines().size(), 2u) << "the list keeps its last good content";
    EXPECT_EQ(models.ListQuarantinedModelSnapshotsRequests.size(), 1u);

    // The refused deletion left the list as it was, so front() is still q-1 and this is a second
    // try at the same entry.
    testing::waitForTask(controller->deleteQuarantine(controller->quarantines().front()));
    EXPECT_EQ(models.DeleteQuarantinedModelSnapshotRequests.last()->quarantine_id(), "q-1");
    EXPECT_EQ(controller->quarantines().size(), 1u);
    // Two requests in all: one from the first load and one from the deletion that went through.
    EXPECT_EQ(models.ListQuarantinedModelSnapshotsRequests.size(), 2u);
}

TEST_F(ModelLifecycleTest, InstallFollowsItsStreamAndCancelAsksTheNodeAgent)
{
    controller = make();
    controller->start();
    ASSERT_TRUE(pumpUntil([&] { return !controller->isLoading() && controller->models().size() == 1; }));

    // The gate holds the install stream between its first event and its last. Without it the
    // terminal event could arrive before the cancel is sent, and there would be no running
    // operation left to cancel.
    auto gate = std::make_shared<test::ReplyGate>();
    auto downloading = event(10, "whisper-small", "op-7");
    // event() fills in the target but not the runtime, so the runtime has to name the model itself
    // before it can carry the new status.
    downloading.mutable_runtime()->set_model_id("whisper-small");
    downloading.mutable_runtime()->set_status(pc::MODEL_RUNTIME_STATUS_DOWNLOADING);
    auto cancelled = event(11, "whisper-small", "op-7");
    // Terminal marks the end of the operation and cancelled says how it ended.
    cancelled.set_terminal(true);
    cancelled.set_cancelled(true);
    // The stream stays open even after the terminal event. The install task must therefore finish
    // because of that event; if it waited for the stream to close, the wait further down would not
    // end.
    models.InstallPluginModelScripts.push(
        StreamScript<pm::PluginModelStatusEvent>().message(downloading).waitFor(gate).message(cancelled).stayOpen());
    // Accepting the cancel is a separate reply from the install's own outcome, which still comes
    // through the install stream.
    pm::PluginModelOperationResponse accepted;
    accepted.set_success(true);
    models.CancelPluginModelOperationReplies.push(UnaryReply<pm::PluginModelOperationResponse>::success(accepted));

    // The task is kept and not waited for here, because it cannot finish until the gate is opened
    // below.
    auto installing = controller->install(controller->models().front());
    // The operation id becomes known with the first stream event. The cancel below needs it, so
    // the test waits for it and not merely for the request to have been sent.
    ASSERT_TRUE(pumpUntil([&] { return controller->hasOperation("whisper-small"); }));
    EXPECT_EQ(controller->models().front().runtime().status(), pc::MODEL_RUNTIME_STATUS_DOWNLOADING);
    const auto request = models.InstallPluginModelRequests.last();
    EXPECT_EQ(request->target().worker_type(), common::WORKER_TYPE_ASR);
    // Just the two ends of the id are compared: the front carries the action and the model id, and
    // the last part is 1 for this first request. What stands between them is left open.
    EXPECT_TRUE(QString::fromStdString(request->request_id()).startsWith("40-install-whisper-small-"));
    EXPECT_TRUE(QString::fromStdString(request->request_id()).endsWith("-1"));
    EXPECT_FALSE(request->force());

    testing::waitForTask(controller->cancel(controller->models().front()));
    const auto cancel = models.CancelPluginModelOperationRequests.last();
    ASSERT_TRUE(cancel);
    // The caller passed a model and no operation; "op-7" was taken from the event on the install
    // stream.
    EXPECT_EQ(cancel->operation_id(), "op-7");
    EXPECT_TRUE(QString::fromStdString(cancel->request_id()).startsWith("40-cancel-whisper-small-"));
    // Opened only after the cancel request has been checked, which lets the terminal event through
    // and the install finish.
    gate->open();
    testing::waitForTask(std::move(installing));
    // A cancelled install reports its end through the error callback, exactly once, and the
    // accepted cancel adds no text of its own.
    EXPECT_EQ(errors, QStringList({"安装已取消"}));
    EXPECT_FALSE(controller->isInstalling("whisper-small"));
    // Both marks must be cleared at the end. A leftover operation id would keep the model looking
    // cancellable after its operation is over.
    EXPECT_FALSE(controller->hasOperation("whisper-small"));
}

TEST_F(ModelLifecycleTest, FailureTexts)
{
    common::Error success;
    // An error message that is present but carries the success code counts as no failure, the same
    // as no error message at all.
    success.set_code(common::ERROR_CODE_SUCCESS);
    EXPECT_FALSE(modelStreamFailure(&success, "x"));
    EXPECT_FALSE(modelStreamFailure(nullptr, "x"));
    // For a single reply the last argument is its success flag. Without an error it alone decides:
    // false gives the fallback text and true gives no failure.
    EXPECT_EQ(modelUnaryFailure(nullptr, "模型操作失败", false), "模型操作失败");
    EXPECT_FALSE(modelUnaryFailure(nullptr, "模型操作失败", true));
    common::Error failed;
    failed.set_code(common::ERROR_CODE_INTERNAL_ERROR);
    // The server's message stands for an internal detail. A text must still come back, so the user
    // learns of the failure, but it must not repeat this message.
    failed.set_message("/secret/path");
    const auto text = modelStreamFailure(&failed, "x");
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->contains("secret"));
}

// Each new reading of the models (an install under way, installed, disabled, a model gone) is
// set on the tiles already there: a model still listed keeps its tile and every widget of it, the
// actions its state offers are the ones in sight and keyed, and a model gone takes only its tile.
TEST_F(ModelLifecycleTest, EachReadingOfTheModelsIsSetOnTheTilesInPlace)
{
    const auto reading = [](pc::ModelRuntimeStatus small, bool smallActive, bool withBase) {
        pm::ListPluginModelsResponse listed;
        pc::ModelSnapshot first = model("whisper-small", small);
        first.mutable_runtime()->set_is_active(smallActive);
        // Progress is set in every reading, also for models that are not downloading. When the
        // progress bar disappears it is therefore because of the status and not because the number
        // went to zero.
        first.mutable_runtime()->set_download_progress(0.5);
        *listed.add_models() = first;
        // Leaving the second model out of the list is how a model that is gone is expressed; there
        // is no separate message for it.
        if (withBase) {
            pc::ModelSnapshot base = model("whisper-base", pc::MODEL_RUNTIME_STATUS_ACTIVE);
            base.mutable_runtime()->set_is_active(true);
            *listed.add_models() = base;
        }
        return listed;
    };
    // The two lists ask for different things. A keyed name must belong to a widget in sight, while
    // an unkeyed one must not be found at all, so an action that is merely hidden but keeps its
    // name fails.
    struct Step {
        const char* what;
        pm::ListPluginModelsResponse listed;
        QStringList keyed;      // in sight, with their keys
        QStringList unkeyed;    // no widget answers to these
    };
    // The steps build on each other: each reading is set on the tiles the one before it left
    // behind. The step that drops the other model has to come last, because the earlier ones check
    // that its tile survives.
    const std::vector<Step> steps{
        {"an install under way", reading(pc::MODEL_RUNTIME_STATUS_DOWNLOADING, false, true),
            {"model_download_progress", "model_disable_whisper-base"}, {"model_install_whisper-small"}},
        {"installed", reading(pc::MODEL_RUNTIME_STATUS_INSTALLED, false, true),
            {"model_enable_whisper-small", "model_uninstall_whisper-small"},
            {"model_download_progress", "model_install_whisper-small"}},
        {"enabled", reading(pc::MODEL_RUNTIME_STATUS_ACTIVE, true, true),
            {"model_disable_whisper-small", "model_disable_whisper-base"},
            {"model_enable_whisper-small", "model_uninstall_whisper-small"}},
        {"the other model gone", reading(pc::MODEL_RUNTIME_STATUS_ACTIVE, true, false), {"model_disable_whisper-small"},
            {"model_disable_whisper-base"}},
    };
    // A fallback and not a pushed reply, so the card gets the same answer however often it loads
    // before the first step.
    models.ListPluginModelsReplies.setFallback(
        UnaryReply<pm::ListPluginModelsResponse>::success(reading(pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, false, true)));
    ProviderContainer scope({pluginModelManagementClientProvider.overrideWithValue(api),
        pluginSessionProvider.overrideWithValue(PluginSession{[] { return true; }, [this] { return signedIn; },
            [] { return QStringLiteral("user-1"); }, [] { return std::int64_t(0); }})});
    // The card is deleted by hand at the end of the test, while the container it was given and the
    // fixture's api still exist.
    auto* card = new ModelLifecycleCard(scope, {QStringLiteral("asr-local"), common::WORKER_TYPE_ASR, QStringLiteral("ASR"),
                                                   QStringLiteral("mic"), [](const ThemeData& t) { return t.colorScheme.primary; }});
    test::ThemedPlacement placed(card, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(820, 720);
    const auto inSight = [&](const char* key) {
        auto* widget = card->findChild<QWidget*>(QString::fromLatin1(key));
        // Visibility is measured up to the card, so it does not depend on the window being on
        // screen, yet a hidden parent inside the card still counts as out of sight.
        return widget != nullptr && widget->isVisibleTo(card);
    };
    ASSERT_TRUE(pumpUntil([&] { return !card->controller()->isLoading() && inSight("model_install_whisper-small"); }));
    // Widgets already marked with deleteLater() are destroyed now. Otherwise they could be
    // recorded below as part of a tile and later be taken for widgets that were made anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto widgetsOf = [&](const char* tileKey) {
        // A QPointer turns null when its widget is destroyed, so holding them tells whether the
        // very same objects survive. Looking the widgets up again by name would also accept
        // replacements.
        QList<QPointer<QWidget>> held;
        QWidget* tile = card->findChild<QWidget*>(QString::fromLatin1(tileKey));
        if (tile != nullptr) {
            held.append(tile);
            for (QWidget* widget : tile->findChildren<QWidget*>()) {
                held.append(widget);
            }
        }
        return held;
    };
    const QList<QPointer<QWidget>> small = widgetsOf("model_tile_whisper-small");
    const QList<QPointer<QWidget>> base = widgetsOf("model_tile_whisper-base");
    // An empty list would satisfy allKept() without checking anything, so both tiles must really
    // have been found.
    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(base.isEmpty());
    const auto allKept = [](const QList<QPointer<QWidget>>& held) {
        return std::none_of(held.begin(), held.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); });
    };

    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The new reading must be in place before the click, since the click starts the load that
        // fetches it.
        models.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(step.listed));
        card->findChild<QToolButton*>("model_refresh")->click();
        // The loading flag alone might be read before the load has begun; waiting for the keyed
        // actions as well makes sure the new reading is on the tiles.
        ASSERT_TRUE(pumpUntil([&] {
            return !card->controller()->isLoading()
                && std::all_of(step.keyed.begin(), step.keyed.end(), [&](const QString& key) { return inSight(qPrintable(key)); });
        }));
        // Anything replaced during this step is really destroyed here, which turns its pointer
        // null before allKept() looks at it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& key : step.unkeyed) {
            EXPECT_EQ(card->findChild<QWidget*>(key), nullptr) << key.toStdString();
        }
        EXPECT_TRUE(allKept(small)) << "a widget of the listed model's tile was made anew";
        // The other model's tile has to survive only as long as the model is listed, which leaves
        // out the last step.
        if (step.listed.models_size() > 1) {
            EXPECT_TRUE(allKept(base)) << "a widget of the other model's tile was made anew";
        }
    }
    // The first pointer is the tile itself, as widgetsOf() appends it before its children.
    EXPECT_TRUE(pumpUntil([&] { return base.first().isNull(); })) << "the model gone takes its tile";
    delete card;
}

TEST_F(ModelLifecycleTest, TheCardShowsChipsProgressAndQuarantinesAndDeletesOnlyAfterASecondAsk)
{
    pm::ListPluginModelsResponse listed;
    pc::ModelSnapshot active = model("whisper-small", pc::MODEL_RUNTIME_STATUS_ACTIVE);
    active.mutable_runtime()->set_is_active(true);
    // Points into active, so what is set through it must be set before active is copied into the
    // list; later changes would not reach the copy.
    auto* d = active.mutable_definition();
    d->set_display_name("Whisper Small");
    d->set_description("多语种语音识别，适合日常会议与笔记");
    d->set_family(pc::MODEL_FAMILY_ASR);
    d->set_role(pc::MODEL_ROLE_PRIMARY);
    d->set_parameter_size_label("244M");
    d->set_artifact_size_bytes(480LL * 1024 * 1024);
    d->set_precision(pc::MODEL_PRECISION_FP16);
    d->set_quantization(pc::MODEL_QUANTIZATION_NONE);
    d->add_supported_devices(pc::MODEL_DEVICE_CPU);
    d->add_supported_devices(pc::MODEL_DEVICE_CUDA);
    d->set_license("MIT");
    // The LL suffix is needed: 2 * 1024 * 1024 * 1024 is 2147483648, one more than a 32-bit int
    // can hold.
    d->mutable_resources()->set_ram_bytes(2LL * 1024 * 1024 * 1024);
    d->add_languages("zh");
    d->add_languages("en");
    auto* vad = d->add_dependencies();
    vad->set_purpose("语音活动检测");
    vad->set_required(true);
    active.mutable_compatibility()->set_compatible(true);
    active.mutable_compatibility()->set_recommendation(pc::MODEL_RECOMMENDATION_RECOMMENDED);
    *listed.add_models() = active;
    pc::ModelSnapshot downloading = model("whisper-large", pc::MODEL_RUNTIME_STATUS_DOWNLOADING);
    downloading.mutable_definition()->set_display_name("Whisper Large");
    downloading.mutable_runtime()->set_download_progress(0.4);
    downloading.mutable_compatibility()->set_compatible(true);
    *listed.add_models() = downloading;
    models.ListPluginModelsReplies.setFallback(UnaryReply<pm::ListPluginModelsResponse>::success(listed));
    pm::ListQuarantinedModelSnapshotsResponse quarantined;
    auto* bad = quarantined.add_snapshots();
    bad->set_quarantine_id("q-1");
    bad->set_original_name("whisper-medium.safetensors");
    bad->set_size_bytes(1536LL * 1024 * 1024);
    bad->set_reason("签名与发布清单不符");
    auto* other = quarantined.add_snapshots();
    other->set_quarantine_id("q-2");
    other->set_original_name("vad.onnx");
    other->set_size_bytes(2LL * 1024 * 1024);
    // The same two entries are returned after the deletion too, so the end of the test counts list
    // requests and does not look at the rows.
    models.ListQuarantinedModelSnapshotsReplies.setFallback(
        UnaryReply<pm::ListQuarantinedModelSnapshotsResponse>::success(quarantined));
    pm::DeleteQuarantinedModelSnapshotResponse deleted;
    deleted.set_success(true);
    models.DeleteQuarantinedModelSnapshotReplies.setFallback(
        UnaryReply<pm::DeleteQuarantinedModelSnapshotResponse>::success(deleted));

    ProviderContainer scope({pluginModelManagementClientProvider.overrideWithValue(api),
        pluginSessionProvider.overrideWithValue(PluginSession{[] { return true; }, [this] { return signedIn; },
            [] { return QStringLiteral("user-1"); }, [] { return std::int64_t(0); }})});
    auto* card = new ModelLifecycleCard(scope, {QStringLiteral("asr-local"), common::WORKER_TYPE_ASR, QStringLiteral("ASR"),
                                                   QStringLiteral("mic"), [](const ThemeData& t) { return t.colorScheme.primary; }});
    test::ThemedPlacement placed(card, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.view()->window()->resize(820, 720);
    // The quarantines are loaded after the models, so a finished model list is not enough; the
    // banner and the progress bar must both be there.
    ASSERT_TRUE(pumpUntil([&] {
        return !card->controller()->isLoading() && card->quarantineBanner() && card->quarantineBanner()->isVisible()
            && card->findChild<QProgressBar*>("model_download_progress");
    }));
    auto* bar = card->findChild<QProgressBar*>("model_download_progress");
    // The bar counts in thousandths: a progress of 0.4 is shown as 400.
    EXPECT_EQ(bar->value(), 400);
    EXPECT_TRUE(card->findChild<QLabel*>("model_dependencies"));
    // The list says the model is downloading, but an operation id comes with stream events, and
    // the fixture's status stream sends none.
    EXPECT_FALSE(card->findChild<QPushButton*>("model_cancel_whisper-large")) << "no operation id known yet";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_model_card_quarantine.png"));

    // Goes through all dialogs of that name and takes a visible one, because a closed dialog may
    // still be a child of the window when the next one opens.
    auto findDialog = [&](const char* name) -> ResponsiveDialog* {
        for (ResponsiveDialog* dialog : placed.view()->window()->findChildren<ResponsiveDialog*>(name)) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    };
    card->quarantineBanner()->findChild<QPushButton*>("model_quarantine_manage")->click();
    ResponsiveDialog* list = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (list = findDialog("model_quarantine_dialog")) && list->isVisible(); }));
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_model_quarantine_dialog.png"));
    list->findChild<QPushButton*>("model_quarantine_close")->click();
    ASSERT_TRUE(pumpUntil([&] { return !list->isVisible(); }));

    // Opens the list a second time, now by the card's own method and not by the banner's button;
    // both ways must lead to the same dialog.
    card->showQuarantines();
    ASSERT_TRUE(pumpUntil([&] {
        list = findDialog("model_quarantine_dialog");
        return list && list->isVisible() && list->findChild<QToolButton*>("model_quarantine_delete_q-1");
    }));
    list->findChild<QToolButton*>("model_quarantine_delete_q-1")->click();
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        // Searched from the window and not from the list dialog, so it is found wherever the
        // second question is placed.
        confirm = placed.view()->window()->findChild<QPushButton*>("model_quarantine_delete_confirm");
        return confirm && confirm->isVisible();
    }));
    EXPECT_EQ(models.DeleteQuarantinedModelSnapshotRequests.size(), 0u) << "a chosen row asks again first";
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_model_quarantine_delete.png"));
    confirm->click();
    ASSERT_TRUE(pumpUntil([&] { return models.DeleteQuarantinedModelSnapshotRequests.size() == 1; }));
    EXPECT_EQ(models.DeleteQuarantinedModelSnapshotRequests.last()->quarantine_id(), "q-1");
    // The first request came with the card's load; the second shows that the deletion made the
    // card ask for the quarantines again.
    ASSERT_TRUE(pumpUntil([&] { return models.ListQuarantinedModelSnapshotsRequests.size() == 2; }));
    delete card;
}

} // namespace
} // namespace tolvane
