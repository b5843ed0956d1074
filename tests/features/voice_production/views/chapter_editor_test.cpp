// The chapter editor: what its role filter, check box and tiles derive from the lines, the speech
// panel's texts and the updates it sends, and the batch actions against the scripted facade.

#include "features/voice_production/presentation/pages/editor/chapter_editor_lines.h"
#include "features/voice_production/presentation/pages/editor/chapter_editor_page.h"
#include "features/voice_production/presentation/pages/editor/line_editor_tile.h"
#include "features/voice_production/presentation/pages/editor/line_speech_settings.h"
#include "features/voice_production/presentation/pages/editor/line_tts_panel.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_audio_file_player.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

// Checks the chapter editor, from the plain functions that work on its lines up to the whole page.
// The plain tests hand DialogueLine values to the filter, settings and form functions and compare
// what comes back. The page tests script replies on a fake agent, let services built on its
// channels answer the providers in a ProviderContainer, and then read the page's widgets, the
// recorded requests or the provider state. Replies travel through the event loop, so these tests
// script them before the page is built and pump until a widget or a state appears before they rely
// on it.
DialogueLine line(const char* id, const char* role, LineStatus status = LineStatus::pending, const char* path = "")
{
    DialogueLine l;
    l.lineId = QString::fromLatin1(id);
    l.role = QString::fromUtf8(role);
    l.synthStatus = status;
    l.audioFilePath = QString::fromLatin1(path);
    l.text = QStringLiteral("text");
    return l;
}

TEST(ChapterEditorLines, FilterCheckBoxAndPlayability)
{
    // 林 stands at both a and c, so the role list must drop the repeat and keep the order of first
    // appearance, not an alphabetical one.
    const std::vector<DialogueLine> lines = {line("a", "林"), line("b", "Narration"), line("c", "林"), line("d", "王")};
    EXPECT_EQ(rolesInOrder(lines), QStringList({QStringLiteral("林"), QStringLiteral("Narration"), QStringLiteral("王")}));
    const auto lin = visibleLines(lines, QStringLiteral("林"));
    ASSERT_EQ(lin.size(), 2u);
    // An empty role means no filter, not "lines without a role": all four lines come back.
    EXPECT_EQ(visibleLines(lines, QString()).size(), 4u);

    // Ticking adds only the visible lines; ticking again empties everything, hidden ones too.
    QStringList selection = toggleVisible(lin, {QStringLiteral("d")});
    // The comparison minds the order: d was selected before and keeps its place, and the visible a
    // and c are appended behind it in line order.
    EXPECT_EQ(selection, QStringList({QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_TRUE(allVisibleSelected(lin, selection));
    EXPECT_TRUE(toggleVisible(lin, selection).isEmpty());
    // With no line visible the box reads as unticked even though the selection is not empty; a
    // plain "every visible line is selected" would be true for an empty list.
    EXPECT_FALSE(allVisibleSelected({}, selection));

    // Playable takes two things at once, a completed synthesis and a path. The next two checks
    // remove one each: completed without a path, then a path left on a failed line.
    EXPECT_TRUE(isPlayable(line("p", "林", LineStatus::completed, "/a.wav")));
    EXPECT_FALSE(isPlayable(line("p", "林", LineStatus::completed)));
    EXPECT_FALSE(isPlayable(line("p", "林", LineStatus::failed, "/a.wav")));
    EXPECT_FALSE(anyPlayable(lines));
}

TEST(LineSpeechSettings, TextsNeutralValuesAndClearing)
{
    struct Case {
        QString shown;
        QString expected;
    };
    // Speed is written with two decimals, volume as a percentage of 1.0 (0.35 gives 35%), and
    // pitch with its sign, which zero carries as well.
    for (const Case& c : std::vector<Case>{{speedText(1.0), "1.00x"}, {speedText(1.25), "1.25x"}, {volumeText(1.0), "100%"},
             {volumeText(0.35), "35%"}, {pitchText(0.0), "+0.00"}, {pitchText(-0.5), "-0.50"}, {pitchText(0.25), "+0.25"}}) {
        EXPECT_EQ(c.shown, c.expected);
    }
    // The number of divisions is the range over the step. Speed runs from 0.5 to 2.0 in steps of
    // 0.05, so 1.5 / 0.05 = 30.
    EXPECT_EQ(kSpeedSlider.divisions(), 30);
    EXPECT_EQ(kVolumeSlider.divisions(), 18);
    EXPECT_EQ(kPitchSlider.divisions(), 40);
    // A value past the range comes back as its nearest end, here 2.0.
    EXPECT_EQ(kSpeedSlider.clamp(3.0), 2.0);

    LineSpeechSettings settings = LineSpeechSettings::of(line("l", "林"));   // stored 0 = none
    // The stored 0 must not reach the panel as a speed or volume of zero; it turns into the
    // neutral 1.0.
    EXPECT_EQ(settings.speed, 1.0);
    EXPECT_EQ(settings.volume, 1.0);
    const LineUpdate neutral = settings.saved(QStringLiteral("l"));
    // The fields are optionals, so this asks whether they are present, not whether they are
    // nonzero. Neutral settings give an update with none of the five.
    EXPECT_FALSE(neutral.ttsVoiceId || neutral.ttsLanguageCode || neutral.ttsSpeed || neutral.ttsVolume || neutral.ttsPitch);
    settings.speed = 1.25;
    const LineUpdate faster = settings.saved(QStringLiteral("l"));
    EXPECT_EQ(faster.ttsSpeed, 1.25);
    EXPECT_FALSE(faster.ttsVolume || faster.ttsPitch || faster.ttsVoiceId);
    settings.languageCode = QStringLiteral("en-US");
    // Clearing differs from saving neutral values: saved() leaves a neutral field out, while
    // cleared() sends an explicit empty string or 0.
    const LineUpdate cleared = settings.cleared(QStringLiteral("l"));
    EXPECT_EQ(cleared.ttsLanguageCode, QString());
    EXPECT_EQ(cleared.ttsSpeed, 0.0);
    EXPECT_EQ(cleared.ttsPitch, 0.0);
    // The call also changes the settings object itself. Its speed returns to the neutral 1.0, not
    // to the 0 that went into the update.
    EXPECT_EQ(settings.speed, 1.0);
    EXPECT_TRUE(settings.languageCode.isEmpty());
}

TEST(LineEditorTile, AFormSaveSendsOnlyWhatChanged)
{
    DialogueLine l = line("l", "林");
    l.emotion = SpeechEmotion::calm;
    l.text = QStringLiteral("你好");
    // The role is trimmed before it is compared, so blanks typed around 林 do not count as a
    // change, and the null description equals the one the line never had.
    const LineUpdate same = lineFormUpdate(l, QStringLiteral(" 林 "), SpeechEmotion::calm, QString(), QStringLiteral("你好"));
    EXPECT_FALSE(same.role || same.emotion || same.emotionDescription || same.text);
    // All four fields differ here. The role and the description are sent trimmed, while the two
    // leading blanks are the whole difference in the text and so must survive.
    const LineUpdate changed = lineFormUpdate(l, QStringLiteral(" 王 "), SpeechEmotion::sad, QStringLiteral(" 低声 "), QStringLiteral("  你好"));
    EXPECT_EQ(changed.role, QStringLiteral("王"));
    EXPECT_EQ(changed.emotion, value(SpeechEmotion::sad));
    EXPECT_EQ(changed.emotionDescription, QStringLiteral("低声"));
    EXPECT_EQ(changed.text, QStringLiteral("  你好"));   // a text keeps its blanks
}

// Holds the scripted agent and the provider scope behind the page tests. gtest builds a new
// fixture for each test, so queued replies and recorded requests do not carry over from one to the
// next.
class ChapterEditor : public ::testing::Test {
protected:
    // The player of the latest playback holder.
    test::FakeAudioFilePlayer* player = nullptr;
    // The order of these members matters: the three services are built from the agent's channels,
    // the combined service refers to them, and the scope holds their addresses. Members are
    // destroyed in reverse, so the scope goes before what it points to.
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service),
        voiceProductionSynthesisProvider.overrideWithValue(&synthesis),
        audioFilePlayerFactoryProvider.overrideWithValue([this]() -> std::unique_ptr<AudioFilePlayer> {
            auto made = std::make_unique<test::FakeAudioFilePlayer>();
            // The fixture keeps a bare pointer while ownership leaves with the return value. It is
            // valid only as long as the new owner keeps the player, and a later call of the
            // factory points it at another one.
            player = made.get();
            return made;
        }),
        voiceFileAccessProvider.overrideWithValue([](QString) -> QCoro::Task<bool> { co_return true; }),
        // No speech service here: the empty catalogue.
        ttsCapabilitiesProvider.overrideWith([](Ref&) {
            auto notifier = std::make_unique<TtsCapabilitiesNotifier>();
            // The lambda captures nothing, so its task may outlive the temporary lambda it came
            // from; a capture here would dangle once the coroutine resumed.
            notifier->load([]() -> QCoro::Task<TTSCapabilities> { co_return TTSCapabilities{}; }());
            return notifier;
        })}};

    // Answers the reading of lines with one line per id and role pair, all in chapter c1 with the
    // same text. It is set as the fallback, so it serves repeated loads, while a reply queued with
    // push() is used first. An empty list serves a chapter without lines.
    void serveLines(std::initializer_list<std::pair<const char*, const char*>> lines)
    {
        fvp::GetChapterLinesResponse page;
        for (const auto& [id, role] : lines) {
            auto* l = page.add_lines();
            l->set_line_id(id);
            l->set_chapter_id("c1");
            l->set_role(role);
            l->set_text("台词");
        }
        agent.editor.GetChapterLinesReplies.setFallback(UnaryReply<fvp::GetChapterLinesResponse>::success(page));
    }

    // Waits until the page has a dialog and then finishes it with true, as a confirming user
    // would. A failed ASSERT here returns from this helper only, and the calling test runs on.
    void confirmDialog(QWidget& page)
    {
        ASSERT_TRUE(test::pumpUntil([&] { return page.findChild<ResponsiveDialog*>() != nullptr; }));
        page.findChild<ResponsiveDialog*>()->finishWith(true);
    }
};

TEST_F(ChapterEditor, ABatchDeleteReportsTheLinesThatStayed)
{
    test::allowShownData({QStringLiteral("台词")});
    test::allowShownData({QStringLiteral("林")});
    serveLines({{"l1", "林"}, {"l2", "王"}, {"l3", "林"}});
    // Queued replies are used in order, so of the three deletes the second one fails and the other
    // two succeed.
    agent.editor.DeleteLineReplies.push(UnaryReply<fvp::DeleteLineResponse>::success({}));
    agent.editor.DeleteLineReplies.push(UnaryReply<fvp::DeleteLineResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    agent.editor.DeleteLineReplies.push(UnaryReply<fvp::DeleteLineResponse>::success({}));
    ChapterEditorPage page(scope, QStringLiteral("p1"), QStringLiteral("c1"), QStringLiteral("第一章"), [] {});
    scope.attachTo(&page);   // where the page's messages find the feedback
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return page.findChild<QWidget*>(QStringLiteral("voice_line_tile_l3")); }));
    // Two roles: the strip shows (new chips appear once the event loop runs).
    EXPECT_TRUE(test::pumpUntil([&] { return page.findChild<QWidget*>(QStringLiteral("voice_role_filter_1"))->isVisibleTo(&page); }));

    page.setRoleFilter(QStringLiteral("林"));
    const QWidget* filteredOut = page.findChild<QWidget*>(QStringLiteral("voice_line_tile_l2"));
    // A filtered line's tile may be either gone or kept and hidden; both satisfy the filter.
    EXPECT_TRUE(!filteredOut || !filteredOut->isVisibleTo(&page));
    page.setSelection({QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3")});   // l2 hidden, still acted on
    page.batchDelete();
    confirmDialog(page);
    // The message marks the end of the batch, so the requests are counted only after it has
    // appeared.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(appFeedbackProvider).state().has_value(); }));
    // Three requests show that the failed second delete did not end the batch; the message then
    // counts the one line that stayed.
    EXPECT_EQ(agent.editor.DeleteLineRequests.all().size(), 3u);
    EXPECT_EQ(scope.read(appFeedbackProvider).state()->message, QStringLiteral("1 行未能删除"));
    // The selection is emptied even though one of its lines could not be deleted.
    EXPECT_TRUE(page.selection().isEmpty());
}

TEST_F(ChapterEditor, NarrationGoesToTheSelectionAndAnotherChaptersLinesStayHidden)
{
    test::allowShownData({QStringLiteral("台词"), QStringLiteral("林")});
    serveLines({{"l1", "林"}, {"l2", "林"}});
    fvp::BatchAssignRoleResponse assigned;
    assigned.set_updated_count(2);
    agent.editor.BatchAssignRoleReplies.push(UnaryReply<fvp::BatchAssignRoleResponse>::success(assigned));
    // The shared list still holds an earlier chapter's lines.
    fvp::GetChapterLinesResponse old;
    old.add_lines()->set_line_id("x1");
    // This reply is queued ahead of the fallback from serveLines, so the load of "old" below takes
    // it and the page's own load gets l1 and l2.
    agent.editor.GetChapterLinesReplies.push(UnaryReply<fvp::GetChapterLinesResponse>::success(old));
    tolvane::testing::waitForTask(scope.read(lineListProvider).load(QStringLiteral("old")));
    ASSERT_EQ(scope.read(lineListProvider).state().lines.size(), 1u);
    ChapterEditorPage page(scope, QStringLiteral("p1"), QStringLiteral("c1"), QStringLiteral("第一章"), [] {});
    page.show();
    // Checked right after show() with no pumping between, while the shared list can still hold x1;
    // waiting first would let the page's own lines replace it and prove nothing.
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("voice_line_tile_x1")));
    ASSERT_TRUE(test::pumpUntil([&] { return page.findChild<QWidget*>(QStringLiteral("voice_line_tile_l2")); }));
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("voice_role_filter"))->isVisibleTo(&page));   // one role only

    // Selected against the line order on purpose: the request must carry the ids as they were
    // selected, so l2 comes first.
    page.setSelection({QStringLiteral("l2"), QStringLiteral("l1")});
    page.batchAssign(kNarrationRole);
    // The emptied selection shows that the assignment has gone through, so the recorded request
    // can be read.
    ASSERT_TRUE(test::pumpUntil([&] { return page.selection().isEmpty(); }));
    const auto request = agent.editor.BatchAssignRoleRequests.all().front();
    EXPECT_EQ(request.role(), "Narration");
    ASSERT_EQ(request.line_ids_size(), 2);
    EXPECT_EQ(request.line_ids(0), "l2");

    // The switch takes effect within the call: the line's editor exists and the batch actions are
    // hidden without any pumping.
    page.setEditMode(true);
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("voice_line_editor_l1")));
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("voice_chapter_actions"))->isVisibleTo(&page));
}

// A chapter that the split gave its text but no lines yet (its list row reads "21 字") says so on
// its empty page, with the ways to make lines of the text; a chapter whose lines are all gone, or
// one of no text, shows the empty page alone.
TEST_F(ChapterEditor, AChaptersTextNotYetSplitIntoLinesIsToldWithTheWaysToLineIt)
{
    struct Case {
        const char* name;
        fvp::ChapterStatus status;
        int characters;
        bool told;
    };
    // The hint needs both a text and a chapter that is not annotated yet. A count of 21 is told
    // while the status is split or pending, but not once it is ready, and a count of 0 is not told
    // even after the split.
    const Case cases[] = {
        {"split, not annotated", fvp::CHAPTER_STATUS_SPLIT_DONE, 21, true},
        {"waiting for the split", fvp::CHAPTER_STATUS_PENDING, 21, true},
        {"annotated, every line deleted", fvp::CHAPTER_STATUS_READY, 21, false},
        {"added by hand, no text", fvp::CHAPTER_STATUS_SPLIT_DONE, 0, false},
    };
    // All four rounds have no lines, so the empty page shows each time and only the status and the
    // character count differ.
    serveLines({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fvp::ListChaptersResponse chapters;
        auto* chapter = chapters.add_chapters();
        chapter->set_chapter_id("c1");
        chapter->set_project_id("p1");
        chapter->set_sequence(1);
        chapter->set_title("第一章");
        chapter->set_status(c.status);
        chapter->set_char_count(c.characters);
        agent.projects.ListChaptersReplies.setFallback(UnaryReply<fvp::ListChaptersResponse>::success(chapters));
        // The scope outlives the rounds, so the chapter list is read again and waited for before
        // the page is built; otherwise the page could find the status and count of the round
        // before.
        tolvane::testing::waitForTask(scope.read(chapterListProvider).load(QStringLiteral("p1")));
        ChapterEditorPage page(scope, QStringLiteral("p1"), QStringLiteral("c1"), QStringLiteral("第一章"), [] {});
        page.resize(900, 700);
        page.show();
        // The empty page is built with the editor and shown once the chapter's lines are read.
        ASSERT_TRUE(test::pumpUntil([&] {
            const QWidget* importing = page.findChild<QWidget*>(QStringLiteral("voice_import_text"));
            return importing != nullptr && importing->isVisibleTo(&page);
        }));
        EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("voice_add_first_line"))->isVisibleTo(&page));
        auto* hint = page.findChild<QLabel*>(QStringLiteral("voice_chapter_text_hint"));
        // A label that was never made and one that is hidden both count as not told.
        const bool told = hint != nullptr && hint->isVisibleTo(&page);
        EXPECT_EQ(told, c.told);
        if (told) {
            // The hint must give the chapter's own character count and name the annotation action,
            // not just be visible.
            EXPECT_TRUE(hint->text().contains(QStringLiteral("21"))) << hint->text().toStdString();
            EXPECT_TRUE(hint->text().contains(QStringLiteral("LLM 标注"))) << hint->text().toStdString();
        }
    }
}

// The check boxes that show no text of their own (the one over the visible lines, each line's)
// are named for a screen reader by what they tick.
TEST_F(ChapterEditor, TheCheckBoxesOfTheLinesAreNamedByWhatTheyTick)
{
    test::allowShownData({QStringLiteral("台词"), QStringLiteral("林")});
    serveLines({{"l1", "林"}});
    ChapterEditorPage page(scope, QStringLiteral("p1"), QStringLiteral("c1"), QStringLiteral("第一章"), [] {});
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(test::pumpUntil([&] { return page.findChild<QWidget*>(QStringLiteral("voice_line_select_l1")) != nullptr; }));
    // Asks the accessibility interface for the name, as a screen reader does, so a name that the
    // interface works out counts as well as one set on the widget.
    const auto spoken = [&page](const char* key) {
        auto* box = page.findChild<QWidget*>(QString::fromLatin1(key));
        EXPECT_NE(box, nullptr) << key;
        // EXPECT_NE does not leave the lambda, so a missing box needs this guard to be a reported
        // failure and not a null access.
        return box ? QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(spoken("voice_select_visible"), QStringLiteral("全选"));
    EXPECT_TRUE(spoken("voice_line_select_l1").contains(QStringLiteral("台词"))) << spoken("voice_line_select_l1").toStdString();
}

// The playback belongs to the editor and its line tiles: leaving the chapter stops it once they
// have all gone, and the next chapter starts with nothing playing.
TEST_F(ChapterEditor, LeavingTheChapterWhileALinePlaysStopsItAfterTheEditorHasGone)
{
    test::allowShownData({QStringLiteral("台词"), QStringLiteral("林")});
    fvp::GetChapterLinesResponse page;
    auto* spoken = page.add_lines();
    spoken->set_line_id("l1");
    spoken->set_chapter_id("c1");
    spoken->set_role("林");
    spoken->set_text("台词");
    // Completed together with a path is what makes a line playable; serveLines sets neither, so
    // this test builds its own reply.
    spoken->set_synth_status(fvp::LINE_STATUS_COMPLETED);
    spoken->set_audio_file_path("/out/l1.wav");
    agent.editor.GetChapterLinesReplies.setFallback(UnaryReply<fvp::GetChapterLinesResponse>::success(page));
    auto editor = std::make_unique<ChapterEditorPage>(scope, QStringLiteral("p1"), QStringLiteral("c1"),
        QStringLiteral("第一章"), [] {});
    editor->show();
    ASSERT_TRUE(test::pumpUntil([&] { return editor->findChild<QWidget*>(QStringLiteral("voice_line_tile_l1")); }));
    tolvane::testing::waitForTask(scope.read(chapterAudioProvider).playLine(QStringLiteral("l1"), QStringLiteral("/out/l1.wav")));
    ASSERT_TRUE(scope.read(chapterAudioProvider).state().isPlaying);
    // Kept apart from the fixture's member, which the factory points at a new player when another
    // playback holder is made.
    test::FakeAudioFilePlayer* playing = player;
    ASSERT_NE(playing, nullptr);
    // Starting a line may itself stop the player, so the test compares with this count and not
    // with zero.
    const int stopsBefore = playing->stops;
    // A QPointer does not keep the notifier alive and turns null when it is destroyed, which makes
    // the disposal visible from outside.
    QPointer<ChapterAudioNotifier> audio(&scope.read(chapterAudioProvider));

    editor.reset();
    EXPECT_EQ(playing->stops, stopsBefore) << "nothing is stopped while the editor is torn down";
    // The notifier goes in a later turn of the event loop, not inside reset(). The read after this
    // wait therefore gets a new notifier, which must start with nothing playing.
    ASSERT_TRUE(test::pumpUntil([&] { return audio.isNull(); }));
    EXPECT_FALSE(scope.read(chapterAudioProvider).state().isPlaying);
}

TEST_F(ChapterEditor, TheSpeechPanelSavesOnReleaseWithNeutralValuesAbsent)
{
    std::vector<LineUpdate> saved;
    DialogueLine l = line("l1", "林");
    // Sliders and value texts are numbered 0 for speed, 1 for volume and 2 for pitch; each update
    // the panel sends is collected here in order.
    LineTtsPanel panel(scope, l, [&](LineUpdate u) { saved.push_back(u); });
    EXPECT_EQ(panel.valueText(0)->text(), QStringLiteral("1.00x"));
    EXPECT_EQ(panel.valueText(1)->text(), QStringLiteral("100%"));
    EXPECT_EQ(panel.valueText(2)->text(), QStringLiteral("+0.00"));
    panel.slider(0)->setValue(15);   // 0.5 + 15 × 0.05 = 1.25
    EXPECT_EQ(panel.valueText(0)->text(), QStringLiteral("1.25x"));
    EXPECT_TRUE(saved.empty());   // nothing before the drag ends
    // setValue() does not emit sliderReleased, so the end of the drag is signalled by hand.
    emit panel.slider(0)->sliderReleased();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.back().ttsSpeed, 1.25);
    // 0.5 + 10 × 0.05 = 1.0, the neutral speed, so the update still goes out but leaves the speed
    // absent.
    panel.slider(0)->setValue(10);
    emit panel.slider(0)->sliderReleased();
    EXPECT_FALSE(saved.back().ttsSpeed);   // back at 1.00x: absent
    // Clearing saves at once, with no release of a slider, and sends an explicit 0 where a neutral
    // slider would send nothing.
    panel.clearAll();
    EXPECT_EQ(saved.back().ttsVolume, 0.0);
    EXPECT_EQ(panel.valueText(0)->text(), QStringLiteral("1.00x"));
}

// Every control of the editor changed as a user changes it, in select mode and in edit mode (a
// line's form and its speech settings opened, typed into, saved and closed), the mode switched
// between them, and the language and the theme switched there and back: the page and its tiles
// set what changed in place, and none of those destroys a widget of the page.
TEST_F(ChapterEditor, NoChangeOfAControlAModeOrALanguageDestroysAWidgetOfThePage)
{
    test::allowShownData({QStringLiteral("台词"), QStringLiteral("林"), QStringLiteral("王"), QStringLiteral("第一章"), QStringLiteral("台词 typed")});
    fvp::GetChapterLinesResponse served;
    for (const auto& [id, role] : std::initializer_list<std::pair<const char*, const char*>>{{"l1", "林"}, {"l2", "王"}, {"l3", "林"}}) {
        auto* l = served.add_lines();
        l->set_line_id(id);
        l->set_chapter_id("c1");
        l->set_role(role);
        l->set_text("台词");
        // The line has already been added when the size is read, so the sequences are 1, 2 and 3.
        l->set_sequence(served.lines_size());
    }
    // The three lines end in different states, so their tiles differ: l1 is completed with audio,
    // l2 has failed and l3 has no status set.
    served.mutable_lines(0)->set_synth_status(fvp::LINE_STATUS_COMPLETED);
    served.mutable_lines(0)->set_audio_file_path("/out/l1.wav");
    served.mutable_lines(0)->set_audio_duration_ms(1500);
    served.mutable_lines(1)->set_synth_status(fvp::LINE_STATUS_FAILED);
    agent.editor.GetChapterLinesReplies.setFallback(UnaryReply<fvp::GetChapterLinesResponse>::success(served));
    // Fallbacks, not queued replies, because the walk decides how often the controls send these
    // calls.
    agent.editor.BatchAssignRoleReplies.setFallback(UnaryReply<fvp::BatchAssignRoleResponse>::success({}));
    agent.editor.UpdateLineReplies.setFallback(UnaryReply<fvp::UpdateLineResponse>::success({}));
    agent.editor.InsertLineReplies.setFallback(UnaryReply<fvp::InsertLineResponse>::success({}));
    auto* page = new ChapterEditorPage(scope, QStringLiteral("p1"), QStringLiteral("c1"), QStringLiteral("第一章"), [] {});
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(page, light);
    scope.attachTo(page);
    ASSERT_TRUE(test::pumpUntil([&] { return page->findChild<QWidget*>(QStringLiteral("voice_line_tile_l3")); }));
    // Lets what a change set off run to its end. processEvents() can leave objects given to
    // deleteLater() waiting, so their DeferredDelete events are sent by hand; otherwise a widget
    // about to go would still count as kept. One round can post work for the next, hence four, and
    // then any reading of the lines is waited for.
    const auto settle = [&] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        test::pumpUntil([&] { return !scope.read(lineListProvider).state().isLoading; });
    };
    // Picks out the mode switch so that the walks can leave it alone: pressed in the middle of
    // one, it would swap the controls being walked. It is pressed as a step of its own instead.
    const auto modeSwitch = [](const QWidget* control) { return control->objectName() == QLatin1String("voice_chapter_mode"); };
    const auto switchMode = [&] { test::pressLikeAUser(page->findChild<QWidget*>(QStringLiteral("voice_chapter_mode"))); };
    // The first opening of a line's form, its speech settings and the quick insert builds them:
    // they are opened once before the walk, which then finds them shown or hidden.
    page->setQuickInsert(true);
    page->setQuickInsert(false);
    switchMode();
    settle();
    ASSERT_TRUE(page->editMode());
    for (const char* opened : {"voice_line_edit_l1", "voice_line_tts_toggle_l1"}) {
        test::pressLikeAUser(page->findChild<QWidget*>(QString::fromLatin1(opened)));
        settle();
    }
    ASSERT_TRUE(page->findChild<QWidget*>(QStringLiteral("voice_line_tts_panel_l1")));
    // An open form keeps what is typed in it while the chapter's lines are read again.
    auto* typed = page->findChild<QWidget*>(QStringLiteral("voice_line_editor_l1"))->findChild<QPlainTextEdit*>(QStringLiteral("voice_line_text"));
    ASSERT_NE(typed, nullptr);
    typed->setPlainText(QStringLiteral("台词 typed"));
    test::pressLikeAUser(page->findChild<QWidget*>(QStringLiteral("voice_chapter_refresh")));
    settle();
    // Looked up again because a rebuilt form would leave the earlier pointer dangling.
    const QWidget* editor = page->findChild<QWidget*>(QStringLiteral("voice_line_editor_l1"));
    const auto* kept = editor ? editor->findChild<QPlainTextEdit*>(QStringLiteral("voice_line_text")) : nullptr;
    EXPECT_EQ(kept ? kept->toPlainText() : QString(), QStringLiteral("台词 typed")) << "the form is still open";
    // The mode switch is spoken as it reads now.
    auto* mode = page->findChild<QWidget*>(QStringLiteral("voice_chapter_mode"));
    EXPECT_EQ(mode->accessibleName(), mode->toolTip());
    // In edit mode the switch names where it leads, the select mode, not the mode the page is in.
    EXPECT_EQ(mode->accessibleName(), QStringLiteral("切换到选择模式"));
    switchMode();
    settle();

    // Findings are gathered across all steps and checked once at the end, so one run names every
    // change that destroyed something.
    QStringList destroying = test::changesThatDestroy(page, settle, modeSwitch);
    // A press's call reaches the agent over its channel: the walk's settling does not wait for it.
    EXPECT_TRUE(test::pumpUntil([&] { return !agent.editor.BatchAssignRoleRequests.all().empty(); })) << "the batch actions were reached";
    destroying << test::churnOf(page, QStringLiteral("to edit mode"), switchMode, settle);
    ASSERT_TRUE(page->editMode());
    // The form's cancel is pressed on its own, after the walk has reached the form's save.
    const auto cancel = [](const QWidget* control) { return control->objectName() == QLatin1String("voice_line_cancel"); };
    destroying << test::changesThatDestroy(page, settle, [&](const QWidget* control) { return modeSwitch(control) || cancel(control); });
    EXPECT_TRUE(test::pumpUntil([&] { return !agent.editor.UpdateLineRequests.all().empty(); })) << "a form was saved";
    // The form is opened before the measured step, so that only the cancel answers for a destroyed
    // widget.
    test::pressLikeAUser(page->findChild<QWidget*>(QStringLiteral("voice_line_edit_l2")));
    settle();
    destroying << test::churnOf(page, QStringLiteral("a form's cancel"), [&] {
        test::pressLikeAUser(page->findChild<QWidget*>(QStringLiteral("voice_line_editor_l2"))->findChild<QWidget*>(QStringLiteral("voice_line_cancel")));
    }, settle);
    destroying << test::churnOf(page, QStringLiteral("to select mode"), switchMode, settle);
    // Setting the table does not by itself change texts already on screen; the widgets are then
    // told to read theirs again. The load is waited for, so the new table is in place when the
    // step returns.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // Takes the table away again when the test ends, also when an ASSERT leaves it early, so that
    // later tests do not inherit a language.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    destroying << test::churnOf(page, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    // Proves that the language did change; without it the step would also pass if nothing had been
    // translated.
    EXPECT_EQ(page->findChild<QAbstractButton*>(QStringLiteral("voice_role_filter_all"))->text(), QStringLiteral("All"));
    destroying << test::churnOf(page, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(page, QStringLiteral("dark"), [&] { placed.setTheme(dark); }, settle);
    destroying << test::churnOf(page, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane::voice_production
