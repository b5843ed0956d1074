/*
 * Runs the read-aloud widgets against a scripted agent. A test queues replies on
 * `agent.systemTts`, lets the notifier behind `systemTTSProvider` load them, builds a widget under
 * the shared `page`, and then compares texts, glyphs and enabled flags with what that state should
 * show. Replies have to be queued before the load, invalidation or click that consumes them.
 * Expected strings are Chinese because the fixture installs that table before each test body.
 * Downloads are streamed from scripts, and a gate can hold a stream open while the running state
 * is checked.
 */
#include "system_tts_fixture.h"

#include "features/voice/presentation/settings/voice_assistant_input_settings_dialog.h"
#include "features/voice/presentation/system_tts/sherpa_model_controls.h"
#include "features/voice/presentation/system_tts/system_tts_button.h"
#include "features/voice/presentation/system_tts/system_tts_model_download_dialog.h"
#include "features/voice/presentation/system_tts/voice_assistant_tts_readiness.h"

#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"

#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::test {
namespace {

class SystemTtsViewsTest : public SystemTtsNotifierTest {
protected:
    void SetUp() override
    {
        // The table has to be in effect before a test body builds a widget, since the expectations
        // below are literal Chinese texts.
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    // The table is set through a free function and so outlives the fixture; clearing it keeps one
    // test's language out of the next.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // The provider's notifier after its first load.
    SystemTTSNotifier& loadedScope()
    {
        // The load takes whatever reply is waiting, so callers queue theirs first. A failed load
        // also ends the wait, because only the loading flag is checked.
        SystemTTSNotifier& tts = scope().read(systemTTSProvider);
        // EXPECT rather than ASSERT: gtest's ASSERT macros return void, which a function returning
        // a reference cannot do.
        EXPECT_TRUE(pumpUntil([&] { return !tts.state().isLoading(); }));
        return tts;
    }

    // Looks a child up by object name and type. It gives null when nothing matches, and most
    // callers dereference at once, so renaming an object in a widget crashes these tests instead
    // of failing an expectation.
    template <class T>
    static T* find(QWidget* root, const char* key)
    {
        return root->findChild<T*>(QString::fromLatin1(key));
    }

    void shoot(const char* name)
    {
        // Pending layout and update events run first, so the picture shows the state just
        // asserted.
        QCoreApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed.frame(), QString::fromLatin1(name)));
    }

    // Declared before `placed`, whose initializer reads it; members are initialized in declaration
    // order.
    QWidget* page = new QWidget;
    ThemedPlacement placed{page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

TEST_F(SystemTtsViewsTest, ReadinessStripOffersTheOneStepThatMakesAnswersSpeak)
{
    // One agent state and the strip it should produce. The two "unavailable" rows differ from
    // "model missing" in that no uninstalled model is listed, so retrying is offered instead of
    // installing.
    struct Case {
        const char* name;
        std::optional<TtsState> state;  // none: the first load fails
        const char* text;
        const char* button;              // "" for none
    } cases[] = {
        // One key serves both unreadable and unavailable; the table's text shows for both.
        {"load failed", std::nullopt, "回答播报暂不可用，请检查 Node Agent", "重试"},
        {"ready", TtsState{.available = true, .enabled = true}, "回答播报已就绪", ""},
        {"off", TtsState{.available = true, .enabled = false}, "回答播报尚未启用", "启用回答播报"},
        {"model missing", TtsState{.available = false, .models = {ttsModel("b", false)}}, "需要先安装本机文字转语音模型", "安装播报模型"},
        {"nothing to install", TtsState{.available = false, .models = {ttsModel("a", true)}}, "回答播报暂不可用，请检查 Node Agent", "重试"},
    };
    for (const auto& c : cases) {
        // Queued before the invalidation, so the reload of this round gets this round's reply and
        // not a leftover of the previous case.
        agent.systemTts.InspectSystemTTSReplies.push(c.state ? c.state->reply() : ttsUnavailableReply());
        scope().invalidate(systemTTSProvider);
        loadedScope();
        auto* strip = new VoiceAssistantTtsReadiness(scope(), nullptr, page);
        QCoreApplication::processEvents();
        EXPECT_EQ(find<QLabel>(strip, "voice_assistant_tts_status")->text(), QString::fromUtf8(c.text)) << c.name;
        auto* action = find<QPushButton>(strip, "voice_assistant_tts_recovery");
        // `isVisibleTo` tells whether the button would show if the strip did, so the result does
        // not depend on the window being on screen. An empty string starts with the terminator 0,
        // which makes the expected value false for the "ready" row.
        EXPECT_EQ(action->isVisibleTo(strip), *c.button != 0) << c.name;
        if (*c.button) {
            EXPECT_EQ(action->text(), QString::fromUtf8(c.button)) << c.name;
        }
        // Removed before the next invalidation, so no strip of an earlier case is left on the page
        // to react to it.
        delete strip;
    }
}

TEST_F(SystemTtsViewsTest, ReadinessRetryLoadsAgainAndEnableSwitchesReadOutOn)
{
    // This reply fails the first load, which puts the strip in its retry state.
    agent.systemTts.InspectSystemTTSReplies.push(ttsUnavailableReply());
    loadedScope();
    auto* strip = new VoiceAssistantTtsReadiness(scope(), nullptr, page);
    (new QVBoxLayout(page))->addWidget(strip);
    // Queued only after the first load has finished; otherwise the order of the two replies would
    // decide which load fails. `enabled` is left at its default, which the strip reports as not
    // yet switched on.
    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = true}.reply());
    find<QPushButton>(strip, "voice_assistant_tts_recovery")->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QLabel>(strip, "voice_assistant_tts_status")->text() == QStringLiteral("回答播报尚未启用"); }));
    // One request from the first load and one from the click.
    EXPECT_EQ(agent.systemTts.InspectSystemTTSRequests.size(), 2u);
    shoot("system_tts_readiness_off.png");

    agent.systemTts.ConfigureSystemTTSReplies.push(TtsState{.available = true, .enabled = true}.reply());
    // The same button as before, but its action follows the state: now it sends a configuration
    // instead of loading again.
    find<QPushButton>(strip, "voice_assistant_tts_recovery")->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QLabel>(strip, "voice_assistant_tts_status")->text() == QStringLiteral("回答播报已就绪"); }));
    // The text alone would also pass if the reply had been shown without the right request, so the
    // request that went out is checked too.
    EXPECT_TRUE(agent.systemTts.ConfigureSystemTTSRequests.last()->configuration().enabled());
}

// Builds one message of the download stream. The model id is fixed to "b", the model that the
// download tests list as not installed.
sp::SystemTTSModelDownloadProgress progressOf(sp::SystemTTSModelDownloadStage stage, std::uint64_t done, std::uint64_t total)
{
    sp::SystemTTSModelDownloadProgress progress;
    progress.set_model_id("b");
    progress.set_stage(stage);
    progress.set_downloaded_bytes(done);
    progress.set_total_bytes(total);
    return progress;
}

// Reduces the menu to a comparable list, in menu order. The common prefix is cut by length, so
// "llm_system_tts_download" becomes "download", or "download(off)" when the action is disabled.
QStringList menuKeys(SystemTTSButton& button)
{
    // The menu is built anew for each call from the current state, and the caller owns it; it is
    // destroyed on return, after the names have been copied out.
    std::unique_ptr<QMenu> menu(button.buildMenu());
    QStringList keys;
    for (QAction* action : menu->actions()) {
        keys << action->objectName().mid(QStringLiteral("llm_system_tts_").size()) + (action->isEnabled() ? "" : "(off)");
    }
    return keys;
}

TEST_F(SystemTtsViewsTest, ReadAloudButtonFollowsTheNodeAgentsState)
{
    using P = sp::SystemTTSPlaybackState;
    // One agent state with the expected icon, clickability and menu entries. In these rows the
    // button is disabled exactly where the menu would be empty. "off" offers both enabling and
    // downloading, since a usable voice and an uninstalled model can exist together.
    struct Case {
        const char* name;
        std::optional<TtsState> state;
        const char* glyph;
        bool enabled;
        QStringList menu;
    } cases[] = {
        {"load failed", std::nullopt, "volume_off", false, {}},
        {"model missing", TtsState{.available = false, .models = {ttsModel("b", false)}}, "volume_off", true, {"download"}},
        {"nothing to install", TtsState{.available = false}, "volume_off", false, {}},
        {"off", TtsState{.available = true, .models = {ttsModel("b", false)}}, "volume_off", true, {"enable", "download"}},
        {"on", TtsState{.available = true, .enabled = true}, "volume_mute", true, {"disable", "stop"}},
        {"playing", TtsState{.available = true, .enabled = true, .playback = P::SYSTEM_TTS_PLAYBACK_STATE_PLAYING},
            "volume_up", true, {"disable", "pause", "stop"}},
        {"paused", TtsState{.available = true, .enabled = true, .playback = P::SYSTEM_TTS_PLAYBACK_STATE_PAUSED},
            "play_circle_outline", true, {"disable", "resume", "stop"}},
    };
    for (const auto& c : cases) {
        agent.systemTts.InspectSystemTTSReplies.push(c.state ? c.state->reply() : ttsUnavailableReply());
        scope().invalidate(systemTTSProvider);
        loadedScope();
        // Lives on the stack although `page` is its parent: it is destroyed at the end of the
        // round and takes itself off the parent's child list, so it is not deleted twice.
        SystemTTSButton button(scope(), page);
        QCoreApplication::processEvents();
        // The icon is compared by the name kept in the "glyph" property, not by its pixels.
        EXPECT_EQ(button.button()->property("glyph").toString(), QString::fromLatin1(c.glyph)) << c.name;
        EXPECT_EQ(button.button()->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(menuKeys(button), c.menu) << c.name;
    }
}

TEST_F(SystemTtsViewsTest, ReadAloudButtonShowsASpinnerAndDisablesTheDownloadWhileOneRuns)
{
    // A fallback instead of a single queued reply leaves open how many times the state is
    // inspected during the download.
    agent.systemTts.InspectSystemTTSReplies.setFallback(TtsState{.available = true, .models = {ttsModel("b", false)}}.reply());
    SystemTTSNotifier& tts = loadedScope();
    // Holds the stream after its first message, so the download is still running while the button
    // is checked. Without it the stream could end before the first assertion.
    auto gate = std::make_shared<ReplyGate>();
    agent.systemTts.DownloadSystemTTSModelScripts.push(StreamScript<sp::SystemTTSModelDownloadProgress>()
            .message(progressOf(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 0, 0))
            .waitFor(gate));
    // The task is kept because its result is examined at the end, once the gate has let the stream
    // finish.
    auto running = tts.downloadModel(QStringLiteral("b"));
    SystemTTSButton button(scope(), page);
    ASSERT_TRUE(pumpUntil([&] { return tts.modelDownloading(); }));
    EXPECT_EQ(button.button()->property("glyph").toString(), QStringLiteral("progress"));
    // The entry stays in the menu but is disabled, so a second download cannot be started from
    // here.
    EXPECT_EQ(menuKeys(button), (QStringList{"enable", "download(off)"}));
    gate->open();
    // The script ends after a DOWNLOADING message with neither a completed nor a failed stage, and
    // that has to count as a failure.
    EXPECT_FALSE(failureOf(std::move(running)).isEmpty()) << "the stream ended before its terminal stage";
}


// Reads the four stage rows from top to bottom. The first label in a row is its icon; when that
// label is hidden the row counts as spinning. This relies on the icon being the first label child
// of its row.
QStringList stageGlyphs(QWidget* dialog)
{
    QStringList glyphs;
    for (int i = 0; i < 4; ++i) {
        auto* row = dialog->findChild<QWidget*>(QStringLiteral("llm_system_tts_download_stage_%1").arg(i));
        const auto labels = row->findChildren<QLabel*>();
        const bool spinning = !labels.front()->isVisibleTo(row);
        glyphs << (spinning ? QStringLiteral("spinner") : labels.front()->property("glyph").toString());
    }
    return glyphs;
}

// Covers one whole download: the stream pauses at verification, so the running state can be
// checked, and then goes through to completion.
TEST_F(SystemTtsViewsTest, DownloadDialogFollowsTheStagesAndClosesOnlyAtTheEnd)
{
    agent.systemTts.InspectSystemTTSReplies.setFallback(TtsState{.available = false, .models = {ttsModel("b", false)}}.reply());
    SystemTTSNotifier& tts = loadedScope();
    auto verifying = std::make_shared<ReplyGate>();
    // 1572864 bytes are 1.5 MiB and 3145728 bytes are 3 MiB, so the dialog should show "1.5 / 3.0
    // MiB" and 50%. The gate keeps it at this stage until the test opens it.
    agent.systemTts.DownloadSystemTTSModelScripts.push(StreamScript<sp::SystemTTSModelDownloadProgress>()
            .message(progressOf(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_VERIFYING, 1572864, 3145728))
            .waitFor(verifying)
            .message(progressOf(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_INSTALLING, 3145728, 3145728))
            .message(progressOf(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED, 3145728, 3145728)));
    auto* dialog = new SystemTTSModelDownloadDialog(page, scope(), ttsModel("b", false));
    // The outer optional records whether the dialog answered at all, the inner one holds the
    // answer itself, which may be empty. A single optional could not tell "not answered" from
    // "answered with nothing".
    std::optional<std::optional<bool>> answer;
    QObject::connect(dialog, &ResponsiveDialog::answered, [&](std::optional<bool> a) { answer = a; });
    dialog->open();
    ASSERT_TRUE(pumpUntil([&] { return tts.modelDownloading(); }));
    // The notifier already reports the download; this round of events lets the dialog take that
    // over before its rows are read.
    QCoreApplication::processEvents();
    // Verification is running, so the stage before it is ticked and the two after it still show
    // their resting icons.
    EXPECT_EQ(stageGlyphs(dialog), (QStringList{"check_circle", "spinner", "install_desktop", "check_circle_outline"}));
    EXPECT_EQ(find<QLabel>(dialog, "llm_system_tts_download_bytes")->text(), QStringLiteral("1.5 / 3.0 MiB（50%）"));
    EXPECT_FALSE(find<QPushButton>(dialog, "llm_system_tts_download_close")->isVisibleTo(dialog));
    shoot("system_tts_download_running.png");
    // Sent straight to the dialog, so the test does not depend on keyboard focus. `sendEvent`
    // returns after handling, so the answer can be checked right away.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &escape);
    EXPECT_FALSE(answer.has_value()) << "Escape waits for the end";

    // Releases the last two messages; the close button appears once the completed stage has
    // arrived.
    verifying->open();
    ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(dialog, "llm_system_tts_download_close")->isVisibleTo(dialog); }));
    EXPECT_EQ(stageGlyphs(dialog), (QStringList{"check_circle", "check_circle", "check_circle", "check_circle"}));
    shoot("system_tts_download_completed.png");
    find<QPushButton>(dialog, "llm_system_tts_download_close")->click();
    ASSERT_TRUE(answer.has_value());
    // Closing also clears the progress in the notifier, so a later dialog does not start with the
    // finished download.
    EXPECT_FALSE(tts.modelDownloadProgress().has_value());
}

TEST_F(SystemTtsViewsTest, DownloadDialogCanBeLeftAfterAFailure)
{
    agent.systemTts.InspectSystemTTSReplies.setFallback(TtsState{.available = false, .models = {ttsModel("b", false)}}.reply());
    loadedScope();
    // The two ways a download can fail. A failed stage marks the first row with an error icon. A
    // stream refused before any message leaves every row at its resting icon, and only the failure
    // text tells what happened.
    struct Case {
        const char* name;
        StreamScript<sp::SystemTTSModelDownloadProgress> script;
        QStringList glyphs;
    } cases[] = {
        {"the failed stage", StreamScript<sp::SystemTTSModelDownloadProgress>().message(
                                 progressOf(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED, 0, 0)),
            {"error_outline", "verified", "install_desktop", "check_circle_outline"}},
        {"refused before any progress",
            StreamScript<sp::SystemTTSModelDownloadProgress>().end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")),
            {"download", "verified", "install_desktop", "check_circle_outline"}},
    };
    for (auto& c : cases) {
        agent.systemTts.DownloadSystemTTSModelScripts.push(c.script);
        auto* dialog = new SystemTTSModelDownloadDialog(page, scope(), ttsModel("b", false));
        // Each round opens its own dialog, and closing it should also dispose of it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        ASSERT_TRUE(pumpUntil([&] { return find<QPushButton>(dialog, "llm_system_tts_download_close")->isVisibleTo(dialog); })) << c.name;
        EXPECT_EQ(stageGlyphs(dialog), c.glyphs) << c.name;
        EXPECT_TRUE(find<QLabel>(dialog, "llm_system_tts_download_failed")->isVisibleTo(dialog)) << c.name;
        EXPECT_FALSE(find<QProgressBar>(dialog, "llm_system_tts_download_progress")->isVisibleTo(dialog)) << c.name;
        if (c.glyphs.front() == QStringLiteral("error_outline")) {
            shoot("system_tts_download_failed.png");
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Taken before the event because closing may destroy the dialog. The pointer then turns
        // null, and the check below accepts either a destroyed or a hidden dialog without touching
        // freed memory.
        QPointer<QWidget> alive(dialog);
        QCoreApplication::sendEvent(dialog, &escape);
        EXPECT_FALSE(alive && alive->isVisible()) << c.name;
        QCoreApplication::processEvents();
    }
}

TEST_F(SystemTtsViewsTest, ModelControlsListEveryModelAndLetOnlyInstalledOnesBeChosen)
{
    agent.systemTts.InspectSystemTTSReplies.push(
        TtsState{.available = true, .models = {ttsModel("a", true), ttsModel("b", false)}}.reply());
    loadedScope();
    auto* controls = new SherpaModelControls(scope(), true, page);
    auto* models = find<QComboBox>(controls, "llm_sherpa_tts_model");
    ASSERT_EQ(models->count(), 2);
    EXPECT_EQ(models->itemText(0), QStringLiteral("语音 a (vits)"));
    // The not-installed mark takes the place of the bracketed suffix that the installed model
    // carries.
    EXPECT_EQ(models->itemText(1), QStringLiteral("语音 b（未安装）"));
    EXPECT_EQ(models->currentIndex(), 0) << "no configured model: the first installed one";
    // Whether a single entry can be picked is kept in the item model; the combo box itself only
    // reports its own enabled state.
    const auto* items = qobject_cast<QStandardItemModel*>(models->model());
    EXPECT_FALSE(items->item(1)->isEnabled());
    EXPECT_FALSE(find<QToolButton>(controls, "llm_sherpa_tts_model_help")->isEnabled()) << "no help text";

    // Queued before the click, since the test request takes its reply from here.
    agent.systemTts.TestSystemTTSReplies.push(TtsState{.available = true, .models = {ttsModel("a", true)}}.reply());
    find<QPushButton>(controls, "llm_sherpa_tts_model_test")->click();
    ASSERT_TRUE(pumpUntil([&] { return find<QLabel>(controls, "llm_sherpa_tts_message")->text() == QStringLiteral("当前 TTS 模型加载和合成测试通过"); }));

    controls->setControlsEnabled(false);
    EXPECT_FALSE(models->isEnabled());
    EXPECT_FALSE(find<QPushButton>(controls, "llm_sherpa_tts_model_test")->isEnabled());
}

// In English the model controls read in English around the models' own names, the list marks an
// uninstalled model in English, and a switch back to Chinese marks it in Chinese.
TEST_F(SystemTtsViewsTest, InEnglishTheModelControlsShowNoChineseAndFollowASwitch)
{
    // Replaces the table from `SetUp` and must come before the controls are built, so that they
    // are created with English texts.
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    agent.systemTts.InspectSystemTTSReplies.push(
        TtsState{.available = true, .models = {ttsModel("a", true), ttsModel("b", false)}}.reply());
    loadedScope();
    auto* controls = new SherpaModelControls(scope(), true, page);
    controls->show();
    QCoreApplication::processEvents();
    QStringList chinese = chineseTextsShown(controls);
    // Model names come from the agent and are not translated, so they are left out. This drops the
    // whole entry, including any mark after the name, which is why the mark is checked separately
    // below.
    chinese.removeIf([](const QString& text) { return text.startsWith(QStringLiteral("语音 ")); });
    // Joining the remaining texts makes a failure print the ones that were not translated.
    EXPECT_EQ(chinese.join(QStringLiteral(" | ")).toStdString(), "");
    auto* models = find<QComboBox>(controls, "llm_sherpa_tts_model");
    EXPECT_EQ(models->itemText(1), QStringLiteral("语音 b (not installed)"));

    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // The new table is in place first, because the existing widgets take their texts from the
    // table in effect when they are retranslated.
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_EQ(models->itemText(1), QStringLiteral("语音 b（未安装）"));
}

TEST_F(SystemTtsViewsTest, ModelTestIsOffWithoutAnInstalledModel)
{
    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = false, .models = {ttsModel("b", false)}}.reply());
    loadedScope();
    SherpaModelControls controls(scope(), true, page);
    EXPECT_FALSE(find<QPushButton>(&controls, "llm_sherpa_tts_model_test")->isEnabled());
    // -1 is Qt's value for no selection: the uninstalled model is known but must not be
    // preselected.
    EXPECT_EQ(find<QComboBox>(&controls, "llm_sherpa_tts_model")->currentIndex(), -1);
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// An activation whose state does not react to calls. It counts requests to switch the assistant,
// so a test can prove that none arrived; wake requests are accepted without being counted.
class StillActivation final : public VoiceAssistantActivationPort {
public:
    VoiceAssistantActivationView view{true, false, false, 1, std::nullopt};
    int enables = 0;
    VoiceAssistantActivationView state() const override { return view; }
    QCoro::Task<void> setEnabled(bool) override
    {
        ++enables;
        co_return;
    }
    QCoro::Task<void> setWakeEnabled(bool) override { co_return; }
};

TEST_F(SystemTtsViewsTest, SettingsDialogShowsReadinessAndRefusesTheAssistantWithoutSpokenAnswers)
{
    test::allowShownData({QStringLiteral("中文流式识别")});
    sp::GetASRCapabilitiesResponse asr;
    auto* model = asr.add_models();
    model->set_model_id("asr-zh");
    model->set_display_name("中文流式识别");
    model->set_installed(true);
    model->set_supports_streaming(true);
    sp::GetKWSCapabilitiesResponse kws;
    kws.add_models()->set_model_id("kws-zh");
    // Index 0 is the entry added on the line above.
    kws.mutable_models(0)->set_installed(true);
    SpeechInputDependencies deps;
    deps.currentScope = [] { return std::optional<CapabilityRoutingScope>(); };
    deps.currentProjectKey = [] { return QString(); };
    deps.closeVoiceSession = []() -> QCoro::Task<void> { co_return; };
    // Both capability tasks answer at once with a copy held in the lambda, so the controller can
    // be initialized without a service.
    deps.asrCapabilities = [asr]() -> QCoro::Task<sp::GetASRCapabilitiesResponse> { co_return asr; };
    deps.kwsCapabilities = [kws]() -> QCoro::Task<sp::GetKWSCapabilitiesResponse> { co_return kws; };
    auto speech = std::make_shared<SpeechInputController>(std::move(deps));
    // Finished before the dialog is built, so the dialog opens on a controller that already knows
    // its models.
    tolvane::testing::waitForTask(speech->initialize());

    agent.systemTts.InspectSystemTTSReplies.setFallback(
        TtsState{.available = false, .models = {ttsModel("a", false)}}.reply());
    auto activation = std::make_shared<StillActivation>();
    auto* dialog = new VoiceAssistantInputSettingsDialog(page, speech, voiceInputSettingsSeams(scope(), activation), nullptr);
    dialog->open();
    ASSERT_TRUE(pumpUntil([&] {
        // The label may not exist in the first rounds, so null counts as "not yet" here.
        auto* status = find<QLabel>(dialog, "voice_assistant_tts_status");
        return status && status->text() == QStringLiteral("需要先安装本机文字转语音模型");
    }));
    shoot("voice_input_settings_tts.png");

    find<QCheckBox>(dialog, "voice_assistant_master_switch")->click();
    // The refusal uses the same sentence that the readiness strip already shows. Searching by text
    // alone would succeed before the click had any effect, so the strip's own label is excluded
    // and a second visible one is required.
    ASSERT_TRUE(pumpUntil([&] {
        const auto labels = dialog->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
            return l->isVisibleTo(dialog) && l->text() == QStringLiteral("需要先安装本机文字转语音模型")
                && l->objectName() != QStringLiteral("voice_assistant_tts_status");
        });
    }));
    EXPECT_EQ(activation->enables, 0) << "nothing is sent to the activation";
    dialog->finishWith(false);
}

} // namespace
} // namespace tolvane::test
