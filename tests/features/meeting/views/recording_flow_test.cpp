// The steps of the recording strip's buttons over the fake node agent, with the user's answers
// scripted: a start asks for the consent before anything is sent and shows the controller's
// refusal; a stop is confirmed first and offers a summary once stopped; a strip gone while a
// question is open starts and stops nothing.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/state/recording/recording_flow.h"
#include "features/meeting/state/recording/recording_providers.h"

#include "core/async/one_shot.h"

#include "testing/coro/wait_for_task.h"

#include <QObject>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using testing::waitForTask;

const QString kRecordedMeeting = QStringLiteral("meeting-3");

class RecordingFlowTest : public MeetingViewTest {
protected:
    RecordingFlowTest()
    {
        loadList();
        select(kRecordedMeeting);
    }
    ~RecordingFlowTest() override { waitForTask(scope.read(recordingControllerProvider)->dispose()); }

    // The answers given to the strip's questions, and how often each was asked.
    RecordingQuestions answering()
    {
        RecordingQuestions questions;
        questions.consent = [this](AudioConsentService& service) -> QCoro::Task<bool> {
            ++consentAsked;
            const bool given = consentAnswer;
            AudioConsentService::Prompt prompt = [given]() -> QCoro::Task<bool> { co_return given; };
            co_return co_await service.request(AudioConsentFeature::meeting, std::move(prompt));
        };
        questions.confirmStop = [this]() -> QCoro::Task<std::optional<bool>> {
            ++stopAsked;
            co_return stopAnswer;
        };
        questions.offerSummary = [this]() -> QCoro::Task<std::optional<bool>> {
            ++summaryAsked;
            co_return summaryAnswer;
        };
        return questions;
    }
    RecordingState recordingState() { return scope.read(recordingStateProvider).state(); }

    bool consentAnswer = true;
    std::optional<bool> stopAnswer;
    std::optional<bool> summaryAnswer;
    int consentAsked = 0;
    int stopAsked = 0;
    int summaryAsked = 0;
    int summariesRequested = 0;
    QObject strip;
    RecordingFlow* flow = new RecordingFlow(scope, answering(), [this] { ++summariesRequested; }, &strip);
};

TEST_F(RecordingFlowTest, AStartAsksForTheConsentFirstAndShowsTheControllersRefusal)
{
    consentAnswer = false;
    waitForTask(flow->start(kRecordedMeeting));
    EXPECT_EQ(consentAsked, 1);
    EXPECT_TRUE(meetings.live.createSession.requests().empty());
    EXPECT_EQ(lastFeedback(), QString());

    // Consent given, but another recording holds the controller: its refusal is shown.
    consentAnswer = true;
    scope.read(recordingStateProvider).setState(RecordingState::paused);
    waitForTask(flow->start(kRecordedMeeting));
    EXPECT_EQ(lastFeedback(), QStringLiteral("录制操作正在进行中，请稍候"));
    EXPECT_TRUE(meetings.live.createSession.requests().empty());

    scope.read(recordingStateProvider).setState(RecordingState::idle);
    scriptLiveSession();
    waitForTask(flow->start(kRecordedMeeting));
    EXPECT_EQ(recordingState(), RecordingState::recording);
    EXPECT_EQ(meetings.live.createSession.requests().size(), 1u);
    EXPECT_EQ(consentAsked, 3);
}

TEST_F(RecordingFlowTest, AStopIsConfirmedFirstAndOffersASummaryOnceStopped)
{
    scriptLiveSession();
    waitForTask(flow->start(kRecordedMeeting));
    ASSERT_EQ(recordingState(), RecordingState::recording);

    // Dismissed or declined: the recording goes on and no summary is offered.
    for (const std::optional<bool> answer : {std::optional<bool>(), std::optional<bool>(false)}) {
        stopAnswer = answer;
        waitForTask(flow->stop());
        EXPECT_EQ(recordingState(), RecordingState::recording);
    }
    EXPECT_EQ(stopAsked, 2);
    EXPECT_EQ(summaryAsked, 0);

    stopAnswer = true;
    summaryAnswer = false;
    meetings.postprocess.start.pushSuccess(mt::MeetingPostprocessResponse());
    waitForTask(flow->stop());
    EXPECT_EQ(recordingState(), RecordingState::idle);
    EXPECT_EQ(summaryAsked, 1);
    EXPECT_EQ(summariesRequested, 0);

    scriptLiveSession();
    waitForTask(flow->start(kRecordedMeeting));
    ASSERT_EQ(recordingState(), RecordingState::recording);
    summaryAnswer = true;
    meetings.postprocess.start.pushSuccess(mt::MeetingPostprocessResponse());
    waitForTask(flow->stop());
    EXPECT_EQ(recordingState(), RecordingState::idle);
    EXPECT_EQ(summariesRequested, 1);
}

TEST_F(RecordingFlowTest, AStripGoneWhileAQuestionIsOpenStartsAndStopsNothing)
{
    // The consent is answered only after the strip went; given before, so nothing else stops the start.
    waitForTask(consent->request(AudioConsentFeature::meeting, []() -> QCoro::Task<bool> { co_return true; }));
    auto consentShown = std::make_shared<OneShot<bool>>();
    RecordingQuestions held = answering();
    held.consent = [consentShown](AudioConsentService&) -> QCoro::Task<bool> { co_return co_await consentShown->wait(); };
    auto* gone = new QObject;
    auto* flowOfGone = new RecordingFlow(scope, held, [this] { ++summariesRequested; }, gone);
    QCoro::Task<void> starting = flowOfGone->start(kRecordedMeeting);
    delete gone;
    consentShown->complete(true);
    waitForTask(std::move(starting));
    EXPECT_TRUE(meetings.live.createSession.requests().empty());

    // The same for the stop's confirmation.
    scriptLiveSession();
    waitForTask(flow->start(kRecordedMeeting));
    ASSERT_EQ(recordingState(), RecordingState::recording);
    auto stopShown = std::make_shared<OneShot<std::optional<bool>>>();
    held = answering();
    held.confirmStop = [stopShown]() -> QCoro::Task<std::optional<bool>> { co_return co_await stopShown->wait(); };
    gone = new QObject;
    flowOfGone = new RecordingFlow(scope, held, [this] { ++summariesRequested; }, gone);
    QCoro::Task<void> stopping = flowOfGone->stop();
    delete gone;
    stopShown->complete(true);
    waitForTask(std::move(stopping));
    EXPECT_EQ(recordingState(), RecordingState::recording);
}

} // namespace
} // namespace tolvane::test
