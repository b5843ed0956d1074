// The speakers of a meeting as the speaker dialogs hold them, over the demo's sample meetings: a
// rename is read back from the node agent, a refused one is told while the list stays; a
// registration runs its acceptance before it is told, one at a time; a holder gone before the
// answer tells nothing.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/state/meeting_speaker_registration.h"
#include "features/meeting/state/meeting_speakers_notifier.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using testing::waitForTask;

// Runs the speaker list and the registration without their dialogs, against the scripted service
// of the fixture. Each operation is a coroutine that sends a request, then changes its holder's
// state and leaves a feedback text. The tests await these tasks and compare state, feedback and
// recorded requests. Two tests delete the holder while its tasks are still pending, to check that
// a late answer touches nothing.
const QString kSpeakersMeeting = QStringLiteral("meeting-2");

TEST_F(MeetingViewTest, ARenameIsReadBackAndARefusedOneIsToldWithTheListKept)
{
    MeetingSpeakersNotifier speakers(scope, kSpeakersMeeting);
    EXPECT_TRUE(speakers.state().loading);
    waitForTask(speakers.load());
    ASSERT_FALSE(speakers.state().loading);
    ASSERT_EQ(speakers.state().speakers.size(), 2u);

    // A success leaves no feedback; the new name is seen when the list has been loaded again,
    // hence the wait for both the end of loading and the name.
    waitForTask(speakers.rename(speakers.state().speakers[1], QStringLiteral("王芳")));
    ASSERT_TRUE(pumpUntil([&] { return !speakers.state().loading && speakers.state().speakers[1].displayName == QStringLiteral("王芳"); }));
    EXPECT_EQ(lastFeedback(), QString());

    SpeakerInfo unknown = speakers.state().speakers[0];
    // A copy of a real speaker under an id the service does not know, so the rename is refused.
    unknown.speakerId = QStringLiteral("spk_missing");
    waitForTask(speakers.rename(unknown, QStringLiteral("无名")));
    EXPECT_TRUE(lastFeedback().startsWith(QStringLiteral("更新说话人失败: "))) << lastFeedback().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return !speakers.state().loading; }));
    EXPECT_EQ(speakers.state().speakers.size(), 2u);
}

TEST_F(MeetingViewTest, SpeakersGoneBeforeTheAnswerTellNothing)
{
    auto* speakers = new MeetingSpeakersNotifier(scope, kSpeakersMeeting);
    SpeakerInfo unknown;
    unknown.speakerId = QStringLiteral("spk_missing");
    // The tasks start at the call and run up to their first wait, so both are under way when the
    // notifier is deleted. They are kept in variables to be awaited afterwards.
    QCoro::Task<void> renaming = speakers->rename(unknown, QStringLiteral("无名"));
    QCoro::Task<void> merging = speakers->merge(unknown, unknown);
    delete speakers;
    // The tasks must still finish without their holder; an unknown speaker would otherwise have
    // produced a failure text.
    waitForTask(std::move(renaming));
    waitForTask(std::move(merging));
    EXPECT_EQ(lastFeedback(), QString());
}

TEST_F(MeetingViewTest, ARegistrationIsAcceptedBeforeItIsToldAndOneRunsAtATime)
{
    int accepted = 0;
    QString toldAtAcceptance;
    // The callback records the feedback as it stands when it runs. An empty text there proves that
    // acceptance comes before the success is told.
    MeetingSpeakerRegistration registration(scope, kSpeakersMeeting, [&] {
        ++accepted;
        toldAtAcceptance = lastFeedback();
    });
    QCoro::Task<void> sending = registration.submit(QStringLiteral("王芳"), QByteArray("RIFF"));
    EXPECT_TRUE(registration.isRegistering());
    // Submitted while the first is pending, this one returns without sending: a single request is
    // recorded below, and it carries the first name.
    waitForTask(registration.submit(QStringLiteral("再一次"), std::nullopt));
    waitForTask(std::move(sending));
    EXPECT_FALSE(registration.isRegistering());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(toldAtAcceptance, QString());
    EXPECT_EQ(lastFeedback(), QStringLiteral("已注册说话人「王芳」"));
    const auto requests = meetings.records.registerSpeaker.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].registration().name(), "王芳");

    // The scripted failure serves the next registration. The acceptance count stays at 1, and the
    // holder is free for another attempt.
    meetings.records.registerSpeaker.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    waitForTask(registration.submit(QStringLiteral("李雷"), std::nullopt));
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(lastFeedback().startsWith(QStringLiteral("注册异常: "))) << lastFeedback().toStdString();
    EXPECT_FALSE(registration.isRegistering());
}

TEST_F(MeetingViewTest, ARegistrationGoneBeforeTheAnswerTellsNothing)
{
    int accepted = 0;
    auto* registration = new MeetingSpeakerRegistration(scope, kSpeakersMeeting, [&] { ++accepted; });
    QCoro::Task<void> sending = registration->submit(QStringLiteral("王芳"), std::nullopt);
    delete registration;
    waitForTask(std::move(sending));
    // Although the request was already under way, its answer neither runs the acceptance nor
    // leaves a feedback text.
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(lastFeedback(), QString());
}

} // namespace
} // namespace tolvane::test
