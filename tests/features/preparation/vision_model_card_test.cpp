// The built-in image-text model: what a check finds (one entry of the model and kind, installed
// exactly when its files are ready), an install followed to its verified end, the faults of the
// install stream, a CANCELLED call, cancel, and the card over the holder with a screenshot.

#include "features/preparation/presentation/vision_model_card.h"

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_errors.h"
#include "core/services/grpc_error.h"
#include "tests/features/ocr/model/scripted_builtin_models.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;
using tolvane::testing::waitForTask;
using Phase = VisionModelPreparationPhase;

// Drives the controller that prepares the image-text model, and the card that shows it, with a
// scripted model service put in place of the real one through a provider override. A test queues
// listings for the controller's checks, then plays the install stream by sending progress events
// and ending it, with or without an error. Listings have to be queued before the step that asks
// for them, and an install counts as ready only after a fresh listing confirms it. The outcome is
// read from the state of the controller, which lives in the container and not in the card.
const QString kVision = QString::fromLatin1(VisionModelPreparationController::kModelId);

BuiltinModel visionModel(bool installed, BuiltinModelFileState files = BuiltinModelFileState::unspecified,
    BuiltinModelRuntimeState runtime = BuiltinModelRuntimeState::unspecified)
{
    // Left unspecified, the file state follows the installed flag: ready when installed, missing
    // when not. A test that wants a contradictory entry, such as not installed with ready files,
    // passes the state itself.
    if (files == BuiltinModelFileState::unspecified) {
        files = installed ? BuiltinModelFileState::ready : BuiltinModelFileState::missing;
    }
    return {kVision, QStringLiteral("CLIP"), installed, BuiltinModelKind::imageTextEmbedding, files, runtime};
}

BuiltinModelProgress visionProgress(qint64 downloaded, qint64 total, bool completed = false, QString id = kVision)
{
    // The byte counts come before the completed flag in the parameters but after it in the struct,
    // so take care with the order when changing either.
    return {std::move(id), completed, downloaded, total};
}

class VisionModelPreparationTest : public ::testing::Test {
protected:
    VisionModelPreparationController& holder() { return scope.read(visionModelPreparationProvider); }
    QCoro::Task<void> startPreparing()
    {
        // prepare looks at a listing before it downloads; a missing model is what makes it go on
        // to an install.
        models->listings.push_back(QList<BuiltinModel>{visionModel(false)});
        // The stream fault test starts several installs on one fixture, so the wait is for one
        // more than before, not for the first.
        const qsizetype before = models->installs.size();
        QCoro::Task<void> task = holder().prepare();
        EXPECT_TRUE(pumpUntil([&] { return models->installs.size() > before; }));
        // The task is still running here. The caller has to end or cancel the install before
        // waiting on it.
        return task;
    }
    void installedFromNowOn()
    {
        // The completed install test counts two listings after the stream ends, so four are
        // enough.
        for (int i = 0; i < 4; ++i) {
            models->listings.push_back(QList<BuiltinModel>{visionModel(true)});
        }
    }

    // Declared before the container, whose override takes this pointer when it is constructed.
    std::shared_ptr<ScriptedBuiltinModels> models = std::make_shared<ScriptedBuiltinModels>();
    ProviderContainer scope{{visionModelServiceProvider.overrideWithValue(models)}};
};

TEST_F(VisionModelPreparationTest, ACheckFindsOneConsistentEntry)
{
    const BuiltinModel otherKind{kVision, QStringLiteral("CLIP"), true, BuiltinModelKind::embedding, BuiltinModelFileState::ready};
    // An entry has to match in both model ID and kind. An entry of another kind is skipped, and if
    // it is the only one the check fails instead of reporting the model missing. Two matching
    // entries fail as well, and so does an entry whose installed flag and file state disagree, in
    // either direction. The last case is a listing call that throws.
    const std::pair<ScriptedBuiltinModels::Listing, Phase> cases[] = {
        {QList<BuiltinModel>{otherKind, visionModel(true)}, Phase::ready},
        {QList<BuiltinModel>{visionModel(false)}, Phase::missing},
        {QList<BuiltinModel>{otherKind}, Phase::failed},
        {QList<BuiltinModel>{visionModel(true), visionModel(true)}, Phase::failed},
        {QList<BuiltinModel>{visionModel(true, BuiltinModelFileState::invalid)}, Phase::failed},
        {QList<BuiltinModel>{visionModel(false, BuiltinModelFileState::ready)}, Phase::failed},
        {std::make_exception_ptr(StateError(QStringLiteral("offline"))), Phase::failed},
    };
    int index = 0;
    for (const auto& [listing, phase] : cases) {
        models->listings.push_back(listing);
        QCoro::Task<void> task = holder().refresh();
        // The phase is read before the task is awaited, so refresh must switch to checking before
        // it returns.
        EXPECT_EQ(holder().state().phase, Phase::checking);
        waitForTask(std::move(task));
        EXPECT_EQ(holder().state().phase, phase) << index++;
        // The entry is kept for ready and for missing; a failed check leaves none behind.
        EXPECT_EQ(holder().state().model.has_value(), phase != Phase::failed);
    }
    // Already installed: no download, straight from checking to ready.
    models->listings.push_back(QList<BuiltinModel>{visionModel(true)});
    models->listings.push_back(QList<BuiltinModel>{visionModel(true)});
    waitForTask(holder().prepare());
    EXPECT_EQ(holder().state().phase, Phase::ready);
    // This covers the refreshes above too: a check alone must never start a download.
    EXPECT_TRUE(models->installs.isEmpty());
}

TEST_F(VisionModelPreparationTest, AnInstallIsFollowedToItsVerifiedEnd)
{
    QCoro::Task<void> task = startPreparing();
    EXPECT_EQ(models->installs.last()->modelId, kVision);
    // While an install runs, refresh and prepare must finish without asking for a listing, so the
    // count taken here has to stay the same.
    const int lists = models->listCalls;
    waitForTask(holder().refresh());
    waitForTask(holder().prepare());
    EXPECT_EQ(models->listCalls, lists);
    // Progress is downloaded over total: 50 of 200 gives 0.25, and 300 of 200 is capped at 1.0. A
    // total of 0 gives no value instead of a division by zero.
    const std::pair<BuiltinModelProgress, std::optional<double>> events[] = {{visionProgress(10, 0), std::nullopt},
        {visionProgress(50, 200), 0.25}, {visionProgress(300, 200), 1.0}, {visionProgress(200, 200, true), 1.0}};
    for (const auto& [event, progress] : events) {
        models->send(event);
        // Even the completed event leaves the phase at preparing, because the stream has not ended
        // and the files have not been checked yet.
        EXPECT_EQ(holder().state().phase, Phase::preparing);
        EXPECT_EQ(holder().state().progress, progress);
    }
    // Queued before the stream ends, since the end is what triggers the new listings.
    installedFromNowOn();
    models->end();
    waitForTask(std::move(task));
    EXPECT_EQ(holder().state().phase, Phase::ready);
    ASSERT_TRUE(holder().state().model);
    EXPECT_TRUE(holder().state().model->installed);
    EXPECT_EQ(models->listCalls, lists + 2);
}

TEST_F(VisionModelPreparationTest, StreamFaultsEndInFailedAndACancelledCallInCancelled)
{
    // In order: an event after the completed one, an end without a completed event, an event for
    // another model, a completed install that the next listing still shows as missing, and a call
    // that breaks off. The third case never ends its stream, so the wrong ID alone must finish the
    // task. Only the CANCELLED status counts as cancelled; other errors count as failed.
    const std::vector<std::pair<std::function<void(ScriptedBuiltinModels&)>, Phase>> faults{
        {[](ScriptedBuiltinModels& m) { m.send(visionProgress(1, 1, true)); m.send(visionProgress(1, 1)); m.end(); }, Phase::failed},
        {[](ScriptedBuiltinModels& m) { m.send(visionProgress(1, 2)); m.end(); }, Phase::failed},
        {[](ScriptedBuiltinModels& m) { m.send(visionProgress(1, 2, false, QStringLiteral("other"))); }, Phase::failed},
        {[](ScriptedBuiltinModels& m) { m.listings.push_back(QList<BuiltinModel>{visionModel(false)}); m.send(visionProgress(1, 1, true)); m.end(); },
            Phase::failed},
        {[](ScriptedBuiltinModels& m) { m.end(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")))); },
            Phase::failed},
        {[](ScriptedBuiltinModels& m) { m.end(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::CANCELLED, "")))); },
            Phase::cancelled},
    };
    int index = 0;
    for (const auto& [fault, phase] : faults) {
        // The same controller is used for every fault, so this also shows that prepare can start
        // again after a failure.
        QCoro::Task<void> task = startPreparing();
        fault(*models);
        waitForTask(std::move(task));
        EXPECT_EQ(holder().state().phase, phase) << index;
        EXPECT_FALSE(holder().isBusy()) << index;
        // The install is released exactly once, also when the stream had already ended by itself.
        EXPECT_EQ(models->installs.last()->cancels, 1) << index;
        // Drops listings the run did not use, so that the next one begins with its own.
        models->listings.clear();
        ++index;
    }
}

TEST_F(VisionModelPreparationTest, CancelEndsInCancelledAndALateCompletionChangesNothing)
{
    QCoro::Task<void> task = startPreparing();
    models->send(visionProgress(5, 10));
    // The task is kept, not awaited at once, so that the cancelling phase in between can be seen.
    QCoro::Task<void> cancelling = holder().cancel();
    EXPECT_EQ(holder().state().phase, Phase::cancelling);
    waitForTask(std::move(cancelling));
    // The prepare task must finish as well; a cancel may not leave it hanging.
    waitForTask(std::move(task));
    EXPECT_EQ(holder().state().phase, Phase::cancelled);
    models->send(visionProgress(10, 10, true));
    EXPECT_EQ(holder().state().phase, Phase::cancelled);
}

TEST_F(VisionModelPreparationTest, TheCardShowsTheStateAndTheLastCardStopsTheDownload)
{
    // The phase is missing in both cases, but damaged files get a text of their own, while a state
    // without an entry gets the text with the download size.
    const VisionModelPreparationState invalid{Phase::missing, std::nullopt, visionModel(false, BuiltinModelFileState::invalid)};
    EXPECT_EQ(VisionModelCard::statusText(invalid), QStringLiteral("图文模型文件损坏，请重新准备。"));
    EXPECT_EQ(VisionModelCard::statusText({Phase::missing, std::nullopt, std::nullopt}),
        QStringLiteral("准备约 228 MB 的图文模型后，可在本机索引与搜索图片。"));
    // With the runtime state unspecified there is no runtime line, even for a ready model.
    EXPECT_FALSE(VisionModelCard::runtimeText({Phase::ready, std::nullopt, visionModel(true)}));
    EXPECT_EQ(VisionModelCard::runtimeText({Phase::ready, std::nullopt,
                  visionModel(true, BuiltinModelFileState::ready, BuiltinModelRuntimeState::loaded)}),
        QStringLiteral("双塔推理引擎已加载"));

    // Queued before the card exists: the test never calls refresh, so the check that leads to the
    // missing phase is started by the card.
    models->listings.push_back(QList<BuiltinModel>{visionModel(false)});
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* card = new VisionModelCard(scope, page);
    column->addWidget(card);
    column->addStretch();
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto placed = std::make_unique<ThemedPlacement>(page, theme);
    ASSERT_TRUE(pumpUntil([&] { return holder().state().phase == Phase::missing; }));
    EXPECT_TRUE(card->prepareButton()->isVisible());
    EXPECT_FALSE(card->cancelButton()->isVisible());
    EXPECT_EQ(card->prepareButton()->objectName(), QStringLiteral("visual_model_prepare"));

    // The click checks again before it downloads and needs a second listing for that.
    models->listings.push_back(QList<BuiltinModel>{visionModel(false)});
    card->prepareButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return !models->installs.isEmpty(); }));
    models->send(visionProgress(50, 100));
    EXPECT_TRUE(card->cancelButton()->isVisible());
    EXPECT_FALSE(card->prepareButton()->isEnabled());
    // The bar counts in thousandths: 50 of 100 is 0.5, shown as 500.
    EXPECT_EQ(card->progressBar()->value(), 500);
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("vision_model_card.png")));
    // Only the card goes away here; the container and its controller live on. Losing the last card
    // must be enough to cancel the install, and running the event loop gives posted work its turn
    // before the count is read.
    placed.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(models->installs.last()->cancels, 1);
}

} // namespace
} // namespace tolvane
