// The meeting and utterance records as the screens read them: durations, elapsed times, the
// colour rule, protocol numbers outside the enumerations, and the user texts of failures.

#include "features/meeting/domain/models/meeting_errors.h"
#include "features/meeting/domain/models/meeting_info.h"
#include "features/meeting/domain/models/speaker_color.h"
#include "features/meeting/domain/models/utterance_item.h"

#include "core/i18n/i18n_service.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Checks fixed inputs against the exact results of the functions that format, map and word the
// meeting records; no notifier, server or widget takes part. Three of the four tests walk a table
// whose rows pair an input with its result, and the protocol test fills protobuf messages by hand
// and sends them through the mapping functions. The translation table outlives a single test: the
// duration test switches it between Chinese and English and clears it at the end, and the error
// test expects Chinese texts without setting one.
TEST(MeetingModelsTest, DurationsAndElapsedTimesReadAsTheListAndTranscriptShowThem)
{
    // A length reads in the words of the interface's language; the transcript's clock has none.
    const struct {
        // Parts of a second are cut, not rounded: 59999 ms reads as 59 s and 00:59, not as one
        // minute.
        std::int64_t ms;
        // Once there are hours the seconds are left out: 3725000 ms is 1 h 2 min 5 s and reads as
        // 1 h 2 min. A zero in the second place stays, as in 1 h 0 min.
        const char* duration;
        const char* english;
        // The hours field appears from one hour on and is neither capped nor turned into days, so
        // 360000000 ms is 100:00:00.
        const char* elapsed;
    } cases[] = {
        {3725000, "1小时2分", "1 h 2 min", "01:02:05"},
        {65000, "1分5秒", "1 min 5 s", "01:05"},
        {59999, "59秒", "59 s", "00:59"},
        {0, "0秒", "0 s", "00:00"},
        {61000, "1分1秒", "1 min 1 s", "01:01"},
        {3600000, "1小时0分", "1 h 0 min", "01:00:00"},
        {360000000, "100小时0分", "100 h 0 min", "100:00:00"},
    };
    // Clears the table on the way out, also if a load throws midway, so the English one set last
    // does not stay for later tests.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    for (const auto& c : cases) {
        MeetingInfo info;
        info.durationMs = c.ms;
        // The table must be in place before formattedDuration() runs: the same record reads in
        // Chinese now and in English after the next switch.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        EXPECT_EQ(info.formattedDuration(), QString::fromUtf8(c.duration)) << c.ms;
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        EXPECT_EQ(info.formattedDuration(), QString::fromUtf8(c.english)) << c.ms;
        UtteranceItem item;
        item.startTimeMs = c.ms;
        EXPECT_EQ(item.formattedTime(), QString::fromUtf8(c.elapsed)) << c.ms;
    }
}

// The rows fit one rule: '#' is dropped wherever it stands, eight digits are read as alpha, red,
// green and blue, and shorter text gets FF put in front first. ABCD thus becomes FFABCD, which is
// 0x00FFABCD with an alpha of zero. A character that is no hexadecimal digit gives the fallback
// colour.
TEST(MeetingModelsTest, SpeakerColourRule)
{
    const struct {
        const char* text;
        QRgb argb;
    } cases[] = {
        {"#3B82F6", 0xFF3B82F6},
        {"10B981", 0xFF10B981},
        {"80112233", 0x80112233},
        {"3B#82F6", 0xFF3B82F6},
        {"", 0x000000FF},
        {"ABCD", 0x00FFABCD},
        {"purple", kSpeakerFallbackColor},
        {"#12345G", kSpeakerFallbackColor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speakerColorOrGrey(QString::fromUtf8(c.text)).rgba(), c.argb) << c.text;
}

TEST(MeetingModelsTest, ProtocolRecordsMapWithUnknownNumbersAsUnspecified)
{
    brivanta::facade::meeting::Meeting meeting;
    meeting.set_meeting_id("m1");
    // The cast puts a number into the field that the mapping does not know.
    meeting.set_status(static_cast<brivanta::facade::meeting::MeetingStatus>(42));
    meeting.mutable_created_at()->set_seconds(1700000000);
    const MeetingInfo info = meetingFromProto(meeting);
    EXPECT_EQ(info.status, MeetingStatus::unspecified);
    EXPECT_EQ(info.createdAt.toSecsSinceEpoch(), 1700000000);
    // Known numbers must not fall into the same fallback: 7 stays error and 4 stays userEdited,
    // while 9 becomes unspecified.
    EXPECT_EQ(meetingStatusFromValue(7), MeetingStatus::error);
    EXPECT_EQ(transcriptOriginFromValue(4), TranscriptOrigin::userEdited);
    EXPECT_EQ(translationStatusFromValue(9), TranslationStatus::unspecified);

    brivanta::facade::meeting::Meeting undated;
    // Taken before the mapping, because a record without created_at gets the current time, which
    // is then equal or later.
    const auto before = QDateTime::currentDateTime();
    EXPECT_GE(meetingFromProto(undated).createdAt, before);

    brivanta::facade::meeting::Utterance utterance;
    utterance.set_sequence(5);
    utterance.set_speaker_processing_status(static_cast<brivanta::facade::meeting::SpeakerProcessingStatus>(99));
    // All 64 bits are set to show that the revision survives whole; the cast back to unsigned
    // compares bits, whatever the sign of the field's type.
    utterance.set_translation_revision(0xFFFFFFFFFFFFFFFFull);
    const UtteranceItem item = utteranceFromProto(utterance);
    EXPECT_EQ(item.speakerProcessingStatus, SpeakerProcessingStatus::unspecified);
    EXPECT_EQ(static_cast<std::uint64_t>(item.translationRevision), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_FALSE(item.isPartial);
}

TEST(MeetingErrorsTest, FailuresReadAsTheAppsOwnTextsOnly)
{
    CommonPublicFailure signIn;
    signIn.kind = CommonPublicFailureKind::authentication;
    CommonPublicFailure denied;
    denied.kind = CommonPublicFailureKind::authorization;
    denied.code = brivanta::client::common::ERROR_CODE_FORBIDDEN;
    GrpcPublicFailure offline;
    offline.kind = GrpcPublicFailureKind::connection;
    GrpcPublicFailure late;
    late.kind = GrpcPublicFailureKind::timeout;

    const struct {
        std::exception_ptr error;
        // No value means the error has no specific text; the user then gets the general one, as
        // the disk full case shows below.
        std::optional<QString> key;
    } cases[] = {
        {std::make_exception_ptr(signIn), QStringLiteral("meeting.error.unauthenticated")},
        {std::make_exception_ptr(denied), QStringLiteral("meeting.error.permission_denied")},
        {std::make_exception_ptr(offline), QStringLiteral("meeting.error.backend_unavailable")},
        {std::make_exception_ptr(late), QStringLiteral("meeting.error.timeout")},
        {std::make_exception_ptr(std::runtime_error("Exception: 请先登录")), QStringLiteral("meeting.error.unauthenticated")},
        {std::make_exception_ptr(std::runtime_error("功能未授权")), QStringLiteral("meeting.error.permission_denied")},
        {std::make_exception_ptr(std::runtime_error("Unauthorised未授权x")), std::nullopt},
        {std::make_exception_ptr(std::runtime_error("Connection refused")), QStringLiteral("meeting.error.backend_unavailable")},
        {std::make_exception_ptr(std::runtime_error("disk full at /home/me")), std::nullopt},
    };
    // Plain runtime errors are told apart by wording. 功能未授权 is recognised but Unauthorised未授权x is
    // not, so having 未授权 somewhere in the text is not enough.
    for (const auto& c : cases)
        EXPECT_EQ(meetingUserVisibleErrorKey(c.error), c.key) << (c.key ? c.key->toStdString() : "none");

    EXPECT_EQ(meetingUserVisibleError(std::make_exception_ptr(signIn)), QStringLiteral("请先登录账号，然后重新加载当前页面。"));
    // Raw library text never reaches the screen; the app's own state errors do, cleaned.
    EXPECT_EQ(meetingUserVisibleError(std::make_exception_ptr(std::runtime_error("disk full at /home/me"))),
        QStringLiteral("操作失败，请稍后重试。"));
    EXPECT_EQ(meetingUserVisibleError(std::make_exception_ptr(MeetingStateError(QStringLiteral("Bad state: 会议不存在")))),
        QStringLiteral("会议不存在"));
    // Without the prefix only blanks are left, and a message with nothing to read gives way to the
    // general text.
    EXPECT_EQ(meetingUserVisibleError(std::make_exception_ptr(MeetingStateError(QStringLiteral("Bad state:  ")))),
        QStringLiteral("操作失败，请稍后重试。"));
    // A public failure shows its own safe message with its diagnostic id.
    const CommonPublicFailure internal = commonPublicFailureFromError(nullptr);
    // Only the start of the id is checked, so the test does not depend on the rest.
    EXPECT_TRUE(meetingUserVisibleError(std::make_exception_ptr(internal)).contains(QStringLiteral("BV-")));
}

} // namespace
} // namespace tolvane
