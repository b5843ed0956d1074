/*
 * Drives the voice production pages, the model card and the service calls against a fake agent
 * whose replies are scripted beforehand. A shared fixture connects the services to the fake's
 * channels and hands them, with a fake audio player, to a provider container that the widgets read
 * from. The usual path is to script the replies, build a widget, pump the event loop until the
 * loaded data shows up, and then click, press keys or read texts. Widgets are found by object
 * name, so a renamed object breaks these tests even when the page looks the same. The tests in
 * English also swap the global translation table and must put it back.
 */
#include "features/voice_production/presentation/pages/detail/chapter_list_panel.h"
#include "features/voice_production/presentation/pages/detail/project_detail_page.h"
#include "features/voice_production/presentation/pages/detail/synthesis_panel.h"
#include "features/voice_production/presentation/pages/detail/tts_model_selector_card.h"
#include "features/voice_production/presentation/pages/voice_production_page.h"
#include "features/voice_production/presentation/pages/voice_project_card.h"
#include "features/voice_production/presentation/pages/voice_project_keys.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/text/retranslate_widgets.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_audio_file_player.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include "core/widgets/text/elided_label.h"

#include <algorithm>

#include <QAccessible>
#include <QPointer>
#include <QToolButton>
#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSlider>
#include <QFrame>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using tolvane::testing::waitForTask;
using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

// The order of the members matters. The services are built on the agent's channels, the combined
// service on the three services, and the container holds pointers to them and a lambda that
// captures this. Members are destroyed in reverse, so the container goes first, while what it
// points to is still alive.
class VoiceProductionViews : public ::testing::Test {
protected:
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    // Observes the player that the factory below made last; the code that asked for it owns it. It
    // stays null until something asks the factory for a player, so tests check it before use.
    test::FakeAudioFilePlayer* player = nullptr;
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service),
        voiceProductionSynthesisProvider.overrideWithValue(&synthesis),
        audioFilePlayerFactoryProvider.overrideWithValue([this]() -> std::unique_ptr<AudioFilePlayer> {
            // The raw pointer has to be taken before the unique_ptr is returned, since ownership
            // leaves with the return.
            auto fake = std::make_unique<test::FakeAudioFilePlayer>();
            player = fake.get();
            return fake;
        }),
        voiceFileAccessProvider.overrideWithValue([](QString) -> QCoro::Task<bool> { co_return true; })}};
};

TEST_F(VoiceProductionViews, TheWorkbenchListsProjectsAndSwitchesModes)
{
    test::allowShownData({QStringLiteral("长夜")});
    fvp::ListProjectsResponse page;
    auto* p = page.add_projects();
    // The space is deliberate: it shows up as an underscore in the widget names, "p 1" becoming
    // voice_project_card_p_1.
    p->set_project_id("p 1");
    p->set_project_name("长夜");
    p->set_status(fvp::PROJECT_STATUS_PROCESSING);
    p->set_total_chapters(10);
    p->set_processed_chapters(3);
    page.set_total_count(1);
    agent.projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(page));

    VoiceProductionPage workbench(scope);
    workbench.resize(1000, 700);
    workbench.show();
    ASSERT_TRUE(test::pumpUntil([&] { return workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p_1")); }));
    // Keys come from the id, slugged, never from the name.
    EXPECT_TRUE(workbench.findChild<QWidget*>(VoiceProjectKeys::actions(QStringLiteral("p 1"))));
    EXPECT_EQ(VoiceProjectKeys::deleteName(QStringLiteral("p 1")), QStringLiteral("voice_project_delete_name_p_1"));

    workbench.setMode(VoiceWorkbenchMode::quickTts);
    ASSERT_TRUE(test::pumpUntil([&] { return workbench.findChild<QWidget*>(QStringLiteral("native_quick_tts_panel")); }));
    // Counted only after the quick panel is up, so the comparison below covers just the way back
    // to the audiobook mode.
    const auto loads = agent.projects.ListProjectsRequests.all().size();
    workbench.setMode(VoiceWorkbenchMode::audiobook);
    // A load that should not happen cannot be waited for; this pass gives a queued one the chance
    // to be sent and counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p_1"))->isVisibleTo(&workbench));
    EXPECT_EQ(agent.projects.ListProjectsRequests.all().size(), loads);   // switching back loads nothing
}

// The quick panel is made once: leaving it stops playback, and coming back starts the same
// widgets over (the default text, a rate of 0.50 and a pitch of 1.00 again).
TEST_F(VoiceProductionViews, ASwitchOfModeStartsTheSameQuickPanelOver)
{
    VoiceProductionPage workbench(scope);
    workbench.resize(1000, 700);
    workbench.show();
    workbench.setMode(VoiceWorkbenchMode::quickTts);
    ASSERT_TRUE(test::pumpUntil([&] { return workbench.findChild<QWidget*>(QStringLiteral("native_quick_tts_panel")); }));
    // A QPointer turns null when its widget is destroyed. That tells a kept panel from a new one
    // under the same object name, which a second findChild could not do.
    QPointer<QWidget> panel = workbench.findChild<QWidget*>(QStringLiteral("native_quick_tts_panel"));
    // The panel and all its descendants are recorded, so rebuilding even one inner widget is
    // noticed further down.
    QList<QPointer<QWidget>> kept{panel};
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        kept.append(widget);
    }
    auto* text = panel->findChild<QPlainTextEdit*>(QStringLiteral("voice_workbench_native_text"));
    // The sliders have no names here and are told apart by their order: the first sets the rate,
    // the second the pitch. The size check guards that assumption, as a third slider could shift
    // the positions.
    const QList<QSlider*> sliders = panel->findChildren<QSlider*>();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(sliders.size(), 2);
    const QString defaultText = text->toPlainText();
    // Compares the whole label text, and isVisibleTo leaves out labels hidden inside the panel, so
    // a stale hidden label cannot satisfy the check.
    const auto shown = [&](const QString& line) {
        const QList<QLabel*> labels = panel->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(),
            [&](const QLabel* label) { return label->isVisibleTo(panel) && label->text() == line; });
    };
    text->setPlainText(QStringLiteral("another line"));
    // The rate reads 0.50 at the starting position 5 and 0.75 at 10, so one step is worth 0.05.
    // All three controls are moved off their defaults; otherwise the reset below would prove
    // nothing.
    sliders.at(0)->setValue(10);
    sliders.at(1)->setValue(0);
    ASSERT_TRUE(test::pumpUntil([&] { return shown(QStringLiteral("语速 0.75")); }));

    workbench.setMode(VoiceWorkbenchMode::audiobook);
    // deleteLater only takes effect when the event loop handles the deferred delete. Sending those
    // events now destroys any widget that was scheduled, so the QPointer checks that follow see it
    // as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(panel.isNull()) << "the panel was made anew";
    ASSERT_NE(player, nullptr);
    // At least one stop is asked for, not exactly one, because a repeated stop does no harm to
    // what is tested.
    EXPECT_GE(player->stops, 1) << "leaving the panel stops playback";
    workbench.setMode(VoiceWorkbenchMode::quickTts);
    // Flushed again after the return, since the panel could be rebuilt on the way in as well as on
    // the way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }))
        << "a widget of the quick panel was made anew";
    EXPECT_EQ(text->toPlainText(), defaultText);
    // Position 5 is the start of both sliders, matching the rate of 0.50 and the pitch of 1.00
    // awaited below.
    EXPECT_EQ(sliders.at(0)->value(), 5);
    EXPECT_EQ(sliders.at(1)->value(), 5);
    EXPECT_TRUE(test::pumpUntil([&] { return shown(QStringLiteral("语速 0.50")) && shown(QStringLiteral("音调 1.00")); }));
}

// A refresh sets each listed project's card in place: its progress, its state and its failure
// follow the new reading on the same widgets, and a project no longer listed takes only its card.
TEST_F(VoiceProductionViews, ARefreshSetsEachProjectCardInPlace)
{
    // The names and the failure the fake sends are the test's data.
    test::allowShownData({QStringLiteral("长夜"), QStringLiteral("白昼"), QStringLiteral("磁盘已满")});
    // Builds the listing before and after the refresh. listing(3, true) gives two projects with
    // the first one processing at 3 of 10; listing(10, false) gives only the first, now failed and
    // with an error message. The total follows the number of projects added, so the two cannot
    // disagree.
    const auto listing = [](int processed, bool withSecond) {
        fvp::ListProjectsResponse page;
        auto* first = page.add_projects();
        first->set_project_id("p-1");
        first->set_project_name("长夜");
        first->set_status(processed < 10 ? fvp::PROJECT_STATUS_PROCESSING : fvp::PROJECT_STATUS_FAILED);
        first->set_total_chapters(10);
        first->set_processed_chapters(processed);
        if (processed >= 10) {
            first->set_error_message("磁盘已满");
        }
        if (withSecond) {
            auto* second = page.add_projects();
            second->set_project_id("p-2");
            second->set_project_name("白昼");
            second->set_status(fvp::PROJECT_STATUS_CREATED);
        }
        page.set_total_count(page.projects_size());
        return page;
    };
    agent.projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(listing(3, true)));
    VoiceProductionPage workbench(scope);
    workbench.resize(1000, 700);
    workbench.show();
    ASSERT_TRUE(test::pumpUntil([&] { return workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p_2")); }));
    QPointer<QWidget> first = workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p_1"));
    ASSERT_FALSE(first.isNull());
    // The card and its descendants are recorded before the refresh, so a card that is kept but
    // refilled with new children fails too.
    QList<QPointer<QWidget>> kept{first};
    for (QWidget* widget : first->findChildren<QWidget*>()) {
        kept.append(widget);
    }
    QPointer<QWidget> second = workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p_2"));
    // Searches the labels afresh on each call and skips hidden ones, so it reports what the card
    // shows at that moment.
    const auto shows = [&](const QString& text) {
        for (const QLabel* label : first->findChildren<QLabel*>()) {
            if (label->isVisibleTo(&workbench) && label->text() == text) {
                return true;
            }
        }
        return false;
    };
    // Taken from the same function the pages use for status names, so the test does not depend on
    // the wording. The check that follows makes sure the text is absent before the refresh;
    // finding it afterwards then means a change.
    const QString failedState = projectStatusText(ProjectStatus::failed);
    EXPECT_FALSE(shows(failedState));

    // The new fallback has to be in place before the click, because the refresh asks for the list
    // at once or soon after.
    agent.projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(listing(10, false)));
    workbench.findChild<QToolButton*>(QStringLiteral("voice_projects_refresh"))->click();
    // The second card's disappearance is the signal that the new listing has been applied. Only
    // then is it meaningful to read the first card.
    ASSERT_TRUE(test::pumpUntil([&] { return second.isNull(); }));
    ASSERT_FALSE(first.isNull()) << "the listed project keeps its card";
    EXPECT_TRUE(shows(failedState));
    // The failure message is expected in an ElidedLabel, so it is looked up by that type and not
    // through shows().
    const QList<ElidedLabel*> lines = first->findChildren<ElidedLabel*>();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [&](const ElidedLabel* label) { return label->isVisibleTo(&workbench) && label->text() == QStringLiteral("磁盘已满"); }));
    // Carries out pending deletions, so a child replaced during the refresh counts as gone in the
    // next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }))
        << "the listed project keeps its card";
}

// A project card and a chapter row are buttons a keyboard reaches and presses: Tab stops at
// each, Return or Space opens it as a click does, and a screen reader reads it by its name and
// state, not as an unnamed area only the mouse opens.
TEST_F(VoiceProductionViews, ProjectCardsAndChapterRowsOpenFromTheKeyboardAndAreSpokenByName)
{
    test::allowShownData({QStringLiteral("长夜"), QStringLiteral("第一章")});
    fvp::ListProjectsResponse page;
    auto* p = page.add_projects();
    p->set_project_id("p1");
    p->set_project_name("长夜");
    p->set_status(fvp::PROJECT_STATUS_SPLIT_DONE);
    p->set_total_chapters(1);
    page.set_total_count(1);
    agent.projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(page));
    fvp::ListChaptersResponse chapters;
    auto* chapter = chapters.add_chapters();
    chapter->set_chapter_id("c1");
    chapter->set_project_id("p1");
    chapter->set_sequence(1);
    chapter->set_title("第一章");
    chapter->set_char_count(21);
    chapter->set_status(fvp::CHAPTER_STATUS_SPLIT_DONE);
    chapters.set_total_count(1);
    agent.projects.ListChaptersReplies.setFallback(UnaryReply<fvp::ListChaptersResponse>::success(chapters));

    // Checks that a control can be reached with Tab, has the button role, and has a spoken name
    // containing the given text. A failed ASSERT leaves only this lambda, not the test, which is
    // why the callers wait for the control to exist before they pass it in.
    const auto spokenAsButton = [](QWidget* control, const QString& says) {
        ASSERT_NE(control, nullptr);
        // A bit test, so wider policies such as StrongFocus, which include TabFocus, pass as well.
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), QAccessible::Button) << control->objectName().toStdString();
        EXPECT_TRUE(read->text(QAccessible::Name).contains(says)) << read->text(QAccessible::Name).toStdString();
    };

    VoiceProductionPage workbench(scope);
    workbench.resize(1000, 700);
    workbench.show();
    ASSERT_TRUE(test::pumpUntil([&] { return workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p1")); }));
    QWidget* card = workbench.findChild<QWidget*>(QStringLiteral("voice_project_card_p1"));
    spokenAsButton(card, QStringLiteral("长夜"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(card)->text(QAccessible::Name).contains(projectStatusText(ProjectStatus::splitDone)));
    // The key goes straight to the card whatever has the focus. This covers the key handling;
    // reaching the card by Tab is covered by the focus policy check above.
    QTest::keyClick(card, Qt::Key_Return);
    ASSERT_TRUE(test::pumpUntil([&] { return workbench.findChild<ProjectDetailPage*>() != nullptr; })) << "Return opened no project";
    EXPECT_EQ(scope.read(selectedProjectIdProvider).state(), QStringLiteral("p1"));

    // Each key gets a new panel and an empty list of opened chapters, so a result from Space
    // cannot pass for one from Return.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
        std::vector<QString> opened;
        ChapterListPanel panel(scope, QStringLiteral("p1"), [&](const VoiceProductionChapter& c) { opened.push_back(c.chapterId); });
        panel.resize(600, 400);
        panel.show();
        // The panel shows what chapterListProvider holds, so the list is loaded here and the row
        // awaited afterwards.
        waitForTask(scope.read(chapterListProvider).load(QStringLiteral("p1")));
        ASSERT_TRUE(test::pumpUntil([&] { return panel.findChild<QWidget*>(QStringLiteral("voice_chapter_tile_c1")) != nullptr; }));
        QWidget* row = panel.findChild<QWidget*>(QStringLiteral("voice_chapter_tile_c1"));
        spokenAsButton(row, QStringLiteral("第一章"));
        // 21 is the character count scripted for the chapter, so the spoken name must carry the
        // count besides the title.
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name).contains(QStringLiteral("21")));
        QTest::keyClick(row, key);
        // Comparing the whole list shows that the right chapter was opened and that one key press
        // opened it once, not once for the press and again for the release.
        EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("c1")});
    }
}

TEST_F(VoiceProductionViews, ModelChoiceAndSynthesisGates)
{
    // The clone stands first on purpose: a fallback that simply took the first model of the list
    // would pick it.
    const std::vector<TTSModelInfo> models = {{"clone", "C", {}, TTSModelType::voiceClone, {}},
        {"a", "A", {}, TTSModelType::customVoice, {}}, {"b", "B", {}, TTSModelType::voiceDesign, {}}};
    // A wanted model that is offered is kept. "clone" is filtered out, so the choice falls to the
    // first model left, "a". Two of the three models are offered, and a list holding only a clone
    // gives an empty selection instead of a model that cannot be used.
    EXPECT_EQ(modelChoice(models, QStringLiteral("b")).selected, QStringLiteral("b"));
    EXPECT_EQ(modelChoice(models, QStringLiteral("clone")).selected, QStringLiteral("a"));   // clones are never chosen
    EXPECT_EQ(modelChoice(models, QString()).offered.size(), 2u);
    EXPECT_EQ(modelChoice({models[0]}, QStringLiteral("clone")).selected, QString());

    // 3 of 8 lines is 37.5 percent, shown rounded to 38. With no line synthesised there is no text
    // at all, which also covers a total of zero, where a percentage could not be computed.
    EXPECT_EQ(chapterSynthesisText(3, 8), QStringLiteral("合成 38%"));
    EXPECT_FALSE(chapterSynthesisText(0, 0));
    EXPECT_FALSE(chapterSynthesisText(0, 8));

    VoiceProductionProject project;
    // The element type is deduced from the one entry that names std::pair, and the braced entries
    // convert to it, so at least one has to name it. Synthesis can start from ready, and again
    // from failed or completed, but not while the project is processing or only split.
    for (auto [status, can] : {std::pair{ProjectStatus::processing, false}, {ProjectStatus::splitDone, false},
             {ProjectStatus::ready, true}, {ProjectStatus::failed, true}, {ProjectStatus::completed, true}}) {
        project.status = status;
        EXPECT_EQ(SynthesisPanel::canStartSynthesis(project), can) << memberName(status).toStdString();
    }
}

// The card's header has its memory icon; each offered model's row has its type badge, in the
// colour the type's table gives, its fill that colour at alpha 30 over the card.
TEST_F(VoiceProductionViews, EachModelRowShowsItsTypeAsABadgeInTheTypesColour)
{
    test::allowShownData({QStringLiteral("Studio"), QStringLiteral("Designer"), QStringLiteral("Plain")});
    namespace sp = brivanta::facade::speech;
    sp::GetTTSModelsResponse listed;
    const auto add = [&](const char* id, const char* name, sp::TTSModelType type) {
        sp::TTSModelInfo* model = listed.add_models();
        model->set_model_id(id);
        model->set_display_name(name);
        model->set_model_type(type);
    };
    add("custom", "Studio", sp::TTS_MODEL_TYPE_CUSTOM_VOICE);
    add("design", "Designer", sp::TTS_MODEL_TYPE_VOICE_DESIGN);
    // A model without a stated type is still offered; it gets the badge for unknown in the neutral
    // colour.
    add("plain", "Plain", sp::TTS_MODEL_TYPE_UNSPECIFIED);
    add("clone", "Clone", sp::TTS_MODEL_TYPE_VOICE_CLONE);
    agent.tts.GetTTSModelsReplies.setFallback(UnaryReply<sp::GetTTSModelsResponse>::success(listed));
    // The same theme object is given to the placement and used for the expected tones below, so
    // both sides of the colour comparison come from one source.
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(new TtsModelSelectorCard(scope), theme);
    QWidget* card = placed.view();
    // The rows are laid out once the list has come and the card has taken its new height.
    ASSERT_TRUE(test::pumpUntil([&] {
        auto* last = card->findChild<QWidget*>(QStringLiteral("tts_model_badge_plain"));
        // A widget that has not been laid out sits at x 0. The badge belongs to the right of its
        // radio button, so a left edge above 0 means the layout has run. "plain" is the last
        // offered row, so the rows before it should be in place too.
        return last != nullptr && last->isVisible() && last->geometry().left() > 0;
    }));
    EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("tts_model_selector_icon")), nullptr);
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("tts_model_badge_clone")), nullptr) << "voice clones are not offered";
    const struct {
        const char* id;
        QString text;
        QColor tone;
    } rows[] = {
        {"custom", QStringLiteral("多音色"), statusVisualOf(theme).info},
        {"design", QStringLiteral("音色设计"), theme.colorScheme.secondary},
        {"plain", QStringLiteral("未知"), statusVisualOf(theme).neutral},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const QString key = QStringLiteral("tts_model_badge_") + QLatin1String(row.id);
        auto* badge = card->findChild<QWidget*>(key);
        ASSERT_NE(badge, nullptr);
        auto* text = badge->findChild<QLabel*>(key + QStringLiteral("_text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), row.text);
        EXPECT_EQ(text->font().weight(), QFont::DemiBold);
        auto* radio = card->findChild<QWidget*>(QStringLiteral("tts_model_") + QLatin1String(row.id));
        ASSERT_NE(radio, nullptr);
        // geometry() is relative to the parent, so comparing the two directly relies on the badge
        // and the radio button sharing one.
        EXPECT_EQ(badge->geometry().center().y(), radio->geometry().center().y()) << "the badge ends the row";
        EXPECT_GT(badge->geometry().left(), radio->geometry().left());
        // Inside its border, clear of its text: the tone at alpha 30 over what lies under the badge.
        const QColor under = placed.colourAt(badge, QPoint(-3, badge->height() / 2));
        // 3 pixels in and 2 down misses both the border and the letters; a point on either would
        // give a blend of other colours.
        const QColor fill = placed.colourAt(badge, QPoint(3, 2));
        // Worked for one channel: alpha is about 0.118, so a tone of 0 over a base of 255 should
        // come out near 225. The tolerance of 3 absorbs rounding in the painting.
        const double alpha = 30 / 255.0;
        for (const auto& [got, tone, base] : {std::tuple{fill.red(), row.tone.red(), under.red()},
                 std::tuple{fill.green(), row.tone.green(), under.green()}, std::tuple{fill.blue(), row.tone.blue(), under.blue()}}) {
            EXPECT_NEAR(got, tone * alpha + base * (1 - alpha), 3);
        }
    }
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), QStringLiteral("tts_model_card.png")));
}

// Create a project, give its lines a role, synthesise with the chosen model, play the chapter and
// export, all against the scripted facade.
TEST_F(VoiceProductionViews, AProjectFromCreationToExport)
{
    fvp::CreateProjectResponse created;
    created.mutable_project()->set_project_id("p9");
    created.mutable_project()->set_project_name("短篇");
    agent.projects.CreateProjectReplies.push(UnaryReply<fvp::CreateProjectResponse>::success(created));
    const auto project = waitForTask(service.createProject({.projectName = QStringLiteral("短篇")}));
    EXPECT_EQ(project.projectId, QStringLiteral("p9"));

    // Both lines come back as completed and with an audio path, which gives the playback further
    // down two files to play in order.
    fvp::GetChapterLinesResponse lines;
    for (int i = 1; i <= 2; ++i) {
        auto* line = lines.add_lines();
        line->set_line_id("l" + std::to_string(i));
        line->set_synth_status(fvp::LINE_STATUS_COMPLETED);
        line->set_audio_file_path("/out/l" + std::to_string(i) + ".wav");
    }
    agent.editor.GetChapterLinesReplies.setFallback(UnaryReply<fvp::GetChapterLinesResponse>::success(lines));
    auto& lineList = scope.read(lineListProvider);
    // Must come before playback, which is handed the lines from this provider's state.
    waitForTask(lineList.load(QStringLiteral("c1")));

    fvp::BatchAssignRoleResponse assigned;
    assigned.set_updated_count(2);
    agent.editor.BatchAssignRoleReplies.push(UnaryReply<fvp::BatchAssignRoleResponse>::success(assigned));
    EXPECT_EQ(waitForTask(service.batchAssignRole({"l1", "l2"}, "p9", QStringLiteral("旁白"))), 2);

    // The chosen model lives in a provider, and synthesizeAll takes it as an argument. The request
    // is checked below to see that the choice gets as far as the agent.
    scope.read(selectedTTSModelIdProvider).setState(QStringLiteral("m1"));
    fvp::SynthesizeAllResponse started;
    started.set_task_id("t1");
    started.set_pending_lines(2);
    agent.synthesis.SynthesizeAllReplies.push(UnaryReply<fvp::SynthesizeAllResponse>::success(started));
    const auto run = waitForTask(service.synthesizeAll("p9", scope.read(selectedTTSModelIdProvider).state()));
    EXPECT_EQ(run.taskId, QStringLiteral("t1"));
    EXPECT_EQ(agent.synthesis.SynthesizeAllRequests.last()->tts_model_id(), "m1");

    auto& audio = scope.read(chapterAudioProvider);
    // This task ends once playback is under way, not when the chapter is over: the fake stays on
    // the first file until finishCurrent is called.
    waitForTask(audio.playChapter(lineList.state().lines));
    ASSERT_TRUE(player);
    player->finishCurrent();
    // Waiting for the second file matters. Finishing again too early would hit the first file once
    // more, and the chapter would never reach its end.
    ASSERT_TRUE(test::pumpUntil([&] { return player->played.size() == 2; }));
    player->finishCurrent();
    // Nothing follows the second line, so finishing it must clear isPlaying.
    ASSERT_TRUE(test::pumpUntil([&] { return !audio.state().isPlaying; }));
    EXPECT_EQ(player->played, (QStringList{"/out/l1.wav", "/out/l2.wav"}));

    fvp::ExportProjectResponse exported;
    exported.add_exported_files("/export/lines.xlsx");
    agent.synthesis.ExportProjectReplies.push(UnaryReply<fvp::ExportProjectResponse>::success(exported));
    EXPECT_EQ(waitForTask(service.exportProject("p9", "/export")).size(), 1);
}

// In English the workbench reads in English in both modes, a project card included, and follows
// a switch to simplified Chinese and back while shown.
TEST_F(VoiceProductionViews, InEnglishTheWorkbenchShowsNoChineseTextAndFollowsASwitch)
{
    // The order is fixed: the table is replaced first, then the widgets read their texts again,
    // then the event loop applies what that set off. Retranslating before the new table is in
    // place would only repeat the old language.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // Joins the offending texts into one string, so an empty result means none were found and a
    // failure prints them.
    const auto chinese = [](const QWidget* view) {
        return tolvane::test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString();
    };
    // Set before the workbench exists, so the first check covers texts as they are built and the
    // later ones texts that are retranslated.
    use(brivanta::common::LANGUAGE_EN_US);
    struct TableReset {
        // The table is global, and other tests here compare Chinese texts. A destructor clears it
        // even when a failed ASSERT leaves the test early.
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    fvp::ListProjectsResponse listed;
    auto* p = listed.add_projects();
    p->set_project_id("p1");
    // An English name, because a Chinese one would be reported as untranslated text although it is
    // only data.
    p->set_project_name("Long Night");
    p->set_status(fvp::PROJECT_STATUS_READY);
    p->set_total_chapters(10);
    p->set_processed_chapters(3);
    listed.set_total_count(1);
    agent.projects.ListProjectsReplies.setFallback(UnaryReply<fvp::ListProjectsResponse>::success(listed));

    auto* workbench = new VoiceProductionPage(scope);
    tolvane::test::ThemedPlacement placed(workbench, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    workbench->window()->resize(1200, 800);
    ASSERT_TRUE(test::pumpUntil([&] { return workbench->findChild<QWidget*>(QStringLiteral("voice_project_card_p1")); }));
    QApplication::processEvents();
    EXPECT_EQ(chinese(workbench), "") << "audiobook";
    EXPECT_EQ(tolvane::test::cutTextsShown(workbench).join(QStringLiteral(" | ")).toStdString(), "") << "audiobook";
    EXPECT_TRUE(tolvane::test::saveTestScreenshot(placed.frame(), QStringLiteral("voice_production_en.png")));
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Proves that the switch reaches widgets already shown and that the search does find Chinese.
    // Without it the empty results would also pass on a page that shows nothing.
    EXPECT_NE(chinese(workbench), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(workbench), "") << "audiobook after a switch";

    workbench->setMode(VoiceWorkbenchMode::quickTts);
    // Waits for the panel, since a check made too soon could pass without having read any of its
    // texts.
    ASSERT_TRUE(test::pumpUntil([&] { return workbench->findChild<QWidget*>(QStringLiteral("native_quick_tts_panel")); }));
    QApplication::processEvents();
    EXPECT_EQ(chinese(workbench), "") << "quick TTS";
    EXPECT_EQ(tolvane::test::cutTextsShown(workbench).join(QStringLiteral(" | ")).toStdString(), "") << "quick TTS";
    EXPECT_TRUE(tolvane::test::saveTestScreenshot(placed.frame(), QStringLiteral("voice_production_quick_tts_en.png")));
}

// In English each tab of a project's page (chapters, roles, synthesis) reads in English and
// follows a switch to simplified Chinese and back; the project's own names are shown as they came.
TEST_F(VoiceProductionViews, InEnglishEachTabOfAProjectShowsNoChineseTextAndFollowsASwitch)
{
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    const auto chinese = [](const QWidget* view) {
        return tolvane::test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString();
    };
    use(brivanta::common::LANGUAGE_EN_US);
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    fvp::GetProjectResponse project;
    project.mutable_project()->set_project_id("p1");
    project.mutable_project()->set_project_name("Long Night");
    project.mutable_project()->set_status(fvp::PROJECT_STATUS_READY);
    agent.projects.GetProjectReplies.setFallback(UnaryReply<fvp::GetProjectResponse>::success(project));
    fvp::ListChaptersResponse chapters;
    auto* chapter = chapters.add_chapters();
    chapter->set_chapter_id("c1");
    chapter->set_project_id("p1");
    chapter->set_sequence(1);
    chapter->set_title("Chapter One");
    chapter->set_status(fvp::CHAPTER_STATUS_READY);
    chapter->set_total_lines(8);
    chapter->set_synthesized_lines(3);
    chapters.set_total_count(1);
    agent.projects.ListChaptersReplies.setFallback(UnaryReply<fvp::ListChaptersResponse>::success(chapters));
    fvp::ListRolesResponse roles;
    roles.add_roles()->set_role("Narrator");
    agent.editor.ListRolesReplies.setFallback(UnaryReply<fvp::ListRolesResponse>::success(roles));
    // Selects the project directly, where a user would do so by opening its card.
    scope.read(selectedProjectIdProvider).setState(QStringLiteral("p1"));

    auto* page = new ProjectDetailPage(scope, QStringLiteral("p1"), [] {}, [](const VoiceProductionChapter&) {});
    tolvane::test::ThemedPlacement placed(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    page->window()->resize(1200, 800);
    // Waits on the provider's state, not on a widget, so the chapters are known to have arrived
    // before any tab is read.
    ASSERT_TRUE(test::pumpUntil([&] { return !scope.read(chapterListProvider).state().chapters.empty(); }));
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        page->findChild<QPushButton*>(QStringLiteral("voice_project_tab_%1").arg(tab))->click();
        // The tabs share no single widget whose appearance could be awaited, so a fixed number of
        // passes lets queued loads and layouts finish.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        EXPECT_EQ(chinese(page), "");
        EXPECT_EQ(tolvane::test::cutTextsShown(page).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_TRUE(tolvane::test::saveTestScreenshot(placed.frame(), QStringLiteral("voice_project_tab_%1_en.png").arg(tab)));
    }
    // The loop leaves the last tab, number 2, in front, so the switch to Chinese and back is read
    // from the page in that state.
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(chinese(page), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(page), "") << "after a switch back";
}

} // namespace
} // namespace tolvane::voice_production
