// The speakers of a meeting as the speaker dialog holds them, over the demo's sample meetings: a
// rename is read back from the node agent, a refused one is told while the list stays, and a
// holder gone before the answer tells nothing.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/state/meeting_speakers_notifier.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using testing::waitForTask;

const QString kMeeting = QStringLiteral("meeting-2");

TEST_F(MeetingViewTest, ARenameIsReadBackAndARefusedOneIsToldWithTheListKept)
{
    MeetingSpeakersNotifier speakers(scope, kMeeting);
    EXPECT_TRUE(speakers.state().loading);
    waitForTask(speakers.load());
    ASSERT_FALSE(speakers.state().loading);
    ASSERT_EQ(speakers.state().speakers.size(), 2u);

    waitForTask(speakers.rename(speakers.state().speakers[1], QStringLiteral("王芳")));
    ASSERT_TRUE(pumpUntil([&] { return !speakers.state().loading && speakers.state().speakers[1].displayName == QStringLiteral("王芳"); }));
    EXPECT_EQ(lastFeedback(), QString());

    SpeakerInfo unknown = speakers.state().speakers[0];
    unknown.speakerId = QStringLiteral("spk_missing");
    waitForTask(speakers.rename(unknown, QStringLiteral("无名")));
    EXPECT_TRUE(lastFeedback().startsWith(QStringLiteral("更新说话人失败: "))) << lastFeedback().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return !speakers.state().loading; }));
    EXPECT_EQ(speakers.state().speakers.size(), 2u);
}

TEST_F(MeetingViewTest, SpeakersGoneBeforeTheAnswerTellNothing)
{
    auto* speakers = new MeetingSpeakersNotifier(scope, kMeeting);
    SpeakerInfo unknown;
    unknown.speakerId = QStringLiteral("spk_missing");
    QCoro::Task<void> renaming = speakers->rename(unknown, QStringLiteral("无名"));
    QCoro::Task<void> merging = speakers->merge(unknown, unknown);
    delete speakers;
    waitForTask(std::move(renaming));
    waitForTask(std::move(merging));
    EXPECT_EQ(lastFeedback(), QString());
}

} // namespace
} // namespace tolvane::test
