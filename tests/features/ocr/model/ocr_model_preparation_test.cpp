// The OCR model preparation holder: what a check finds, an install followed to its end, the faults
// of the install stream, cancel, and the card over the holder.

#include "tests/features/ocr/model/scripted_builtin_models.h"

#include "features/ocr/state/ocr_model_preparation_providers.h"
#include "features/ocr/presentation/ocr_model_preparation_card.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using namespace Qt::StringLiterals;
using tolvane::testing::waitForTask;
using Phase = OCRModelPreparationPhase;

// Each test gets its own scripted service and a container in which the OCR model service is
// overridden by it, so every listing and install the holder asks for lands in models, where the
// test answers it.
class OcrModelPreparationTest : public ::testing::Test {
protected:
    // Read from the container on each call instead of kept as a reference, because the card test
    // has the holder disposed midway and must then reach the new one.
    OCRModelPreparationController& holder() { return scope.read(ocrModelPreparationProvider); }
    std::exception_ptr failure() { return std::make_exception_ptr(StateError(u"offline"_s)); }
    // Starts a preparation of a missing model and waits until the install stream is open.
    QCoro::Task<void> startPreparing()
    {
        // prepare() lists the catalogue before it installs. Without this entry the empty queue
        // would report the model installed and no stream would open.
        models->listings.push_back(QList<BuiltinModel>{ocrModel(false)});
        // Counted first because the fault test opens several installs on one fixture; a plain
        // non-empty check would pass at once from the second round on.
        const qsizetype before = models->installs.size();
        QCoro::Task<void> task = holder().prepare();
        EXPECT_TRUE(pumpUntil([&] { return models->installs.size() > before; }));
        return task;
    }

    // Declared before scope, whose initializer reads it. Members are destroyed in reverse order,
    // so the container goes before the test's own reference to the service.
    std::shared_ptr<ScriptedBuiltinModels> models = std::make_shared<ScriptedBuiltinModels>();
    ProviderContainer scope{{ocrModelServiceProvider.overrideWithValue(models)}};
};

TEST_F(OcrModelPreparationTest, ACheckFindsTheModelExactlyOnce)
{
    const auto other = BuiltinModel{u"other"_s, u"Other"_s, true};
    // The model must be listed exactly once: no entry and two entries both end in failed, as does
    // a listing that throws. Only a single entry with installed false counts as missing.
    const std::pair<ScriptedBuiltinModels::Listing, Phase> cases[] = {
        {QList<BuiltinModel>{other, ocrModel(true)}, Phase::ready},
        {QList<BuiltinModel>{ocrModel(false)}, Phase::missing},
        {QList<BuiltinModel>{other}, Phase::failed},
        {QList<BuiltinModel>{ocrModel(true), ocrModel(true)}, Phase::failed},
        {failure(), Phase::failed},
    };
    for (const auto& [listing, phase] : cases) {
        models->listings.push_back(listing);
        QCoro::Task<void> task = holder().refresh();
        // The scripted listing answers on a later event-loop turn, so checking can be seen here,
        // before waitForTask() lets the loop run.
        EXPECT_EQ(holder().state().phase, Phase::checking);
        waitForTask(std::move(task));
        EXPECT_EQ(holder().state(), (OCRModelPreparationState{phase, std::nullopt}));
        EXPECT_FALSE(holder().isBusy());
    }
    // An installed model needs no install.
    waitForTask(holder().prepare());
    // The last case left the phase at failed and the queue is now empty, so this ready comes from
    // a new listing made by prepare() itself.
    EXPECT_EQ(holder().state().phase, Phase::ready);
    EXPECT_TRUE(models->installs.isEmpty());
}

TEST_F(OcrModelPreparationTest, AnInstallIsFollowedToItsCompletedEnd)
{
    QCoro::Task<void> task = startPreparing();
    EXPECT_EQ(models->installs.last()->modelId, QString::fromLatin1(OCRModelPreparationController::kModelId));
    EXPECT_EQ(holder().state(), (OCRModelPreparationState{Phase::preparing, std::nullopt}));
    // Refresh and prepare do nothing while it runs.
    const int lists = models->listCalls;
    waitForTask(holder().refresh());
    waitForTask(holder().prepare());
    EXPECT_EQ(models->listCalls, lists);

    // A total of 0 gives no fraction, 50 of 200 gives 0.25, and 300 of 200 is capped at 1.0. The
    // completed event does not yet leave preparing; that takes the end of the stream.
    const std::pair<BuiltinModelProgress, std::optional<double>> events[] = {
        {progressOf(10, 0), std::nullopt}, {progressOf(50, 200), 0.25}, {progressOf(300, 200), 1.0}, {progressOf(200, 200, true), 1.0}};
    for (const auto& [event, progress] : events) {
        models->send(event);
        // send() calls the listener directly and no event loop runs in between, so the state has
        // to change within the event call.
        EXPECT_EQ(holder().state(), (OCRModelPreparationState{Phase::preparing, progress}));
    }
    models->end();
    waitForTask(std::move(task));
    EXPECT_EQ(holder().state(), (OCRModelPreparationState{Phase::ready, std::nullopt}));
    EXPECT_EQ(models->listCalls, lists + 1);  // the catalogue is read again after the stream
    EXPECT_FALSE(holder().isBusy());
}

TEST_F(OcrModelPreparationTest, StreamFaultsEndInFailed)
{
    // Every fault has to finish the prepare() task as well as set failed, or the wait below would
    // not return. The foreign-model case never calls end(), so there the holder must stop on the
    // event alone. In the last case the queued listing answers the read after the stream, since
    // startPreparing() has already used up its own entry.
    const std::function<void(ScriptedBuiltinModels&)> faults[] = {
        // one more event after the completed one
        [](ScriptedBuiltinModels& m) { m.send(progressOf(1, 1, true)); m.send(progressOf(1, 1)); m.end(); },
        // an end without the completed event, though the model is installed by then
        [](ScriptedBuiltinModels& m) { m.send(progressOf(1, 2)); m.end(); },
        // an event of another model
        [](ScriptedBuiltinModels& m) { m.send(progressOf(1, 2, false, u"other"_s)); },
        // the stream's own failure
        [this](ScriptedBuiltinModels& m) { m.end(failure()); },
        // completed, but the catalogue still says missing
        [](ScriptedBuiltinModels& m) { m.listings.push_back(QList<BuiltinModel>{ocrModel(false)}); m.send(progressOf(1, 1, true)); m.end(); },
    };
    int index = 0;
    for (const auto& fault : faults) {
        // From the second round on this starts from the failed phase of the round before, so it
        // also shows that a failed preparation can be tried again.
        QCoro::Task<void> task = startPreparing();
        fault(*models);
        waitForTask(std::move(task));
        EXPECT_EQ(holder().state().phase, Phase::failed) << index;
        EXPECT_FALSE(holder().isBusy()) << index;
        EXPECT_EQ(models->installs.last()->cancels, 1) << index;  // the stream is always stopped
        ++index;
    }
}

TEST_F(OcrModelPreparationTest, CancelStopsTheStreamAndALateEventChangesNothing)
{
    QCoro::Task<void> task = startPreparing();
    models->send(progressOf(5, 10));
    // cancel() moves to cancelling before its task is awaited; the checks after the waits cover
    // the final phase.
    QCoro::Task<void> cancelling = holder().cancel();
    EXPECT_EQ(holder().state().phase, Phase::cancelling);
    waitForTask(std::move(cancelling));
    // The task of prepare() has to end too when another call cancels it, or its awaiter would
    // hang.
    waitForTask(std::move(task));
    EXPECT_EQ(holder().state(), (OCRModelPreparationState{Phase::cancelled, std::nullopt}));
    EXPECT_EQ(models->installs.last()->cancels, 1);
    // The script keeps the listener after a cancel and still delivers to it, so it is the holder
    // that must ignore this event.
    models->send(progressOf(6, 10));
    EXPECT_EQ(holder().state().phase, Phase::cancelled);
    // A cancel outside preparing does nothing; the holder takes a new check.
    waitForTask(holder().cancel());
    EXPECT_EQ(holder().state().phase, Phase::cancelled);
    waitForTask(holder().refresh());
    EXPECT_EQ(holder().state().phase, Phase::ready);
}

TEST_F(OcrModelPreparationTest, TheCardShowsThePhaseAndTheLastCardStopsTheDownload)
{
    // Building the card is enough to start a check. The empty queue answers installed a turn
    // later, so the checking look is tested first and the ready look after pumping.
    auto card = std::make_unique<OCRModelPreparationCard>(scope);
    EXPECT_EQ(card->phaseLabel()->text(), u"正在检查内置 OCR 模型…"_s);
    // The card is never shown, so isVisible() would be false for all its children; isHidden()
    // tells whether the card itself hid them.
    EXPECT_FALSE(card->progressBar()->isHidden());
    EXPECT_FALSE(card->prepareButton()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return holder().state().phase == Phase::ready; }));
    EXPECT_EQ(card->phaseLabel()->text(), u"内置 OCR 模型已就绪"_s);
    EXPECT_TRUE(card->prepareButton()->isHidden());
    EXPECT_TRUE(card->cancelButton()->isHidden());
    EXPECT_FALSE(card->refreshButton()->isHidden());
    EXPECT_TRUE(card->progressBar()->isHidden());

    // list() takes its answer at the moment it is called, so the entry must be queued before the
    // click.
    models->listings.push_back(QList<BuiltinModel>{ocrModel(false)});
    card->refreshButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return holder().state().phase == Phase::missing; }));
    EXPECT_EQ(card->phaseLabel()->text(), u"首次使用需准备约 31 MB 的 OCR 模型。"_s);
    EXPECT_TRUE(card->prepareButton()->isEnabled());

    // The refresh used up the earlier entry and prepare() lists again, so missing has to be queued
    // a second time for the install to open.
    models->listings.push_back(QList<BuiltinModel>{ocrModel(false)});
    card->prepareButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return !models->installs.isEmpty(); }));
    models->send(progressOf(50, 200));
    EXPECT_EQ(card->phaseLabel()->text(), u"正在下载并校验 OCR 模型…"_s);
    // The bar counts in thousandths: 50 of 200 is 0.25, shown as 250.
    EXPECT_EQ(card->progressBar()->maximum(), 1000);
    EXPECT_EQ(card->progressBar()->value(), 250);
    EXPECT_FALSE(card->cancelButton()->isHidden());
    EXPECT_TRUE(card->refreshButton()->isHidden());

    // A second card shows the same holder; it goes on the turn after the last card.
    auto second = std::make_unique<OCRModelPreparationCard>(scope);
    // No event is sent after the second card is built, so it must take its first value from the
    // holder's current state.
    EXPECT_EQ(second->progressBar()->value(), 250);
    second.reset();
    // Delivers only queued calls, which is where a deferred disposal would run. With one card left
    // the download must go on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(models->installs.last()->cancels, 0);
    card.reset();
    EXPECT_EQ(models->installs.last()->cancels, 0) << "stopped inside the card's teardown";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(models->installs.last()->cancels, 1);
    QCoreApplication::processEvents();  // the disposed holder is released

    // A new card after the disposal starts with a fresh check instead of the preparing state left
    // behind.
    auto next = std::make_unique<OCRModelPreparationCard>(scope);
    EXPECT_EQ(holder().state().phase, Phase::checking);
    ASSERT_TRUE(pumpUntil([&] { return holder().state().phase == Phase::ready; }));
    next.reset();
    // Gives the deferred disposal its turn while the container still exists.
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace tolvane::test
