// The meeting panels over the sample meetings: the typewriter of a live subtitle in fake time,
// edits and copy all, the summary stream and the export menu, the speakers dialog with its merge
// and sample rules, the summary request window and the time texts.

#include "tests/features/meeting/views/meeting_view_fixture.h"

#include "features/meeting/domain/models/meeting_time_text.h"
#include "features/meeting/domain/models/speaker_sample.h"
#include "features/meeting/state/meeting_ui_notifier.h"
#include "features/meeting/presentation/widgets/meeting_export_button.h"
#include "features/meeting/presentation/widgets/meeting_summary_panel.h"
#include "features/meeting/presentation/widgets/recording_controls.h"
#include "features/meeting/presentation/widgets/recording_safety_banner.h"

#include <QLabel>
#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/presentation/widgets/speaker_management_dialog.h"
#include "features/meeting/presentation/widgets/utterance_list_view.h"
#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/elided_label.h"
#include "features/meeting/presentation/widgets/register_speaker_dialog.h"
#include "testing/shown_language/shown_in_english_check.h"

#include "testing/coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Builds meeting widgets straight on the fixture's scope, drives them by button clicks or their
// own methods, and reads back their texts, the requests the scripted service recorded and the last
// feedback. Tests that need a selected meeting load the list and select it first. Answers arrive
// asynchronously, so a task is awaited or events are pumped until a condition holds; timer rules
// run on a fake clock instead. The function below supplies an unfinished utterance of meeting-1,
// which callers alter to suit.
UtteranceItem partial(QString text)
{
    UtteranceItem item;
    item.meetingId = QStringLiteral("meeting-1");
    item.utteranceId = QStringLiteral("live-9");
    item.sequence = 9;
    item.text = std::move(text);
    item.isPartial = true;
    return item;
}

// The text is revealed one character per tick of the typewriter. A longer partial text continues
// from the count already revealed, while a final text skips the ticks and is whole at once.
TEST_F(MeetingViewTest, ALiveSubtitleIsTypedOutAndAFinalOneShowsWhole)
{
    ScopedFakeClock clock;
    QWidget host;
    auto* tile = new UtteranceTile(scope, partial(QStringLiteral("大家好呀")), {}, &host);
    EXPECT_EQ(tile->revealed(), 0);
    // The object name carries the utterance id with its hyphen turned into an underscore, so
    // live-9 is looked up as live_9. Copying is not offered while the text is partial.
    EXPECT_FALSE(tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_9_copy"))->isVisibleTo(tile));
    clock.advance(UtteranceTile::kTypewriterTickMs * 2);
    EXPECT_EQ(tile->revealed(), 2);
    tile->setItem(partial(QStringLiteral("大家好呀，开始")));   // grows from where it stands
    clock.advance(UtteranceTile::kTypewriterTickMs);
    EXPECT_EQ(tile->revealed(), 3);
    UtteranceItem final = partial(QStringLiteral("大家好，开始吧"));
    final.isPartial = false;
    tile->setItem(final);
    // All seven characters of the final text, up from three, without the clock having advanced.
    EXPECT_EQ(tile->revealed(), 7);
    EXPECT_TRUE(tile->findChild<QToolButton*>(QStringLiteral("meeting_utterance_live_9_edit"))->isVisibleTo(tile));
    EXPECT_FALSE(tile->findChild<QWidget*>(QStringLiteral("meeting_utterance_cursor"))->isVisibleTo(tile));
}

TEST_F(MeetingViewTest, EditsAndCopyAllGoThroughTheTranscript)
{
    loadList();
    select(QStringLiteral("meeting-2"));
    UtteranceListView view(scope);
    // The view is built after the selection and has its six tiles at once, so no pumping is needed
    // here.
    ASSERT_EQ(view.tiles().size(), 6u);
    // The helper's item belongs to meeting-1. It is moved to the selected meeting so that it joins
    // this transcript as the seventh tile.
    scope.read(utteranceListProvider).appendFromEvent([] {
        UtteranceItem live = partial(QStringLiteral("还在说"));
        live.meetingId = QStringLiteral("meeting-2");
        return live;
    }());
    ASSERT_EQ(view.tiles().size(), 7u);

    UtteranceTile* first = view.tiles()[0];
    first->findChild<QToolButton*>(QStringLiteral("meeting_utterance_meeting_2_u1_edit"))->click();
    ASSERT_TRUE(first->isEditing());
    first->editField()->setPlainText(QStringLiteral("改过的开场白"));
    first->findChild<QToolButton*>(QStringLiteral("meeting_utterance_meeting_2_u1_edit_confirm"))->click();
    // The confirmation is completed asynchronously; the tile leaves editing first, and its item is
    // read after that.
    ASSERT_TRUE(pumpUntil([&] { return !first->isEditing(); }));
    EXPECT_EQ(first->item().text, QStringLiteral("改过的开场白"));
    EXPECT_TRUE(first->item().isEdited);

    view.findChild<QPushButton*>(QStringLiteral("meeting_copy_all_utterances_button"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !clipboard->written.isEmpty(); }));
    // The copied text ends with a line break, which would give an empty last piece; skipping empty
    // parts leaves one entry per utterance.
    const QStringList lines = clipboard->written.last().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 6);   // the live item is left out
    EXPECT_EQ(lines[0], QStringLiteral("[00:00] 林晓: 改过的开场白"));
    EXPECT_TRUE(clipboard->written.last().endsWith(QLatin1Char('\n')));
}

// A transcript opens at its end, its first time as much as again, though its rows are laid out
// after the scroll to the end has started; a reader who scrolled up keeps the place as utterances
// arrive, and one at the end follows them.
TEST_F(MeetingViewTest, ATranscriptOpensAtItsEndAndFollowsItOnlyForAReaderThere)
{
    loadList();
    UtteranceListView view(scope);
    // Small enough that the sample transcripts overflow it, since without a scroll range there
    // would be no end to follow.
    view.resize(420, 220);
    view.show();
    QScrollBar* bar = view.findChild<QScrollArea*>(QStringLiteral("meeting_utterance_scroll"))->verticalScrollBar();
    // The maximum has to be above zero, because an empty or not yet laid out transcript has value
    // and maximum both at 0 and would pass as being at its end.
    const auto atEnd = [&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); };
    // Runs several rounds of events, as one round of layout can post further work. Checking again
    // afterwards catches a position that was right for a moment and then moved.
    const auto settled = [] {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
    };
    // meeting-1 comes twice: first as a transcript opened for the first time, then as one returned
    // to after another meeting.
    for (const char* id : {"meeting-1", "meeting-2", "meeting-1"}) {
        SCOPED_TRACE(id);
        select(QString::fromLatin1(id));
        EXPECT_TRUE(pumpUntil(atEnd)) << bar->value() << " of " << bar->maximum();
        settled();
        EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();
    }

    // Adds a finished utterance to the selected meeting. The text wraps in the narrow view, so the
    // row's height depends on its layout width and can change after the row is added.
    const auto arrive = [&](const char* utteranceId, int sequence) {
        UtteranceItem item;
        item.meetingId = QStringLiteral("meeting-1");
        item.utteranceId = QString::fromLatin1(utteranceId);
        item.sequence = sequence;
        item.speakerName = QStringLiteral("林晓");
        item.text = QStringLiteral("One more remark, long enough to wrap at the width of this narrow transcript.");
        scope.read(utteranceListProvider).appendFromEvent(item);
    };
    bar->triggerAction(QAbstractSlider::SliderToMinimum);   // as the Home key does
    ASSERT_FALSE(view.isNearBottom());
    // Counted before the first arrival, so the expected sizes are this plus one and plus two.
    const qsizetype before = view.tiles().size();
    arrive("u-late-1", 90);
    ASSERT_TRUE(pumpUntil([&] { return view.tiles().size() == before + 1; }));
    settled();
    EXPECT_EQ(bar->value(), 0);

    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    arrive("u-late-2", 91);
    // Both conditions are needed: the bar already stands at the end before the new row arrives, so
    // the position alone could be met too early.
    EXPECT_TRUE(pumpUntil([&] { return view.tiles().size() == before + 2 && atEnd(); }));
    settled();
    EXPECT_TRUE(atEnd()) << bar->value() << " of " << bar->maximum();
}

// The button's text follows the state of the generation: a first offer, a disabled running state,
// then an offer to generate again once there is a summary. An export asks for a folder before it
// sends anything.
TEST_F(MeetingViewTest, TheSummaryStreamsInPiecesAndExportNamesTheWrittenFiles)
{
    loadList();
    select(QStringLiteral("meeting-1"));
    MeetingSummaryPanel panel(scope, QStringLiteral("meeting-1"), false);
    EXPECT_EQ(panel.generateButton()->text(), QStringLiteral("AI 生成"));
    panel.generate();
    // Checked with no events pumped in between, so the button has to change within the call itself
    // and a second click cannot slip in before the first answer.
    EXPECT_EQ(panel.generateButton()->text(), QStringLiteral("生成中..."));
    EXPECT_FALSE(panel.generateButton()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return !panel.isGenerating(); }));
    EXPECT_TRUE(panel.summaryText().startsWith(QStringLiteral("## 会议纪要")));
    EXPECT_TRUE(panel.summaryText().endsWith(QStringLiteral("周三前发出访谈提纲。")));
    EXPECT_EQ(panel.generateButton()->text(), QStringLiteral("重新生成"));
    // A request made without further input carries an empty custom prompt and the detailed style.
    const auto request = meetings.summaries.generateSummary.requests().back();
    EXPECT_EQ(request.custom_prompt(), "");
    EXPECT_EQ(request.style(), brivanta::facade::meeting::SUMMARY_STYLE_DETAILED);

    EXPECT_EQ(MeetingExportButton::menuValues(), (QStringList{"md", "txt", "srt", "json"}));
    MeetingExportButton exporter(scope, QStringLiteral("meeting-1"));
    // Answers for two folder dialogs in order: the first is cancelled, the second picks a folder.
    // The two exports below use them up one by one.
    picker->folders = {std::nullopt, QStringLiteral("/tmp/out")};
    waitForTask(exporter.exportAs(QStringLiteral("srt")));   // no folder chosen: nothing sent
    EXPECT_TRUE(meetings.summaries.exportMeeting.requests().empty());
    waitForTask(exporter.exportAs(QStringLiteral("srt")));
    EXPECT_EQ(meetings.summaries.exportMeeting.requests().back().format(), brivanta::facade::meeting::MEETING_EXPORT_FORMAT_SRT);
    EXPECT_EQ(lastFeedback(), QStringLiteral("导出成功: /tmp/out/meeting-1.srt"));
}

// meeting-3 has no utterances. The refusal comes within the call, so the panel is not generating
// right after it, and no request reaches the service.
TEST_F(MeetingViewTest, SummaryIsRefusedWithoutUtterances)
{
    loadList();
    select(QStringLiteral("meeting-3"));
    MeetingSummaryPanel panel(scope, QStringLiteral("meeting-3"), false);
    panel.generate();
    EXPECT_FALSE(panel.isGenerating());
    EXPECT_EQ(lastFeedback(), QStringLiteral("暂无发言记录，请先进行录制"));
    EXPECT_TRUE(meetings.summaries.generateSummary.requests().empty());
}

// Both speakers start with three utterances. Merging the second into the first leaves one speaker
// with 3 + 3 = 6, and the merge button goes because there is no other speaker left to merge into.
TEST_F(MeetingViewTest, SpeakersOfferMergingOnlyIntoOthersAndMergeMovesTheirUtterances)
{
    QWidget host;
    host.resize(900, 700);
    auto* dialog = SpeakerManagementDialog::open(scope, &host, QStringLiteral("meeting-2"));
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isLoading(); }));
    ASSERT_EQ(dialog->speakers().size(), 2u);
    EXPECT_TRUE(dialog->findChild<QToolButton*>(QStringLiteral("meeting_speaker_spk_1_merge")));
    EXPECT_EQ(dialog->speakers()[0].utteranceCount, 3);

    // The first argument is the speaker that disappears and the second the one that stays, as the
    // feedback's arrow from 周明 to 林晓 shows.
    waitForTask(dialog->merge(dialog->speakers()[1], dialog->speakers()[0]));
    // The dialog loads its speakers again after a merge, so both the end of loading and the new
    // count are waited for.
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isLoading() && dialog->speakers().size() == 1; }));
    EXPECT_EQ(dialog->speakers()[0].utteranceCount, 6);
    EXPECT_EQ(lastFeedback(), QStringLiteral("已合并「周明」→「林晓」"));
    EXPECT_FALSE(dialog->findChild<QToolButton*>(QStringLiteral("meeting_speaker_spk_1_merge")));
    dialog->finishWith(false);
}

// The register button stands beside the title while the title area is 360 wide, and below it at
// the right when narrower; the title keeps its one line either way.
TEST_F(MeetingViewTest, TheSpeakersTitleRowPutsItsButtonBelowOnANarrowDialog)
{
    // The sample meeting's speakers and their initials.
    allowShownData({QStringLiteral("林晓"), QStringLiteral("周明"), QStringLiteral("林"), QStringLiteral("周")});
    // One width for each side of the rule. Each pass has its own host and dialog, so the second
    // layout is a fresh one and not a resized first.
    for (const int width : {900, 380}) {
        QWidget host;
        host.resize(width, 700);
        host.show();
        auto* dialog = SpeakerManagementDialog::open(scope, &host, QStringLiteral("meeting-2"));
        ASSERT_TRUE(pumpUntil([&] { return !dialog->isLoading(); }));
        QCoreApplication::processEvents();
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("meeting_speaker_preregister_button"));
        auto* title = dialog->findChild<DialogTitle*>();
        ASSERT_TRUE(button && title) << width;
        // Both boxes are mapped into the title's parent, since positions relative to different
        // parents could not be compared.
        QWidget* area = title->parentWidget();
        const QRect buttonBox(button->mapTo(area, QPoint(0, 0)), button->size());
        const QRect titleBox(title->mapTo(area, QPoint(0, 0)), title->size());
        // The layout is judged by the area's real width and not by the host's, because the dialog
        // takes up part of the host's width.
        if (area->width() >= 360) {
            EXPECT_LT(buttonBox.top(), titleBox.bottom()) << width << ": beside the title";
            EXPECT_GE(buttonBox.left(), titleBox.right()) << width;
        } else {
            EXPECT_GT(buttonBox.top(), titleBox.bottom()) << width << ": below the title";
            // QRect::right() is left plus width minus one, so a button flush with the right edge
            // ends at the area's width minus one.
            EXPECT_EQ(buttonBox.right(), area->width() - 1) << width << ": at the right";
        }
        EXPECT_TRUE(title->width() > 0 && title->linesAt(title->width()).size() == 1) << width;
        dialog->finishWith(false);
    }
}

// The register dialog shows every text of it whole: the format hint's two sentences on two lines,
// each label as tall as its lines.
TEST_F(MeetingViewTest, TheRegisterDialogShowsItsFormatHintWhole)
{
    QWidget host;
    host.resize(1235, 790);
    host.show();
    auto* dialog = RegisterSpeakerDialog::open(scope, &host, QStringLiteral("meeting-2"), [] {});
    ASSERT_TRUE(pumpUntil([&] { return dialog->isVisible(); }));
    QCoreApplication::processEvents();
    bool hintSeen = false;
    for (ElidedLabel* label : dialog->findChildren<ElidedLabel*>()) {
        // A label lower than the height its text needs at its current width would cut lines off.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        if (label->text().contains(QLatin1Char('\n'))) {
            hintSeen = true;
            // One line more than there are line breaks: a hint with one break must show as two
            // lines, so neither sentence may wrap.
            EXPECT_EQ(label->linesAt(label->width()).size(), label->text().count(QLatin1Char('\n')) + 1);
        }
    }
    // Without this the line check would pass unnoticed if no label contained a line break.
    EXPECT_TRUE(hintSeen);
    dialog->finishWith(false);
}

// The limit is an optional second argument in bytes. The 1536-byte file is accepted under the
// default and labelled 1536 / 1024 = 1.5 KB, but refused with a reason under a limit of 1024. A
// missing file gives no sample either.
TEST_F(MeetingViewTest, AVoiceSampleIsReadOffTheUiThreadAndRefusedAboveTheLimit)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("sample.wav"));
    QFile file(small);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'a'));
    file.close();
    const SpeakerSampleRead read = waitForTask(readSpeakerSample(small));
    ASSERT_TRUE(read.sample);
    EXPECT_EQ(read.sample->label(), QStringLiteral("sample.wav (1.5 KB)"));
    const SpeakerSampleRead refused = waitForTask(readSpeakerSample(small, 1024));
    EXPECT_FALSE(refused.sample);
    ASSERT_TRUE(refused.refusal);
    EXPECT_FALSE(waitForTask(readSpeakerSample(dir.filePath(QStringLiteral("missing.wav")))).sample);
}

// Dates are told relative to a passed-in now, here 15:00 on 20 March: an hour earlier gives a
// clock time, one day gives yesterday, six days a day count, and thirteen days month/day.
TEST(MeetingTimeTextTest, DatesAndSpeakingTimes)
{
    const QDateTime now(QDate(2026, 3, 20), QTime(15, 0));
    EXPECT_EQ(meetingDateText(now.addSecs(-3600), now), QStringLiteral("14:00"));
    EXPECT_EQ(meetingDateText(now.addDays(-1), now), QStringLiteral("昨天"));
    EXPECT_EQ(meetingDateText(now.addDays(-6), now), QStringLiteral("6天前"));
    EXPECT_EQ(meetingDateText(QDateTime(QDate(2026, 3, 7), QTime(9, 0)), now), QStringLiteral("3/7"));
    // Part seconds are dropped, not rounded: 59999 ms is 59 seconds. Minutes are not carried into
    // hours, so 7200000 ms reads as 120 minutes.
    EXPECT_EQ(speakingTimeText(59999), QStringLiteral("59秒"));
    EXPECT_EQ(speakingTimeText(61000), QStringLiteral("1分1秒"));
    EXPECT_EQ(speakingTimeText(7200000), QStringLiteral("120分0秒"));
}

// The request opens the summary and arms automatic generation. At 499 ms it is still armed and at
// 500 it has lapsed, while the summary stays shown.
TEST(MeetingUITest, ASummaryRequestStartsGeneratingOnlyWithinFiveHundredMilliseconds)
{
    ScopedFakeClock clock;
    MeetingUINotifier ui;
    ui.requestSummary();
    EXPECT_TRUE(ui.state().showSummary);
    EXPECT_TRUE(ui.state().autoGenerateSummary);
    clock.advance(499);
    EXPECT_TRUE(ui.state().autoGenerateSummary);
    clock.advance(1);
    EXPECT_FALSE(ui.state().autoGenerateSummary);
    EXPECT_TRUE(ui.state().showSummary);
    EXPECT_FALSE(ui.toggleList().showList);
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// Part seconds are dropped: 3599999 ms still reads 59:59. The hours field appears from 3600000 ms
// on.
TEST(RecordingTimerTextTest, MinutesThenHours)
{
    EXPECT_EQ(recordingTimerText((59 * 60 + 59) * 1000 + 999), QStringLiteral("59:59"));
    EXPECT_EQ(recordingTimerText(3600 * 1000), QStringLiteral("01:00:00"));
}

// startRecording yields the refusal's text, or no value when the recording has begun. Without
// stored consent it refuses; once the consent is given the same call succeeds.
TEST_F(MeetingViewTest, RecordingNeedsTheStoredConsentAndEndsAsIdleAfterAStop)
{
    loadList();
    select(QStringLiteral("meeting-3"));
    RecordingControls controls(scope, QStringLiteral("meeting-3"), 1, [] {});
    auto* start = controls.findChild<QPushButton*>(QStringLiteral("meeting_start_recording_button"));
    EXPECT_EQ(start->text(), QStringLiteral("开始录制"));
    EXPECT_EQ(waitForTask(scope.read(recordingControllerProvider)->startRecording(QStringLiteral("meeting-3"))),
        QStringLiteral("请先同意会议音频处理授权说明"));

    // The callback stands for the user's answer to the consent question and agrees.
    waitForTask(consent->request(AudioConsentFeature::meeting, []() -> QCoro::Task<bool> { co_return true; }));
    // The live session's answers have to be in place before the start that uses them.
    scriptLiveSession();

    EXPECT_EQ(waitForTask(scope.read(recordingControllerProvider)->startRecording(QStringLiteral("meeting-3"))), std::nullopt);
    EXPECT_FALSE(start->isVisibleTo(&controls));
    EXPECT_TRUE(controls.findChild<QPushButton*>(QStringLiteral("meeting_pause_recording_button"))->isVisibleTo(&controls));
    // meeting-3 is recording at this point, yet a completed meeting still reads as completed; an
    // open one tells that another meeting is being recorded and disables its button.
    RecordingControls other(scope, QStringLiteral("meeting-1"), 6, [] {});
    EXPECT_EQ(other.findChild<QPushButton*>(QStringLiteral("meeting_start_recording_button"))->text(), QStringLiteral("会议已完成"));
    RecordingControls another(scope, QStringLiteral("meeting-2"), 1, [] {});
    auto* blocked = another.findChild<QPushButton*>(QStringLiteral("meeting_start_recording_button"));
    EXPECT_EQ(blocked->text(), QStringLiteral("其他会议录制中"));
    EXPECT_FALSE(blocked->isEnabled());

    // Queued before the stop, which leads to a postprocess request and would otherwise lack this
    // answer.
    meetings.postprocess.start.pushSuccess(brivanta::facade::meeting::MeetingPostprocessResponse());
    EXPECT_TRUE(waitForTask(scope.read(recordingControllerProvider)->stopRecording()));
    EXPECT_EQ(scope.read(recordingStateProvider).state(), RecordingState::idle);
    EXPECT_TRUE(start->isVisibleTo(&controls));
    waitForTask(scope.read(recordingControllerProvider)->dispose());
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

TEST_F(MeetingViewTest, SignedOutDuringARecordingTheMicrophoneCanStillBeClosed)
{
    // A second container, signed out, that shares the fixture's consent, audio endpoint and
    // gateway, so closing the microphone can be seen on the same endpoint.
    ProviderContainer signedOut{{isLoggedInProvider.overrideWithValue(false), audioConsentProvider.overrideWithValue(consent),
        meetingAudioEndpointProvider.overrideWithValue(std::static_pointer_cast<AudioEndpoint>(endpoint)),
        meetingGatewayProvider.overrideWithValue(static_cast<const MeetingGrpcService*>(&gateway))}};
    QWidget host;
    auto* banner = new RecordingSafetyBanner(signedOut, &host);
    host.show();
    EXPECT_FALSE(banner->isVisible());
    // The state is set directly, with no recording started through the controller; the banner
    // shows from the state alone.
    signedOut.read(recordingStateProvider).setState(RecordingState::recording);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("meeting_recording_safety_text"))->text(),
        QStringLiteral("权限状态已变化；你仍可立即关闭本机麦克风。"));
    // Taken before the click, so that the comparison below counts closes caused by the emergency
    // stop and not earlier ones.
    const int closes = endpoint->closes;
    banner->findChild<QPushButton*>(QStringLiteral("meeting_emergency_stop_button"))->click();
    ASSERT_TRUE(pumpUntil([&] { return signedOut.read(recordingStateProvider).state() == RecordingState::idle; }));
    EXPECT_GT(endpoint->closes, closes);
    EXPECT_FALSE(banner->isVisible());
    waitForTask(signedOut.read(recordingControllerProvider)->dispose());
}

} // namespace
} // namespace tolvane::test
